/*
 * Small components that go with scrolling lists: one switches an image by the list's position, one
 * starts a clip when shown, and one only holds settings.
 */
#include "ui/scroll/scroll_companions.h"

#include "engine/anim/animation.h"
#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/scene/schema.h"
#include "ui/scroll/scroll_rect_new.h"

namespace quillmere::ui {

using namespace engine;

QM_COMPONENT(Scroll_Line);

void Scroll_Line::Describe(Schema<Scroll_Line>& s) {
    QM_FIELD(mScroll);
}

void Scroll_Line::OnUpdate() {
    if (!mScroll) return;
    const float position = mStartPos = mScroll->verticalNormalizedPosition();
    // From 0.98 up to 1 the list counts as being at its top. At 0 or less and above 1 the line
    // keeps its last state.
    if (position > 0 && position <= 1) ShowLine(position < 0.98f);
}

void Scroll_Line::ShowLine(bool shown) const {
    if (const auto line = GetComponent<Image>()) line->SetEnabled(shown);
}

QM_COMPONENT(TapPageAni);

void TapPageAni::OnEnable() {
    if (const auto player = GetComponent<Animation>()) player->Play("PageAni");
}

QM_COMPONENT(UGUIScrollViewSoftClip);

void UGUIScrollViewSoftClip::Describe(Schema<UGUIScrollViewSoftClip>& s) {
    QM_FIELD(clipSoftness);
    QM_FIELD(clipCorrection);
    QM_FIELD(mMaterials);
}

}  // namespace quillmere::ui
