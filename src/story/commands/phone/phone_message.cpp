/*
 * Fills one bubble of a messenger thread from a script row and carries it through to the picked
 * answer. SetObject of ReceiveMessage or SendMessage sets the look and mCharacterType, then hands
 * over to PhoneMessage::SetObject, which puts in text, picture and answer buttons and writes text
 * and picture to the back-log. A bubble with buttons reports mHasChoice until EndAnimation swaps
 * them for the picked line. The hint icon belongs to the caller: a bubble borrows it while it asks
 * and lets go of it in EndAnimation.
 */
#include "story/commands/phone/phone_message.h"

#include "engine/anim/animation.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout_element.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "records/user/character_server_table.h"
#include "session/delivery/asset_manager.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/overlays/story_toast.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"
#include "story/commands/skin.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/managers/ui_table_manager.h"
#include "ui/layout/content_size_fit_with_child.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using tables::CharacterTableManager;
using tables::ScriptTable;
using LogType = classic::PopupBackLog::LogType;

namespace {

// Upper limit for the width of a picture in a bubble. Narrower pictures keep their own size.
constexpr float kWidestPicture = 400;

// An unused cell gives an empty string here, so its placeholder content never reaches the screen
// or the back-log.
std::string Replaced(const std::string& cell) {
    return classic::StoryEvent::IsUseData(cell) ? Scene_Story::ReplaceString(cell) : "";
}

// A number without character info gives an empty name instead of failing.
std::string FullName(int character) {
    const auto info = CharacterTableManager::Instance().GetCharacterInfo(character);
    return info ? info->GetCharacterFullName() : "";
}

}  // namespace

QM_COMPONENT(PhoneMessage);

// Only the parts of the bubble are listed. What a row sets, such as mCharacterType or the buttons,
// is left out and has to be filled by SetObject.
void PhoneMessage::Describe(Schema<PhoneMessage>& s) {
    QM_FIELD(mSizeFit);
    QM_FIELD(mParent);
    QM_FIELD(mTalkBoxImg);
    QM_FIELD(mScriptText);
}

// Without a hero table the answer is false for every number, and the line is then logged as
// TYPE_B.
bool PhoneMessage::IsHero(int character) const {
    const auto hero = CharacterTableManager::Instance().GetHeroServerTable();
    return hero && hero->Seq_character == character;
}

// The subclasses call this last, once their colours and mCharacterType are set. Text goes to the
// back-log before the picture, so the log keeps the order of the bubble.
void PhoneMessage::SetObject(const ScriptTable& row, const std::string&,
                             Ref<Choice_Hint> hintIcon) {
    mHasChoice = false;
    const bool namesCharacter = row.Int_1 != 0 && classic::StoryEvent::IsUseData(row.Int_1);
    // A name in String_2 wins over the character's own. The full name stands in only if String_2
    // is unused and Int_1 names a character; with neither, the name is empty. EndAnimation uses
    // the kept name again for the picked answer.
    mBackLogName = !classic::StoryEvent::IsUseData(row.String_2) && namesCharacter
                       ? Scene_Story::ReplaceString(FullName(row.Int_1))
                       : Replaced(row.String_2);
    mBackLogNameColor = tables::CharacterTableManager::Instance().GetNameColor(row.Int_1);

    if (!classic::StoryEvent::IsUseData(row.String_1)) {
        // A bubble may hold just a picture or answers. The text object stays hidden until
        // EndAnimation shows the picked line in it.
        mScriptText->SetActive(false);
    } else {
        const std::string text = Scene_Story::ReplaceString(row.String_1);
        const LogType type =
            namesCharacter && IsHero(row.Int_1) ? LogType::TYPE_A : LogType::TYPE_B;
        classic::AddToBackLog(
            type, {.script = text, .name = mBackLogName, .nameColor = mBackLogNameColor});
        mScriptText->SetText(text);
        mScriptText->SetActive(true);
    }
    // Picture and buttons become children of mParent in this order. The fit has to come after
    // both, or the bubble would be sized without them.
    if (classic::StoryEvent::IsUseData(row.String_5)) AddPicture(row.String_5);
    if (classic::StoryEvent::IsUseData(row.String_3)) AddChoices(row, std::move(hintIcon));
    FitSize();
}

void PhoneMessage::AddPicture(const std::string& sprite) {
    const Ref<Object> picture = Object::Create("Image", mParent);
    picture->GetTransform().SetLocalScale(Vec2(1));
    const Ref<Image> image = picture->AddComponent<Image>();
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    const auto found = session::AssetManager::Instance().getObject<Sprite>(sprite);
    const Ref<LayoutElement> size = picture->AddComponent<LayoutElement>();
    if (found) {
        image->SetSprite(found);
        const Vec2 native = found->Size();
        // Scales down, never up: 800 by 600 gets the factor 400 / 800 = 0.5 and becomes 400 by
        // 300, while 200 by 100 would get 2 and is held at 1. The inner max keeps a width of zero
        // from being a divisor.
        const float scale = std::min(1.0f, kWidestPicture / std::max(native.x, 1.0f));
        size->SetPreferredWidth(native.x * scale);
        size->SetPreferredHeight(native.y * scale);
    } else {
        LogWarning("the messenger has no picture " + sprite);
    }
    // Logged by name whether or not the sprite was found, so a picture missing from the thread
    // still has its back-log entry.
    classic::AddToBackLog(LogType::TYPE_D, {.itemImg = sprite});
}

// Texts and commands are parallel lists, paired by position. Three texts with two commands log an
// error and give two buttons; the third text is dropped, since a button without a command would
// have nothing to run.
void PhoneMessage::AddChoices(const ScriptTable& row, Ref<Choice_Hint> hintIcon) {
    const auto texts = Split(row.String_3, classic::StoryData::mSlash);
    const auto commands = Split(row.String_4, classic::StoryData::mSlash);
    if (commands.size() < texts.size()) {
        LogError(Format("MessengerLine : row {0} has {1} answers but {2} commands", row.idx,
                        texts.size(), commands.size()));
    }
    const Ref<Object> model = Assets::FindTemplate("PhoneChoice");
    // Leaving here keeps mHasChoice at the false that SetObject gave it, so the bubble does not
    // claim to wait for an answer that nobody can give.
    if (!model) return LogError("MessengerLine : there is no template PhoneChoice");
    mPhoneChoiceList.clear();
    bool usesHint = false;
    for (std::size_t i = 0; i < texts.size() && i < commands.size(); ++i) {
        const Ref<PhoneChoice> button = model->Clone(mParent)->GetComponent<PhoneChoice>();
        button->SetObject(static_cast<int>(i), Scene_Story::ReplaceString(texts[i]), commands[i],
                          "0");
        mPhoneChoiceList.push_back(button);
        // One button that uses the hint is enough to bring the icon in for the whole bubble.
        usesHint |= button->mUseHint;
    }
    if (classic::StoryEvent::IsUseData(row.String_9)) {
        StartTask(classic::ChoiceTip::Instance().StartAnimation(row.String_9));
    }
    // Set from the buttons really made, not from the cell.
    mHasChoice = !mPhoneChoiceList.empty();
    if (usesHint && hintIcon) {
        // The bubble gets its size with the buttons in it before the hint is tied to it. SetObject
        // fits once more at the end.
        FitSize();
        mHintIcon = hintIcon;
        mHintIcon->mChoices_old.assign(mPhoneChoiceList.begin(), mPhoneChoiceList.end());
        // The handle is kept so that EndAnimation can stop the task during its one-second wait.
        mHintTask = StartTask(HintOn());
    }
}

// Waits a second, then moves the icon into this bubble. It reads mHintIcon only after the wait, so
// whoever clears that member must stop mHintTask first, as EndAnimation does.
Task<> PhoneMessage::HintOn() {
    co_await Seconds(1);
    Object& hint = mHintIcon->GetObject();
    hint.SetParent(GetObject());
    // Both anchors sit at the zero corner, so the position is an offset from that corner and does
    // not shift when the bubble changes size.
    hint.GetTransform().SetAnchors(Vec2(0), Vec2(0));
    hint.GetTransform().SetAnchoredPosition({55, 40});
    hint.SetActive(true);
}

// The plain bubble has no animation and just lets a frame pass; the two subclasses play theirs.
Task<> PhoneMessage::StartAnimation() {
    co_await NextFrame();
}

Task<> PhoneMessage::ScrollSetting() {
    co_await NextFrame();
}

// Fits twice in a row, whereas SendMessage overrides this with a single pass.
void PhoneMessage::Refresh() {
    FitSize();
    FitSize();
}

void PhoneMessage::FitSize() {
    if (mSizeFit) mSizeFit->makeSizeFit();
}

void PhoneMessage::EndAnimation() {
    // Bubbles without buttons have nothing to close. As the list is emptied below, a second call
    // ends here too and cannot log the answer twice.
    if (mPhoneChoiceList.empty()) return;
    // A quick answer must not have the hint come in afterwards, onto a bubble that no longer asks.
    mHintTask.Stop();
    if (mHintIcon) {
        Object& hint = mHintIcon->GetObject();
        hint.SetActive(false);
        mHintIcon->mChoices_old.clear();
        // The icon moves out to the bubble's own parent, so that it is no longer a child of this
        // bubble when the next one borrows it.
        if (const Ref<Object> parent = GetObject().Parent()) hint.SetParent(parent);
        mHintIcon = nullptr;
    }
    for (const Ref<PhoneChoice>& button : mPhoneChoiceList) {
        if (!button) continue;
        if (button->mIsSelect) {
            // The text must be taken before the button's EndAnimation below, which destroys the
            // button's object.
            mScriptText->SetText(button->mTextString);
            // What the reader picked is the reader's own line, whoever holds the phone.
            const bool ownLine = mCharacterType == kSender || IsHero(mCharacterType);
            classic::AddToBackLog(ownLine ? LogType::TYPE_A : LogType::TYPE_B,
                                  {.script = button->mTextString,
                                   .name = mBackLogName,
                                   .nameColor = mBackLogNameColor});
            mScriptText->SetActive(true);
        }
        button->EndAnimation();
    }
    // The buttons are gone, and a later row must neither walk them again nor wait for them.
    mPhoneChoiceList.clear();
    mHasChoice = false;
}

// ---- ReceiveMessage

QM_COMPONENT(ReceiveMessage);

void ReceiveMessage::Describe(Schema<ReceiveMessage>& s) {
    s.Base<PhoneMessage>();
    QM_FIELD(mAnim);
    QM_FIELD(mFaceImg);
    QM_FIELD(mFaceBgImg);
    QM_FIELD(mBlank);
    QM_FIELD(mNameText);
    QM_FIELD(mCanvasgroup);
}

// Finds face and name, then decides whether to show them, and only then lets the base fill the
// bubble. A row with a character number takes the face from that character's list; a row with 0
// brings its own name in String_2 and face in String_8.
void ReceiveMessage::SetObject(const ScriptTable& row, const std::string& prevName,
                               Ref<Choice_Hint> hintIcon) {
    mScriptText->SetColor(Color::White());
    Skin(mFaceBgImg, "phone_talk_c_bg");
    Skin(mTalkBoxImg, "phone_talk_box1");
    mNameText->SetColor(tables::UITableManager::Instance().Get_Color("ReceiveMessage", "Name"));

    auto& assets = session::AssetManager::Instance();
    std::shared_ptr<Sprite> face;
    if (row.Int_1 != 0) {
        const auto info = CharacterTableManager::Instance().GetCharacterInfo(row.Int_1);
        mCharacterType = row.Int_1;
        if (info) {
            const auto faces = Split(info->phoneTalkFaceFileName, '/');
            // Int_3 picks an entry of the slash-separated face list, counted from 0, and an unused
            // cell means the first. With two faces, 0 and 1 are valid; 2 fails the range check and
            // ends at the default face below.
            const int entry = classic::StoryEvent::IsUseData(row.Int_3) ? row.Int_3 : 0;
            if (entry >= 0 && entry < static_cast<int>(faces.size()) &&
                classic::StoryEvent::IsUseData(faces[entry])) {
                face = assets.getObject<Sprite>(faces[entry]);
            }
        } else {
            LogError(Format("MessengerLine : there is no character {0}", row.Int_1));
        }
        const std::string shown =
            classic::StoryEvent::IsUseData(row.String_2) ? row.String_2 : FullName(row.Int_1);
        mNameText->SetText(Scene_Story::ReplaceString(shown));
    } else {
        mCharacterType = 0;
        mNameText->SetText(Replaced(row.String_2));
        if (classic::StoryEvent::IsUseData(row.String_8))
            face = assets.getObject<Sprite>(row.String_8);
    }
    // Catches every way of having no face: unknown character, entry out of range, unused cell or a
    // sprite that was not found.
    if (!face) face = assets.getObject<Sprite>("phone_talk_c0");
    mFaceImg->ShowPicture(face);

    // Compares names as shown, after replacement, so two characters shown under one name count as
    // one run. The parts are switched both on and off here.
    const bool startsRun = prevName != mNameText->GetText();
    for (Object* part : {&mNameText->GetObject(), &mFaceImg->GetObject(), &mFaceBgImg->GetObject(),
                         mBlank.Get()}) {
        if (part) part->SetActive(startsRun);
    }
    PhoneMessage::SetObject(row, prevName, std::move(hintIcon));
}

Task<> ReceiveMessage::StartAnimation() {
    // The group is made visible first, so that the animation does not play on a bubble with alpha
    // 0.
    mCanvasgroup->SetAlpha(1);
    co_await mAnim->PlayToEnd("ReceiveMessageStart");
}

// The first wait lets the frame with the new content finish before the fit; the second lets the
// new size settle before the caller scrolls.
Task<> ReceiveMessage::ScrollSetting() {
    co_await EndOfFrame();
    Refresh();
    co_await EndOfFrame();
}

// ---- SendMessage

QM_COMPONENT(SendMessage);

void SendMessage::Describe(Schema<SendMessage>& s) {
    s.Base<PhoneMessage>();
    QM_FIELD(mAnim);
    QM_FIELD(mCanvasgroup);
}

void SendMessage::SetObject(const ScriptTable& row, const std::string& prevName,
                            Ref<Choice_Hint> hintIcon) {
    mScriptText->SetColor(Color::White());
    // Replaces the row's character number, so EndAnimation logs the picked answer as the reader's
    // own line whatever Int_1 says.
    mCharacterType = kSender;
    Skin(mTalkBoxImg, "phone_talk_box0");
    PhoneMessage::SetObject(row, prevName, std::move(hintIcon));
}

Task<> SendMessage::StartAnimation() {
    mCanvasgroup->SetAlpha(1);
    co_await mAnim->PlayToEnd("SendMessageStart");
}

void SendMessage::Refresh() {
    FitSize();
}

Task<> SendMessage::ScrollSetting() {
    co_await EndOfFrame();
    Refresh();
    co_await EndOfFrame();
}

// ---- PhoneChoice

QM_COMPONENT(PhoneChoice);

void PhoneChoice::Describe(Schema<PhoneChoice>& s) {
    s.Base<Choice>();
    QM_FIELD(mHintBox);
    QM_FIELD(mTextBox);
    QM_FIELD(mLockImg);
    QM_FIELD(mText);
    QM_FIELD(mLockText);
}

void PhoneChoice::Initialize() {
    Choice::Initialize();
    InsertImage();
}

void PhoneChoice::InsertImage() {
    Skin(mTextBox, "btn_phone_talk");
    Skin(mHintBox, "btn_phone_talk");
    Skin(mLockImg, "btn_phone_talk_lock");
    Skin(mLeftGauge, "btn_phone_talk_s1");
    Skin(mRightGauge, "btn_phone_talk_s2");
}

// Keeps the shown text in mTextString, which the bubble later takes over as its line. The base
// receives the text as it came in.
void PhoneChoice::SetObject(int idx, std::string text, std::string command, std::string isObtain) {
    mTextString = Scene_Story::ReplaceString(text);
    mText->SetText(mTextString);
    Choice::SetObject(idx, std::move(text), std::move(command), std::move(isObtain));
}

void PhoneChoice::SetNomalState(std::string_view) {
    mText->SetColor(Color::White());
    mLockText->SetColor(Color::White());
}

void PhoneChoice::SetPurchaseState(std::string_view) {
    mText->SetColor(Color::White());
}

void PhoneChoice::SetAlreadyPurchaseState(std::string_view) {
    mText->SetColor(Color::White());
}

// Image and message are set before the base call. SetUnlockState hides the image again but leaves
// the message text in place.
void PhoneChoice::SetLockState(std::string_view message) {
    mLockImg->SetActive(true);
    mLockText->SetText(Scene_Story::ReplaceString(message));
    Choice::SetLockState(message);
}

void PhoneChoice::SetUnlockState() {
    mLockImg->SetActive(false);
    Choice::SetUnlockState();
}

void PhoneChoice::StartAnimation() {
    Choice::StartAnimation();
}

// Destroys the button along with its animation, so a caller must read mIsSelect and mTextString
// beforehand.
void PhoneChoice::EndAnimation() {
    Choice::EndAnimation();
    Destroy();
}

void PhoneChoice::Destroy() {
    // Removes the whole object with its children, not just this component.
    GetObject().Destroy();
}

}  // namespace quillmere::commands
