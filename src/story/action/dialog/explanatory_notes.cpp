/*
 * Shows the note of a line that has an "SA_41" and takes it away again; mIsUse turns true only
 * once the opening animation has ended, and false once CloseNotes has played the closing one.
 */
#include "story/action/dialog/explanatory_notes.h"

#include "engine/anim/animator.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "story/action/game_utility.h"

namespace quillmere::action {

// The classic player has a component of the same name.
QM_COMPONENT_NAMED(ExplanatoryNotes, "ActionNotes");

void ExplanatoryNotes::Describe(engine::Schema<ExplanatoryNotes>& s) {
    QM_FIELD(mText);
    QM_FIELD(mAnim);
}

engine::Task<> ExplanatoryNotes::StartAction(Script currentScript) {
    const auto note = currentScript.FindParamType("SA_41");
    if (!note) co_return;
    mText->SetText(GameUtility::ReplaceString(note->param));
    mAnim->SetTrigger("start");
    co_await mAnim->Finished();
    mIsUse = true;
}

engine::Task<> ExplanatoryNotes::CloseNotes() {
    mAnim->SetTrigger("end");
    co_await mAnim->Finished();
    // Emptied after the animation, so that the note does not go blank while it closes.
    mText->SetText("");
    mIsUse = false;
}

}  // namespace quillmere::action
