/*
 * Measures a row's open size with a layout pass, then tweens the body from its present size and
 * the text from the opposite end of its scale.
 */
#include "popups/basic/unfolding.h"

#include "engine/anim/tween.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/layout_element.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace quillmere::popups {

using namespace engine;

void Unfold(const Component& owner, const Unfolding& row, bool open) {
    // The old tweens go first because their OnKill handlers write the fitter and the text scale,
    // and would otherwise overwrite what is set below.
    KillTweens(row.body);
    KillTweens(row.text);
    Transform& body = row.body->GetTransform();
    Vec2 target{body.SizeDelta().x, 0};
    if (open) {
        // The enabled fitter resizes the body during the rebuild, which gives the open size; the
        // present size is then put back as the tween's start.
        const Vec2 present = body.SizeDelta();
        if (row.fitter) row.fitter->SetEnabled(true);
        Layout::RebuildNow(*row.body);
        target = body.SizeDelta();
        body.SetSizeDelta(present);
    }
    // The fitter would undo every step of the motion.
    if (row.fitter) row.fitter->SetEnabled(false);

    row.text->GetTransform().SetLocalScale(open ? row.scaleClose : row.scaleOpen);
    const Vec2 settled = open ? row.scaleOpen : row.scaleClose;
    TweenScaleY(row.text, open ? 1 : 0, row.duration)
        .SetEase(row.ease)
        .OnKill(owner.Guard([text = row.text, settled] {
            if (text) text->GetTransform().SetLocalScale(settled);
        }));
    TweenSizeDelta(row.body, target, row.duration)
        .SetEase(row.ease)
        .OnComplete(owner.Guard([body = row.body, target] {
            if (body) body->GetTransform().SetSizeDelta(target);
        }))
        .OnKill(owner.Guard([fitter = row.fitter, open] {
            if (fitter) fitter->SetEnabled(open);
        }));
}

}  // namespace quillmere::popups
