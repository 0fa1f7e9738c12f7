/*
 * Holds a coloured mesh for an object's rectangle and adds it to a canvas's draw list. What lies
 * in the vertices, such as colour and shape, marks the mesh dirty when it changes, and `GetMesh`
 * builds it again only when `Emit` next asks. Tint, material and shown parts travel in the draw
 * item instead, so changing them marks the world changed and leaves the mesh as it is. A fade is a
 * task that moves the tint towards `mTintGoal`, the one record of where the tint is going.
 */
#include "engine/canvas/graphic.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/draw_state.h"
#include "engine/canvas/layout.h"
#include "engine/gfx/material.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

QM_COMPONENT_NAMED(Graphic, "TouchArea");

namespace {

/// Whether a group at or above the object fades it out wholly, so that nothing of it is drawn.
bool IsFadedOut(const Object& object) {
    // Alphas are not multiplied: two groups at 0.5 do not count, one at 0 does. A group that is
    // switched off is passed over.
    for (const Object* at = &object; at; at = at->RawParent()) {
        const auto group = at->GetComponent<CanvasGroup>();
        if (group && group->IsEnabled() && group->Alpha() <= 0) return true;
    }
    return false;
}

}  // namespace

void Graphic::Describe(Schema<Graphic>& s) {
    s.Field("color", &Graphic::mColor);
    s.Field("material", &Graphic::mMaterial);
    s.Field("raycast", &Graphic::mRaycastTarget);
    s.Field("hitMargin", &Graphic::mHitMargin);
}

void Graphic::SetColor(Color color) {
    if (color == mColor) return;
    mColor = color;
    // A colour that shows nowhere draws no frame, as a hidden portrait's blink: the mesh is
    // built again when the group shows, which is a change of its own.
    if (IsActiveAndEnabled() && IsFadedOut(GetObject())) {
        // Set directly, since `SetVerticesDirty` would also mark the world changed.
        mMeshDirty = true;
        return;
    }
    OnColorChanged();
}

void Graphic::SetTint(Color tint) {
    // The fade stops even when the tint is already right, or its next step would overwrite this
    // one.
    mTintFade.Stop();
    mTintGoal = tint;
    if (tint == mTint) return;
    mTint = tint;
    World::MarkChanged();
}

void Graphic::CrossFadeColor(Color tint, float seconds) {
    // `SetTint` also serves when there is nothing to fade, as it ends a fade still running towards
    // another colour.
    if (seconds <= 0 || tint == mTint || !IsActiveAndEnabled()) return SetTint(tint);
    mTintFade.Stop();
    mTintGoal = tint;
    mTintFade = StartTask(FadeTint(seconds));
}

void Graphic::CrossFadeAlpha(float alpha, float seconds) {
    // Built on the goal, not on the tint of the moment, so that an alpha fade begun halfway
    // through a colour fade still ends in that colour.
    CrossFadeColor(mTintGoal.WithAlpha(alpha), seconds);
}

Task<> Graphic::FadeTint(float seconds) {
    const Color from = mTint;
    for (float elapsed = 0; elapsed < seconds;) {
        co_await NextFrame();
        elapsed += GetTime().realDelta;
        // With 0.2 seconds and frames of 0.15, the first step is at 75% and the second, at 0.3,
        // takes the goal itself, so the fade neither overshoots nor ends a rounding error away.
        mTint = elapsed < seconds ? Lerp(from, mTintGoal, elapsed / seconds) : mTintGoal;
        World::MarkChanged();
    }
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    if (material == mMaterial) return;
    mMaterial = std::move(material);
    World::MarkChanged();
}

void Graphic::SetRaycastTarget(bool target) {
    mRaycastTarget = target;
}

bool Graphic::IsHitAt(Vec2 localPoint) const {
    const Rect& rect = GetTransform().GetRect();
    return Rect::FromCorners(rect.Min() - mHitMargin, rect.Max() + mHitMargin).Contains(localPoint);
}

Ref<Canvas> Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>();
}

const Mesh& Graphic::GetMesh() {
    if (!mMeshDirty) return mMesh;
    // Cleared before the build, so that a call of `SetVerticesDirty` during it is kept for the
    // next one.
    mMeshDirty = false;
    mMesh.Clear();
    PopulateMesh(mMesh);
    for (const auto& component : GetObject().RawComponents()) {
        auto* effect = dynamic_cast<MeshEffect*>(component.get());
        if (effect && effect->IsEnabled()) effect->ModifyMesh(mMesh);
    }
    // Measured after the effects, since `Emit` leaves out a mesh whose bounds miss the clip, and
    // an effect may have made it larger.
    mMeshBounds = BoundsOf(mMesh);
    return mMesh;
}

void Graphic::SetVerticesDirty() {
    mMeshDirty = true;
    if (IsActiveAndEnabled()) World::MarkChanged();
}

void Graphic::SetLayoutDirty() {
    Layout::MarkDirty(GetObject());
}

void Graphic::SetShownParts(std::vector<Rect> parts) {
    if (parts == mShownParts) return;
    mShownParts = std::move(parts);
    World::MarkChanged();
}

void Graphic::SetColorsShowOnParts(bool onParts) {
    if (onParts == mColorsShowOnParts) return;
    mColorsShowOnParts = onParts;
    World::MarkChanged();
}

DrawItem Graphic::MakeItem(const DrawState& state) const {
    const Rect& rect = GetTransform().GetRect();
    mShownArea.clear();
    for (const Rect& part : mShownParts) {
        // For a rect at x 10 and 200 wide, a part at 0.25 with width 0.5 becomes x 60, width 100.
        mShownArea.push_back({rect.x + part.x * rect.width, rect.y + part.y * rect.height,
                              part.width * rect.width, part.height * rect.height});
    }
    return {.toWorld = state.Place(GetTransform().LocalToWorld()),
            .texture = MainTexture(),
            .material = mMaterial.get(),
            .tint = mTint,
            .alpha = state.alpha,
            .clip = state.clip,
            .stencil = state.stencil,
            .softMask = state.softMask,
            .shownParts = mShownArea,
            .colorsShowOnParts = mColorsShowOnParts};
}

void Graphic::Emit(DrawList& list, const DrawState& state) {
    // The mesh comes first: building it may change which texture it needs.
    const Mesh& mesh = GetMesh();
    if (mesh.Empty()) return;
    DrawItem item = MakeItem(state);
    if (state.clip && !state.clip->area.Overlaps(item.toWorld.Bounds(mMeshBounds))) return;
    // The item points at this graphic's own mesh, which the next rebuild clears and refills in
    // place.
    item.mesh = &mesh;
    list.Add(item);
}

void Graphic::OnFieldsChanged() {
    SetVerticesDirty();
}

void Graphic::OnEnable() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::OnDisable() {
    // A fade cut short by the disabling jumps to its end, so the graphic does not come back half
    // tinted.
    SetTint(mTintGoal);
    World::MarkChanged();
    SetLayoutDirty();
}

void Graphic::OnRectChanged() {
    SetVerticesDirty();
    Layout::MarkResized(GetObject());
}

void MeshEffect::SetVerticesDirty() const {
    if (const auto graphic = GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

Rect BoundsOf(const Mesh& mesh) {
    if (mesh.vertices.empty()) return {};
    // Starts at a vertex, not at zero, or a mesh from 5 to 9 would get bounds from 0 to 9.
    Vec2 min = mesh.vertices.front().position;
    Vec2 max = min;
    for (const Vertex& vertex : mesh.vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    return Rect::FromCorners(min, max);
}

}  // namespace quillmere::engine
