/*
 * Fills the phone's lock screen with notification boxes, one for each kind of app. AlarmScreen
 * splits a C001 row into entries, finds the box whose icon type matches, and lets AlarmBox add the
 * count and take the texts. Counts build up in the boxes across rows until OffBoxes clears them.
 * The button takes taps only after the entries have come in, and Next hands the tap to the scene.
 */
#include "story/commands/phone/alarm_screen.h"

#include "engine/anim/animation.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/delivery/asset_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"
#include "story/commands/skin.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;

namespace {

constexpr int kMostCountShown = 99;
constexpr float kOverlap = 0.25f;

}  // namespace

QM_COMPONENT(AlarmBox);

void AlarmBox::Describe(Schema<AlarmBox>& s) {
    QM_FIELD(mMessageBox);
    QM_FIELD(mPushIcon);
    QM_FIELD(mAlarmIcon);
    QM_FIELD(mPushCountText);
    QM_FIELD(mTitleText);
    QM_FIELD(mDescText);
    QM_FIELD(mAnim);
    QM_FIELD(mIconType);
}

void AlarmBox::Init() {
    InsertImage();
    mCurrentPushCount = 0;
}

void AlarmBox::InsertImage() {
    Skin(mMessageBox, "message_box");
    Skin(mPushIcon, "push_icon");
    Skin(mAlarmIcon, EnumName(mIconType));
}

void AlarmBox::DeleteImage() {
    for (const Ref<Image>& image : {mMessageBox, mPushIcon, mAlarmIcon}) image->SetSprite(nullptr);
}

void AlarmBox::SetObject(int count, const std::string& title, const std::string& text) {
    // The full sum is kept and only the label is capped: 60 and then 45 stores 105 and shows
    // "+99".
    mCurrentPushCount += count;
    mPushCountText->SetText(
        mCurrentPushCount > kMostCountShown ? "+99" : std::to_string(mCurrentPushCount));
    // An unset title or text leaves the words of the earlier notification standing.
    if (classic::StoryEvent::IsUseData(title))
        mTitleText->SetText(Scene_Story::ReplaceString(title));
    if (classic::StoryEvent::IsUseData(text)) mDescText->SetText(Scene_Story::ReplaceString(text));
    SetActive(true);
}

// ---- AlarmScreen

QM_COMPONENT(AlarmScreen);

void AlarmScreen::Describe(Schema<AlarmScreen>& s) {
    QM_FIELD(mScreenBg_1);
    QM_FIELD(mScreenBg_2);
    QM_FIELD(mTimeText);
    QM_FIELD(mAlarmBoxes);
    QM_FIELD(mAlamButton);
    QM_METHOD(Next);
}

void AlarmScreen::Initialize() {
    InsertImage();
    for (const Ref<AlarmBox>& box : mAlarmBoxes) {
        box->Init();
        box->SetActive(false);
    }
}

void AlarmScreen::InsertImage() {
    Skin(mScreenBg_1, "phone_bg");
    // A second layer is the title's choice.
    const auto second = session::AssetManager::Instance().getObject<Sprite>("phone_bg2");
    // Without this sprite the layer is hidden, so no empty image covers the first one.
    if (second) mScreenBg_2->SetSprite(second);
    mScreenBg_2->SetActive(second != nullptr);
}

Task<> AlarmScreen::StartEventCoroutine(ScriptRow row) {
    if (Scene_Story::GetObjectType(row->ActionType) == Enums::eStoryObjectType::C001) {
        float wait = 0;
        // An entry's fields are icon, count, title and text. Icon 1 with count 3 adds three to the
        // messenger_icon box.
        for (const std::string& entry : Split(row->String_2, classic::StoryData::mSlash)) {
            const auto fields = Split(entry, classic::StoryData::mComma);
            const auto icon = TryParseInt(fields.front());
            const auto box = std::ranges::find_if(mAlarmBoxes, [&](const Ref<AlarmBox>& b) {
                return icon && static_cast<int>(b->mIconType) == *icon;
            });
            // An icon that can't be read, or that has no box, is passed over without a log.
            if (box == mAlarmBoxes.end()) continue;
            // Asking for four fields here is what makes the reads of fields[2] and fields[3] below
            // valid.
            const auto count = fields.size() >= 4 ? TryParseInt(fields[1]) : std::nullopt;
            if (!count) {
                LogError(Format("MessengerLine : row {0} has a faulty notification \"{1}\"",
                                row->idx, entry));
                continue;
            }
            AlarmBox& shown = **box;
            // A box already on screen closes first, so its texts change out of sight, and it keeps
            // its place. A new one moves behind its siblings in the order.
            if (shown.IsActiveSelf()) {
                shown.mAnim->Play("AlarmBox_End");
                co_await Seconds(shown.mAnim->Length("AlarmBox_End"));
            } else {
                shown.GetObject().SetAsLastSibling();
            }
            shown.SetObject(*count, fields[2], fields[3]);
            shown.mAnim->Play("AlarmBox_Start");
            // The next box starts after a quarter of this clip, so with a one-second clip the
            // boxes follow each other every 0.25 seconds.
            wait = kOverlap * shown.mAnim->Length("AlarmBox_Start");
            co_await Seconds(wait);
        }
        // One more such step after the last box, or none if no box was shown.
        co_await Seconds(wait);
    }
    co_await EndOfFrame();
    // Comes after the waits, so a tap can't read on while boxes are still arriving. Rows of other
    // codes get here after one frame.
    mAlamButton->SetRaycastTarget(true);
}

// Clears the counts along with the boxes, or the next notification would add to the old sum. The
// sprites stay.
void AlarmScreen::OffBoxes() {
    for (const Ref<AlarmBox>& box : mAlarmBoxes) {
        box->SetActive(false);
        box->mCurrentPushCount = 0;
    }
}

void AlarmScreen::Next() {
    if (const Ref<Scene_Story> scene = *Scene_Story::mSceneStory) scene->Click(false);
}

}  // namespace quillmere::commands
