// The bubbles of the messenger's thread, and their emoticons.
#include "engine/anim/animation.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout_element.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/delivery/asset_manager.h"
#include "story/action/dialog/story_text.h"
#include "story/action/game_utility.h"
#include "story/action/messenger/phone_messenger.h"
#include "story/action/ui/game_ui_manager.h"

namespace quillmere::action {
namespace {

using engine::Task;
namespace field = message_field;

constexpr int kHero = 1;
constexpr char kSendClip[] = "SendMessageStart";
constexpr char kReceiveClip[] = "ReceiveMessageStart";
/// How wide a photo and an emoticon are in their bubble; the height follows the picture.
constexpr float kPhotoWidth = 360;
constexpr float kEmoticonWidth = 180;

// A cell may hold fewer fields than message_field lists, and a missing one reads as empty:
// "Hi[,][,]3" gives three fields, so kName, at index 3, is "".
std::string FieldOf(const std::vector<std::string>& info, std::size_t index) {
    return index < info.size() ? info[index] : std::string();
}

/// A picture under `parent`, as wide as given and as high as its proportions say.
engine::Ref<engine::Image> AddImage(engine::Object& parent, const std::string& name,
                                    std::shared_ptr<engine::Sprite> sprite, float width) {
    const auto object = engine::Object::Create(name, parent);
    object->GetTransform().SetLocalScale({1, 1});
    const auto image = object->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    const auto layout = object->AddComponent<engine::LayoutElement>();
    const engine::Vec2 size = sprite ? sprite->Size() : engine::Vec2(width, width);
    layout->SetPreferredWidth(width);
    // A sprite of 720 by 480 at width 360 gets the height 360 * 480 / 720 = 240. Without a sprite
    // the box is a square, and a sprite of zero width falls back to the same, which avoids a
    // division by zero.
    layout->SetPreferredHeight(size.x > 0 ? width * size.y / size.x : width);
    image->ShowPicture(std::move(sprite));
    parent.SetActive(true);
    return image;
}

}  // namespace

// ---- Phone_Emoticon

QM_COMPONENT(Phone_Emoticon);

void Phone_Emoticon::Describe(engine::Schema<Phone_Emoticon>& s) {
    QM_FIELD(mImage);
    QM_FIELD(mIntervalTime);
}

void Phone_Emoticon::SetEmoticon(std::vector<std::shared_ptr<engine::Sprite>> frames) {
    mSprites = std::move(frames);
    // The running loop reads mSprites afresh at each step. Left alive, it could index past a
    // shorter list or take a remainder by zero on an empty one, so it is stopped before it can
    // resume.
    mAnimation.Stop();
    if (mSprites.empty()) return;
    mImage->SetSprite(mSprites.front());
    mAnimation = StartTask(Animate());
}

Task<> Phone_Emoticon::Animate() {
    // Has no end of its own: three frames run 0, 1, 2, 0 and so on until mAnimation is stopped.
    // The list must not be empty, which SetEmoticon checks before it starts this.
    for (std::size_t frame = 0;; frame = (frame + 1) % mSprites.size()) {
        mImage->SetSprite(mSprites[frame]);
        co_await engine::Seconds(mIntervalTime);
    }
}

// ---- Phone_Message

QM_COMPONENT(Phone_Message);

void Phone_Message::Describe(engine::Schema<Phone_Message>& s) {
    QM_FIELD(mParent);
    QM_FIELD(mScriptText);
    QM_FIELD(mCanvasgroup);
    QM_FIELD(mCheck);
}

// The part of filling a bubble that both kinds share. The overrides call it and only then read
// mBackLogName and mUsePlate, which are settled here and in AddPicture. The previous name is of no
// use to it; only the received bubble compares it.
void Phone_Message::SetObject(const std::vector<std::string>& messageInfo, const std::string&) {
    mFields = messageInfo;
    mReply.clear();
    const int sender = engine::ParseInt(FieldOf(messageInfo, field::kSender));
    const std::string name = FieldOf(messageInfo, field::kName);
    // Someone outside the cast, such as a shop or a stranger, goes by the name on the line.
    mBackLogName = name.empty() ? GameUtility::GetCharacterFinalName(sender, name)
                                : GameUtility::ReplaceString(name);

    if (mScriptText) {
        const std::string text = FieldOf(messageInfo, field::kText);
        if (text.empty()) {
            // A bubble with only a picture, or one that waits for a reply, hides its text;
            // ShowText turns it on again.
            mScriptText->SetActive(false);
        } else {
            const std::string shown = GameUtility::ReplaceString(text);
            // The log gets the same resolved text and name as the bubble. Only text that comes
            // with the line is logged here, as ShowReply writes no entry itself.
            story_text::WriteBackLog(
                sender == kHero ? story_text::LogType::TYPE_A : story_text::LogType::TYPE_B, shown,
                mBackLogName);
            ShowText(shown);
        }
    }
    AddPicture(FieldOf(messageInfo, field::kImage));
}

void Phone_Message::ShowText(const std::string& text) {
    if (!mScriptText) return;
    mScriptText->SetText(text);
    mScriptText->SetActive(true);
}

// The reply is kept apart from mFields, so a bubble can be told to have been empty at first, and
// the next SetObject clears it. It is shown as given, without a pass through ReplaceString.
void Phone_Message::ShowReply(const std::string& reply) {
    mReply = reply;
    ShowText(reply);
}

void Phone_Message::AddPicture(const std::string& name) {
    if (name.empty() || !mParent) return;
    // The kind of picture is told by a part of its name in any case, so "MPhoto_03" counts as a
    // photo. The lowered copy serves only this test, and the assets are asked for the name as
    // written. A name with neither part adds nothing.
    const std::string lower = engine::ToLower(name);
    auto& assets = session::AssetManager::Instance();
    if (lower.find("mphoto") != std::string::npos) {
        // A photo that no bundle holds shows the built-in placeholder, as the phone's other
        // pictures do.
        AddImage(*mParent, "Image", assets.getSprite(name), kPhotoWidth);
        if (const auto& log = GameUIManager::Instance().mPopupBackLog) {
            log->CreateLog(story_text::LogType::TYPE_D, {.itemImg = name});
        }
    } else if (lower.find("emoticon") != std::string::npos) {
        auto frames = assets.getAllObject<engine::Sprite>(name);
        // A bundle without frames would leave an empty box: it is left out instead.
        if (frames.empty()) return;
        const auto image = AddImage(*mParent, "Emoticon", frames.front(), kEmoticonWidth);
        // mImage has to be set before SetEmoticon, which draws the first frame through it at once.
        image->GetObject().AddComponent<Phone_Emoticon>()->mImage = image;
        image->GetObject().GetComponent<Phone_Emoticon>()->SetEmoticon(std::move(frames));
        // An emoticon stands without the plate behind it. The overrides apply this after the base
        // call returns.
        mUsePlate = false;
    }
}

// A plain bubble has no clip, so it only lets a frame pass, and callers can await any kind of
// bubble alike.
Task<> Phone_Message::StartAnimation() {
    co_await engine::NextFrame();
}

// Without a mark object the flag stays as it was too, so IsChecked never reports a mark that
// cannot be seen.
void Phone_Message::CheckRead(bool shown) {
    if (!mCheck) return;
    mCheck->SetActive(shown);
    mIsCheck = shown;
}

// ---- Phone_SendMessage

QM_COMPONENT(Phone_SendMessage);

void Phone_SendMessage::Describe(engine::Schema<Phone_SendMessage>& s) {
    s.Base<Phone_Message>();
    QM_FIELD(mAnim);
    QM_FIELD(mPlateImg);
}

void Phone_SendMessage::SetObject(const std::vector<std::string>& messageInfo,
                                  const std::string& prevName) {
    if (mScriptText) mScriptText->SetColor(engine::Color::White());
    Phone_Message::SetObject(messageInfo, prevName);
    // Comes after the base call, since an emoticon added there clears mUsePlate.
    mPlateImg->SetEnabled(mUsePlate);
}

Task<> Phone_SendMessage::StartAnimation() {
    // The canvas group is made opaque before the clip starts, and the task finishes only with the
    // clip, so whoever awaits it goes on once the bubble has settled.
    mCanvasgroup->SetAlpha(1);
    co_await mAnim->PlayToEnd(kSendClip);
}

// ---- Phone_ReceiveMessage

QM_COMPONENT(Phone_ReceiveMessage);

void Phone_ReceiveMessage::Describe(engine::Schema<Phone_ReceiveMessage>& s) {
    s.Base<Phone_Message>();
    QM_FIELD(mAnim);
    QM_FIELD(mFaceImg);
    QM_FIELD(mFaceBgImg);
    QM_FIELD(mPlateImg);
    QM_FIELD(mBlank);
    QM_FIELD(mNameText);
    QM_METHOD(PopupProfile);
}

// Runs are told by the shown name and not by the sender's number: when prevName equals
// mBackLogName, the name, the face, its background and the blank are all hidden. An empty prevName
// starts a new run for any named sender. The base call comes first because it works out
// mBackLogName.
void Phone_ReceiveMessage::SetObject(const std::vector<std::string>& messageInfo,
                                     const std::string& prevName) {
    Phone_Message::SetObject(messageInfo, prevName);
    talker = engine::ParseInt(FieldOf(messageInfo, field::kSender));
    if (mScriptText && mScriptText->IsActiveSelf()) mScriptText->SetColor(engine::Color::White());
    mNameText->SetColor(engine::Color::Black());
    mNameText->SetText(mBackLogName);
    // Set on every line, empty or not: a line of another kind fills this bubble again.
    const std::string profile = FieldOf(messageInfo, field::kProfile);
    mFaceImg->ShowPicture(
        profile.empty() ? nullptr
                        : session::AssetManager::Instance().getObject<engine::Sprite>(profile));
    // A run of bubbles from one sender names them once, above the first.
    const bool first = prevName != mBackLogName;
    mNameText->SetActive(first);
    mFaceImg->SetActive(first);
    mFaceBgImg->SetActive(first);
    mBlank->SetActive(first);
    mPlateImg->SetEnabled(mUsePlate);
}

Task<> Phone_ReceiveMessage::StartAnimation() {
    mCanvasgroup->SetAlpha(1);
    co_await mAnim->PlayToEnd(kReceiveClip);
}

// Uses the number and the name from the last fill, so a bubble filled again opens the profile of
// its new sender.
void Phone_ReceiveMessage::PopupProfile() {
    GameUIManager::Instance().Popup_PhoneTalkProfile(talker, mBackLogName);
}

}  // namespace quillmere::action
