/*
 * Hands a drawable to the current renderer when it is enabled and removes it when disabled, while
 * a sorting group, which draws nothing itself, only marks the world as changed.
 */
#include "engine/gfx/drawable.h"

#include "engine/gfx/camera.h"
#include "engine/gfx/redraw.h"
#include "engine/gfx/renderer.h"
#include "engine/scene/schema.h"

namespace quillmere::engine {

QM_COMPONENT(SortingGroup);

void Sorted::Describe(Schema<Sorted>& s) {
    s.Field("sortingLayer", &Sorted::mSortingLayer);
    s.Field("sortingOrder", &Sorted::mSortingOrder);
}

void Sorted::SetSortingLayer(std::string layer) {
    SetAndRedraw(mSortingLayer, std::move(layer));
}

void Sorted::SetSortingOrder(int order) {
    SetAndRedraw(mSortingOrder, order);
}

void Sorted::OnFieldsChanged() {
    World::MarkChanged();
}

void SortingGroup::OnEnable() {
    World::MarkChanged();
}

void SortingGroup::OnDisable() {
    World::MarkChanged();
}

void Drawable::Describe(Schema<Drawable>& s) {
    s.Base<Sorted>();
}

bool Drawable::IsSeenBy(const Camera& camera) const {
    // Layer 5 tests bit 5 of the mask; `& 31` keeps the shift within the word, so layer 33 tests
    // bit 1.
    return (static_cast<unsigned>(camera.CullingMask()) >> (GetObject().Layer() & 31)) & 1;
}

void Drawable::OnEnable() {
    Renderer::Current().Add(*this);
}

void Drawable::OnDisable() {
    Renderer::Current().Remove(*this);
}

}  // namespace quillmere::engine
