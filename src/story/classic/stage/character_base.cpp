/*
 * Runs the opacity tween of a group, setting the exact target on completion and leaving the
 * callback to the kill step, which a fade cut short reaches too.
 */
#include "story/classic/stage/character_base.h"

#include "engine/anim/tween.h"
#include "engine/canvas/canvas_group.h"

namespace quillmere::classic {

void CharacterBase::FadeGroup(engine::Ref<engine::CanvasGroup> group, float targetAlpha,
                              float duration, Callback callbackOrNull) {
    if (!group) {
        if (callbackOrNull) callbackOrNull();
        return;
    }
    engine::TweenFade(group, targetAlpha, duration)
        .OnComplete([group, targetAlpha] { group->SetAlpha(targetAlpha); })
        .OnKill(std::move(callbackOrNull));
}

}  // namespace quillmere::classic
