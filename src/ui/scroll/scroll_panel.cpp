/*
 * Slides a panel that is wider than its parent by moving its pivot and horizontal anchors together
 * from 0 to 1. At 0 the left edges meet, and at 1 the right edges do. The layout saved on creation
 * comes back with each reset.
 */
#include "ui/scroll/scroll_panel.h"

#include "engine/scene/schema.h"
#include "engine/scene/world.h"

namespace quillmere::ui {

using namespace engine;

QM_COMPONENT(ScrollPanel);

void ScrollPanel::Describe(Schema<ScrollPanel>& s) {
    QM_FIELD(mScrollSpeedPerPixel);
    QM_FIELD(mLoopInterval);
}

void ScrollPanel::OnCreate() {
    mPrimalPivot = GetTransform().Pivot();
    mPrimalAnchorMin = GetTransform().AnchorMin();
    mPrimalAnchorMax = GetTransform().AnchorMax();
}

void ScrollPanel::OnUpdate() {
    const Object* parent = GetObject().RawParent();
    Transform& panel = GetTransform();
    const float overflow = parent ? panel.Size().x - parent->GetTransform().Size().x : 0;
    // Leaving here when nothing overflows also keeps zero out of the division below.
    if (overflow <= 0 || mScrollSpeedPerPixel <= 0) return reset();

    // An overflow of 200 at speed 10 adds 0.05 a second, so the way takes 20 seconds.
    mCurrentX = Clamp01(mCurrentX + GetTime().delta * mScrollSpeedPerPixel / overflow);
    panel.SetPivot({mCurrentX, panel.Pivot().y});
    panel.SetAnchors({mCurrentX, panel.AnchorMin().y}, {mCurrentX, panel.AnchorMax().y});
    if (mCurrentX < 1) return;
    mDelay += GetTime().delta;
    if (mDelay >= mLoopInterval) reset();
}

void ScrollPanel::reset() {
    mCurrentX = 0;
    mDelay = 0;
    GetTransform().SetPivot(mPrimalPivot);
    GetTransform().SetAnchors(mPrimalAnchorMin, mPrimalAnchorMax);
}

}  // namespace quillmere::ui
