/*
 * Puts a question over a row of picture buttons and closes it once the answer is in. The start
 * turns the touch panel off, logs the title, hands each button its picture and command with a
 * short pause between them, and begins the base event only after the buttons have been waited for.
 * The end reads each button's `mIsSelect`, so the pick has to be stored there by then; it logs the
 * picked picture, plays the closing animations, hides the buttons and turns the touch panel on
 * again.
 */
#include "story/commands/choice/image_choice_line.h"

#include "core/debug.h"
#include "engine/anim/animator.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/delivery/asset_manager.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/overlays/story_toast.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"
#include "story/classic/touch_panel.h"
#include "story/commands/choice/choice_line_parts.h"
#include "story/commands/skin.h"
#include "story/tables/managers/ui_table_manager.h"
#include "ui/text/text_translator.h"

namespace quillmere::commands {

using namespace engine;
using classic::ScriptRow;
using LogType = classic::PopupBackLog::LogType;

namespace {

constexpr float kPictureSize = 200;
// Serves only the error check in `StartEventCoroutine`; how many buttons are filled is bounded by
// `mImageChoices`.
constexpr std::size_t kMostPictures = 4;

/// Where the row of buttons stands for a number of pictures.
Vec2 RowPosition(std::size_t pictures) {
    // Only rows of two and three are shifted. Four pictures, like any other count, keep the
    // anchor's origin.
    if (pictures == 3) return {0, -55};
    if (pictures == 2) return {0, 95};
    return {0, 0};
}

}  // namespace

QM_COMPONENT(ImageChoice);

void ImageChoice::Describe(Schema<ImageChoice>& s) {
    s.Base<Choice>();
    QM_FIELD(mAnim);
    QM_FIELD(mItemImg);
    QM_FIELD(mChoiceCircle);
    QM_FIELD(mLockImg);
    QM_FIELD(mLockText);
    QM_FIELD(mRectTrans);
}

void ImageChoice::Initialize() {
    Choice::Initialize();
    InsertImage();
}

void ImageChoice::InsertImage() {
    Skin(mLockImg, "btn_item_circle_lock");
    Skin(mChoiceCircle, "btn_item_circle");
    Skin(mLeftGauge, "btn_item_circle_s1");
    Skin(mRightGauge, "btn_item_circle_s2");
}

void ImageChoice::SetLockState(std::string_view message) {
    mLockImg->SetActive(true);
    // The label shows the message after `ReplaceString`, while the base receives it as it was
    // passed in.
    mLockText->SetText(classic::Scene_Story::ReplaceString(message));
    Choice::SetLockState(message);
}

void ImageChoice::SetUnlockState() {
    mLockImg->SetActive(false);
    Choice::SetUnlockState();
}

void ImageChoice::SetObject(int index, std::string typeString, std::string command,
                            std::string isObtain) {
    auto picture = session::AssetManager::Instance().getObject<Sprite>(typeString);
    // A picture that cannot be found hides the image, yet the button still gets its index and
    // command below. The test has to come before `picture` is moved into `ShowFitted`.
    mItemImg->SetActive(picture != nullptr);
    ShowFitted(*mItemImg, std::move(picture), kPictureSize);
    Choice::SetObject(index, std::move(typeString), std::move(command), std::move(isObtain));
}

void ImageChoice::EndAnimation() {
    mAnim->SetTrigger(mIsSelect ? "Selected" : "NotSelected");
}

bool ImageChoice::IsComingIn() const {
    // An inactive button counts as not coming in, so one that the row leaves unused does not look
    // as if it were still animating.
    return IsActive() && mAnim->GetState().name == "Show" && mAnim->IsPlaying();
}

QM_COMPONENT(ImageChoiceLine);

void ImageChoiceLine::Describe(Schema<ImageChoiceLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mTitleBoxAnimation);
    QM_FIELD(mImageChoices);
    QM_FIELD(mTitleText);
    QM_FIELD(mTitleBox);
    QM_FIELD(mChoicesRect);
    QM_FIELD(mChoiceLine);
    QM_FIELD(mHint);
    QM_FIELD(mAnimationInterval);
}

void ImageChoiceLine::Initialize() {
    // The row's name in the colour table is spelt so.
    mTitleText->SetColor(
        tables::UITableManager::Instance().Get_Color("ImageChoimceLine", "TitleText"));
    mTitleText->SetText("");
    InsertImage();
    mChoiceParticle = MakeChoiceParticle("ItemChoice", mChoiceLine);
    SetActive(false);
}

void ImageChoiceLine::InsertImage() {
    Skin(mTitleBox, "narration_box_top");
}

Task<> ImageChoiceLine::StartEventCoroutine(ScriptRow row) {
    classic::TouchPanel::Instance()->SetState(false);
    mNotUseAutoPlay = true;

    const std::string title = IsUseData(row->String_1)
                                  ? classic::Scene_Story::ReplaceString(row->String_1)
                                  : ui::TextTranslator::Translate("{ImageChoice_DefaultTitle}");
    mTitleText->SetText(title);
    classic::AddToBackLog(LogType::TYPE_C, {.script = title});
    mTitleBoxAnimation->SetTrigger("Start");
    co_await Seconds(0.15f);

    const auto pictures = Split(row->String_3, classic::StoryData::mSlash);
    const auto commands = Split(row->String_4, classic::StoryData::mSlash);
    // The shortest list decides. Three pictures with two commands give a count of 2, which differs
    // from 3 and is logged, and the row goes on with two buttons. Surplus commands alone are
    // dropped without an error.
    const std::size_t count = std::min({pictures.size(), commands.size(), mImageChoices.size()});
    if (count < 2 || count != pictures.size() || count > kMostPictures) {
        Debug::LogErrorFormat("ImageChoiceLine : row {0} has {1} pictures and {2} answers",
                              row->idx, pictures.size(), commands.size());
    }
    mChoicesRect->GetTransform().SetAnchoredPosition(RowPosition(count));

    bool usesHint = false;
    for (std::size_t i = 0; i < count; ++i) {
        const Ref<ImageChoice>& button = mImageChoices[i];
        button->SetObject(static_cast<int>(i), pictures[i], commands[i], "0");
        // Waits for a part of the button's clip, so the entrances overlap: at an interval of 0.3,
        // a clip of one second lets the next button start after 0.3 seconds.
        co_await Seconds(StateLength(button->mAnim) * mAnimationInterval);
        // Read after `SetObject`, which gives the button its command. One button with a hint is
        // enough to show the line's mark.
        usesHint |= button->mUseHint;
    }
    Debug::LogFormat("힌트 사용 여부 : {0}", usesHint);
    mHint->SetActive(usesHint);
    if (IsUseData(row->String_9)) {
        StartTask(classic::ChoiceTip::Instance().StartAnimation(row->String_9));
    }
    co_await AwaitShown(mImageChoices);
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> ImageChoiceLine::EndEventCoroutine(ScriptRow nextRow) {
    // Looks at the row that is closing, not at `nextRow`, because the tip was started from that
    // row's cell.
    if (IsUseData(mCurrentScriptTable->String_9)) classic::ChoiceTip::Instance().End();
    mHint->SetActive(false);
    mTitleBoxAnimation->SetTrigger("End");
    for (const Ref<ImageChoice>& button : mImageChoices) {
        if (button->mIsSelect) {
            // `SetObject` hides the image when its picture is missing, and then nothing is logged
            // for the pick.
            if (const auto& picture = button->mItemImg->GetSprite();
                picture && button->mItemImg->IsActiveSelf()) {
                classic::AddToBackLog(LogType::TYPE_D, {.itemImg = picture->Name()});
            }
            BurstOn(mChoiceParticle, *button);
        }
        button->EndAnimation();
    }
    // The triggers take effect when the animators next update. Without this frame, the length read
    // below could still be that of the state before the closing one.
    co_await NextFrame();
    co_await Seconds(StateLength(mImageChoices.front()->mAnim));
    for (const Ref<ImageChoice>& button : mImageChoices) button->SetActive(false);
    if (mChoiceParticle) mChoiceParticle->SetActive(false);
    co_await StoryEvent::EndEventCoroutine(nextRow);
    mOffGo = true;
    classic::TouchPanel::Instance()->SetState(true);
}

}  // namespace quillmere::commands
