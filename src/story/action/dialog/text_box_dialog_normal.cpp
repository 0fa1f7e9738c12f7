/*
 * Runs the plain balloon. A line from the same talker, in the same state and on the same side, is
 * typed into the open balloon; any other resets it, shifts it, plays the opening and then types.
 */
#include "story/action/dialog/text_box_dialog_normal.h"

#include "engine/anim/animator.h"
#include "engine/base/numbers.h"
#include "engine/scene/schema.h"
#include "story/action/dialog/story_text.h"

namespace quillmere::action {
namespace {

constexpr float kShiftToSide = 55;
constexpr float kTop = -32;

}  // namespace

QM_COMPONENT(TextBox_DialogNormal);

void TextBox_DialogNormal::Describe(engine::Schema<TextBox_DialogNormal>& s) {
    s.Base<DialogBalloon>();
    QM_FIELD(mRectTrans);
}

engine::Task<> TextBox_DialogNormal::SetDialog(std::string script, std::string name, int talker,
                                               TextBoxState dialogType,
                                               std::vector<std::string> etc) {
    const int side = engine::ParseInt(etc.at(0));
    SetNameTag(name, talker);
    if (IsOpenFor(talker, dialogType) && side == mCurrentDir) {
        ShowWith(script);
        co_await story_text::Type(mScriptText);
        co_await story_text::Settle(mTextBoxFitter);
        LogContinuation(script);
        co_return;
    }

    ResetDialog();
    // Side -1 gives x = -55, 0 gives 0 and 1 gives 55.
    mRectTrans->GetTransform().SetAnchoredPosition({static_cast<float>(side) * kShiftToSide, kTop});
    SetLook(dialogType);
    // Shown before the text is known to be blank or not, so that the opening can play; the reset
    // has emptied the label, and ShowWith hides the box afterwards if the text is blank.
    SetActive(true);
    mAnim->SetBool("isOn", true);
    co_await mAnim->Finished();

    ShowWith(script);
    co_await story_text::Type(mScriptText);
    mCurrentDir = side;
    FinishOpening(script, name, talker, dialogType);
}

void TextBox_DialogNormal::ResetDialog() {
    DialogBalloon::ResetDialog();
    // No real side equals this value, so it matches no line.
    mCurrentDir = kNoSide;
}

}  // namespace quillmere::action
