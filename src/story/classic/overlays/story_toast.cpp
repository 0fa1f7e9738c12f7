/*
 * Drives three animated text boxes of the story screen through coroutines that set a trigger, let
 * a frame pass and then wait. Toasts and tips can be asked for again while an earlier task still
 * sleeps, so both number their calls, and a task closes the box only if its number is still the
 * latest.
 */
#include "story/classic/overlays/story_toast.h"

#include "engine/anim/animator.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "story/classic/scene_story.h"

namespace quillmere::classic {

using namespace engine;

namespace {

constexpr double kTipSeconds = 10;

Task<> PlayThrough(Ref<Animator> animator, std::string trigger) {
    animator->SetTrigger(trigger);
    // The frame gives the animator time to act on the trigger before its end is awaited. It may
    // also be destroyed in that frame, hence the test that follows.
    co_await NextFrame();
    if (animator) co_await animator->Finished();
}

}  // namespace

QM_COMPONENT(StoryToast);
QM_COMPONENT(ChoiceTip);
QM_COMPONENT(ExplanatoryNotes);

void StoryToast::Describe(Schema<StoryToast>& s) {
    QM_FIELD(mAnim);
    QM_FIELD(mText);
}

Task<> StoryToast::Popup(std::string text, float delay, float popupTime, bool autoClose) {
    // If toast 1 is still waiting when toast 2 starts, the count is 2, so toast 1 finds 1 != 2 and
    // leaves the closing to toast 2.
    const int toast = ++mToastCount;
    // The text is a by-value copy, so a caller may pass mSaveMsg itself.
    mSaveMsg.clear();
    co_await Seconds(delay);
    mText->SetText(Scene_Story::ReplaceString(text));
    co_await PlayThrough(mAnim, "play");
    co_await Seconds(popupTime);
    // By now the box may hold a later message, which keeps its own time.
    if (autoClose && toast == mToastCount) co_await CloseToast();
}

void StoryToast::StartPopup(std::string text, float delay, float popupTime) {
    StartTask(Popup(std::move(text), delay, popupTime, true));
}

Task<> StoryToast::CloseToast() {
    mAnim->SetTrigger("end");
    co_await NextFrame();
    // Waits for as long as the closing state lasts, and returns at once if the animator is not in
    // it after that frame.
    co_await While([this] { return mAnim->GetState().name == "Toast_End"; });
}

void ChoiceTip::Describe(Schema<ChoiceTip>& s) {
    QM_FIELD(mTipText);
    QM_FIELD(mAnim);
}

Task<> ChoiceTip::StartAnimation(std::string text) {
    const int tip = ++mTipCount;
    // An End still pending from an earlier tip could otherwise close the new one.
    mAnim->ResetTrigger("End");
    mTipText->SetText(Scene_Story::ReplaceString(text));
    mAnim->SetTrigger("Start");
    co_await NextFrame();
    co_await Seconds(kTipSeconds);
    // By now the bubble may belong to a later choice.
    if (tip == mTipCount) End();
}

void ChoiceTip::End() {
    mAnim->SetTrigger("End");
}

void ExplanatoryNotes::Describe(Schema<ExplanatoryNotes>& s) {
    QM_FIELD(mText);
    QM_FIELD(mAnim);
}

Task<> ExplanatoryNotes::OpenNotes(std::string text) {
    mText->SetText(text);
    co_await PlayThrough(mAnim, "start");
}

Task<> ExplanatoryNotes::CloseNotes() {
    co_await PlayThrough(mAnim, "end");
    // Unless the next line has opened the box again meanwhile.
    if (mAnim->GetState().name != "Open") mText->SetText("");
}

}  // namespace quillmere::classic
