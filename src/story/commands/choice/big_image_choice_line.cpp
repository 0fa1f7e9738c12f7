/*
 * Shows a big picture and lets the reader answer a question about it. An A011 row only puts the
 * picture up, while an A006 row switches the screen's taps off, shows the question and brings in
 * one button for each pair of text and command. `mCurObjType` remembers the code of the last row
 * started, so that a question after a picture does not replay the circle's entry. The end sequence
 * plays everything out, unless an A006 row follows an A011 row; both ways end with the taps on.
 */
#include "story/commands/choice/big_image_choice_line.h"

#include "core/debug.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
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

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;
using LogType = classic::PopupBackLog::LogType;

namespace {

constexpr float kPictureSize = 400;
constexpr char kStart[] = "BigImageChoiceCircle_Start";
constexpr char kEnd[] = "BigImageChoiceCircle_End";

}  // namespace

QM_COMPONENT(BigImageChoice);

void BigImageChoice::Describe(Schema<BigImageChoice>& s) {
    s.Base<Choice>();
    QM_FIELD(mAnimation);
    QM_FIELD(mChoiceBoxImg);
    QM_FIELD(mHintBoxImg);
    QM_FIELD(mLockImg);
    QM_FIELD(mText);
    QM_FIELD(mLockText);
    QM_FIELD(mRectTrans);
}

void BigImageChoice::Initialize() {
    Choice::Initialize();
    mText->SetColor(
        tables::UITableManager::Instance().Get_Color("BigImageChoiceLine", "Text_Base"));
    InsertImage();
}

void BigImageChoice::InsertImage() {
    Skin(mLockImg, "btn_talk_c_lock");
    Skin(mChoiceBoxImg, "btn_talk_c");
    Skin(mHintBoxImg, "btn_talk_c");
    Skin(mLeftGauge, "btn_talk_c_s1");
    Skin(mRightGauge, "btn_talk_c_s2");
}

void BigImageChoice::SetLockState(std::string_view message) {
    mLockImg->SetActive(true);
    mLockText->SetText(Scene_Story::ReplaceString(message));
    Choice::SetLockState(message);
}

void BigImageChoice::SetUnlockState() {
    // Choice::SetObject calls this before it checks the lock, so a lock picture left from an
    // earlier question goes away first.
    mLockImg->SetActive(false);
    Choice::SetUnlockState();
}

void BigImageChoice::SetObject(int index, std::string typeString, std::string command,
                               std::string isObtain) {
    // The text outlasts the Initialize call inside Choice::SetObject, which resets the colour and
    // the sprites but not the text.
    mText->SetText(Scene_Story::ReplaceString(typeString));
    Choice::SetObject(index, std::move(typeString), std::move(command), std::move(isObtain));
}

void BigImageChoice::EndAnimation() {
    // Reads `mIsSelect`, which OnDisable clears, so this has to run before the button is hidden.
    mAnimation->SetTrigger(mIsSelect ? "Selected" : "NotSelected");
}

bool BigImageChoice::IsComingIn() const {
    // A hidden button never counts as coming in, so AwaitShown does not wait for buttons that the
    // row leaves unused.
    return IsActive() && mAnimation->GetState().name == "Show" && mAnimation->IsPlaying();
}

QM_COMPONENT(BigImageChoiceLine);

void BigImageChoiceLine::Describe(Schema<BigImageChoiceLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mAnimationTime);
    QM_FIELD(mAnimation);
    QM_FIELD(mTitleBoxAnimation);
    QM_FIELD(mCircleImg);
    QM_FIELD(mItemImg);
    QM_FIELD(mNarrationText);
    QM_FIELD(mNarrationBox);
    QM_FIELD(mBigImageChoices);
    QM_FIELD(mChoiceLine);
    QM_FIELD(mChoiceAnimationInterval);
    QM_FIELD(mHint);
}

void BigImageChoiceLine::Initialize() {
    InsertImage();
    mChoiceParticle = MakeChoiceParticle("BigChoice", mChoiceLine);
    mNarrationText->SetColor(
        tables::UITableManager::Instance().Get_Color("BigImageChoiceLine", "TitleText"));
    mCircleImg->SetActive(false);
    SetActive(false);
}

void BigImageChoiceLine::InsertImage() {
    Skin(mNarrationBox, "narration_box_top");
    Skin(mCircleImg, "btn_item_circle_big");
}

void BigImageChoiceLine::ChangeItemSize(const std::string& itemName) {
    ShowFitted(*mItemImg, session::AssetManager::Instance().getSprite(itemName), kPictureSize);
}

Task<> BigImageChoiceLine::StartEventCoroutine(ScriptRow row) {
    if (mCurrentStoryObjectType == Code::A011) {
        co_await ShowPicture(row);
    } else if (mCurrentStoryObjectType == Code::A006) {
        co_await Ask(row);
    }
    // Set only after Ask has run, because Ask compares the previous row's code with A011.
    mCurObjType = mCurrentStoryObjectType;
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> BigImageChoiceLine::ShowPicture(ScriptRow row) {
    classic::TouchPanel::Instance()->SetState(true);
    mNarrationBox->SetActive(false);
    ChangeItemSize(row->String_5);
    mCircleImg->SetActive(true);
    co_await mAnimation->PlayToEnd(kStart);
}

Task<> BigImageChoiceLine::Ask(ScriptRow row) {
    classic::TouchPanel::Instance()->SetState(false);
    // Besides holding auto-play, this tells EndEvent that there are buttons to take away, whatever
    // row follows.
    mNotUseAutoPlay = true;
    if (IsUseData(row->String_1)) {
        mNarrationBox->SetActive(true);
        mNarrationText->SetText(Scene_Story::ReplaceString(row->String_1));
        mTitleBoxAnimation->SetTrigger("Start");
        co_await Seconds(0.35f);
    } else {
        mNarrationBox->SetActive(false);
    }
    ChangeItemSize(row->String_5);
    mCircleImg->SetActive(true);
    // After an A011 row the circle is already up. Otherwise the entry plays and the question goes
    // on a little past its middle: a clip of 1 second is waited on for 0.55.
    if (mCurObjType != Code::A011) {
        mAnimation->Play(kStart);
        co_await Seconds(mAnimation->Length(kStart) * 0.55f);
    }
    // The default of 0.45 makes this a pause of 0.5625 seconds.
    co_await Seconds(mAnimationTime * 1.25f);

    const auto texts = Split(row->String_3, classic::StoryData::mSlash);
    const auto commands = Split(row->String_4, classic::StoryData::mSlash);
    // Texts and commands are paired by position, and there must be a button for each pair: 3
    // texts, 2 commands and 4 buttons give 2 answers and a logged error.
    const std::size_t count = std::min({texts.size(), commands.size(), mBigImageChoices.size()});
    if (count < texts.size()) {
        Debug::LogErrorFormat("BigImageChoiceLine : row {0} has {1} answers, of which {2} fit",
                              row->idx, texts.size(), count);
    }
    bool usesHint = false;
    for (std::size_t i = 0; i < count; ++i) {
        const Ref<BigImageChoice>& button = mBigImageChoices[i];
        // The index becomes part of the key under which the answer is sent, so it has to follow
        // the order of the cell.
        button->SetObject(static_cast<int>(i), texts[i], commands[i], "0");
        // The frame lets the animator enter its new state before a length is read. Each button
        // then gets half the length of the first button's state, so they come in one after
        // another.
        co_await NextFrame();
        co_await Seconds(StateLength(mBigImageChoices.front()->mAnimation) * 0.5f);
        usesHint |= button->mUseHint;
    }
    Debug::LogFormat("힌트 사용 여부 : {0}", usesHint);
    mHint->SetActive(usesHint);
    if (IsUseData(row->String_9)) {
        // Runs beside this sequence, so the tip does not hold up the row.
        StartTask(classic::ChoiceTip::Instance().StartAnimation(row->String_9));
    }
    co_await AwaitShown(mBigImageChoices);
}

Task<> BigImageChoiceLine::EndEventCoroutine(ScriptRow nextRow) {
    const Code now = mCurrentStoryObjectType;
    // `mCurrentScriptTable` is still the row being left, the one that may have started the tip.
    if (IsUseData(mCurrentScriptTable->String_9)) classic::ChoiceTip::Instance().End();
    // The picture is kept for the question. `mCurObjType` stays at A011 here, which is how Ask
    // knows to skip the circle's entry.
    if (now == Code::A011 && GetObjectType(nextRow->ActionType) == Code::A006) {
        co_await StoryEvent::EndEventCoroutine(nextRow);
        classic::TouchPanel::Instance()->SetState(true);
        co_return;
    }
    if (now == Code::A006) MarkTaken();
    // Gives the triggers set in MarkTaken a frame to take effect, so that the length read next is
    // that of the leaving state. The first button stands for all of them.
    co_await NextFrame();
    co_await Seconds(StateLength(mBigImageChoices.front()->mAnimation));
    co_await Seconds(mChoiceAnimationInterval);
    mTitleBoxAnimation->SetTrigger("End");
    co_await mAnimation->PlayToEnd(kEnd);

    // Hiding the buttons also clears their selection through OnDisable, so it waits until the
    // animations have used it.
    for (const Ref<BigImageChoice>& button : mBigImageChoices) button->SetActive(false);
    if (mChoiceParticle) mChoiceParticle->SetActive(false);
    mItemImg->SetSprite(nullptr);
    mOffGo = true;
    // The picture is gone, so a later A006 row must play the circle's entry again.
    mCurObjType = Code::NONE;
    co_await StoryEvent::EndEventCoroutine(nextRow);
    // After a question the taps come back only here, so that none reaches the player while the
    // buttons are leaving.
    classic::TouchPanel::Instance()->SetState(true);
}

void BigImageChoiceLine::MarkTaken() {
    mHint->SetActive(false);
    for (const Ref<BigImageChoice>& button : mBigImageChoices) {
        // Buttons beyond the row's answers were never shown and have nothing to play out.
        if (!button->IsActiveSelf()) continue;
        if (button->mIsSelect) {
            // The log takes the text as the reader saw it, with its tokens already replaced.
            classic::AddToBackLog(LogType::TYPE_C, {.script = button->mText->GetText()});
            BurstOn(mChoiceParticle, *button);
        }
        button->EndAnimation();
    }
}

}  // namespace quillmere::commands
