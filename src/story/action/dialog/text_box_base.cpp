/*
 * Holds the state and look common to both dialogue balloons. The derived boxes ask IsOpenFor
 * whether a line continues the open balloon; if not, they reset it, set its look, type the text
 * and call FinishOpening. The talker and state stored there are what the next IsOpenFor compares
 * with, and ResetDialog clears them.
 */
#include "story/action/dialog/text_box_base.h"

#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/base/strings.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "story/action/characters/data_character.h"
#include "story/action/dialog/story_text.h"
#include "ui/layout/animated_content_size_fitter.h"
#include "ui/text/text_ex.h"

namespace quillmere::action {
namespace {

using core::UGUIUtil::HexToColor;
using story_text::LogType;

constexpr int kHero = 1;
constexpr char kStrangerColor[] = "888B93";
constexpr char kSpeechColor[] = "595959";
constexpr char kThoughtColor[] = "FFFFFF";

}  // namespace

void DialogBalloon::Describe(engine::Schema<DialogBalloon>& s) {
    QM_FIELD(mTalkBox);
    QM_FIELD(mNameTag);
    QM_FIELD(mName);
    QM_FIELD(mScriptText);
    QM_FIELD(mTalkBoxSpt);
    QM_FIELD(mTalkBoxThinkSpt);
    QM_FIELD(mAnim);
    QM_FIELD(mTextBoxFitter);
}

void DialogBalloon::ResetDialog() {
    SetActive(false);
    mScriptText->SetText("");
    mCurrentTalker = kNobody;
    mCurrentTextBoxState = TextBoxState::NONE;
}

void DialogBalloon::SetNameTag(const std::string& name, int talker) {
    // A talker without a name colour of its own gets the stranger's.
    mNameTag->SetColor(
        Data_Character::Instance().GetNameColor(talker).value_or(HexToColor(kStrangerColor)));
    // A full name without a family name begins with a blank, which would stand the name off
    // the tag's centre.
    mName->SetText(engine::Trim(name));
}

bool DialogBalloon::IsOpenFor(int talker, TextBoxState dialogType) const {
    // The test for NONE keeps a closed box from matching a request that carries the closed values
    // itself.
    return mCurrentTextBoxState != TextBoxState::NONE && talker == mCurrentTalker &&
           dialogType == mCurrentTextBoxState;
}

void DialogBalloon::SetLook(TextBoxState dialogType) {
    // Whatever is not NORMAL gets the look of a thought.
    const bool isSpeech = dialogType == TextBoxState::NORMAL;
    mTalkBox->SetSprite(isSpeech ? mTalkBoxSpt : mTalkBoxThinkSpt);
    mScriptText->SetColor(HexToColor(isSpeech ? kSpeechColor : kThoughtColor));
}

void DialogBalloon::ShowWith(std::string script) {
    story_text::Prepare(*mScriptText, std::move(script));
    // Blankness is judged on the label's refined text, not on the raw script, so the text must be
    // set first.
    SetActive(!engine::IsBlank(mScriptText->RefinedText()));
}

void DialogBalloon::FinishOpening(std::string script, std::string name, int talker,
                                  TextBoxState dialogType) {
    // Stored only now, after the typing: an opening that is cut short leaves the box closed to
    // IsOpenFor, and the next line opens it afresh.
    mCurrentTalker = talker;
    mCurrentTextBoxState = dialogType;
    story_text::WriteBackLog(talker == kHero ? LogType::TYPE_A : LogType::TYPE_B, std::move(script),
                             std::move(name), Data_Character::Instance().GetNameColor(talker));
}

void DialogBalloon::LogContinuation(std::string script) {
    // Always TYPE_A, whoever talks, unlike the first line, where only the hero gets it.
    story_text::WriteBackLog(LogType::TYPE_A, std::move(script));
}

}  // namespace quillmere::action
