/*
 * Limits where an object's children are drawn and hit. Enter turns the outer DrawState into the
 * one for the children, and Leave, called after them, undoes what Enter put into the stencil.
 * RectMask narrows a clip rectangle, Mask raises the stencil depth, and SoftMask points the state
 * at a picture area.
 */
#include "engine/canvas/mask.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

namespace {

Rect UvBoundsOf(const Mesh& mesh) {
    // The corners start crossed over, so that the first vertex with coordinates from 0 to 1 sets
    // both.
    Vec2 min(1);
    Vec2 max(0);
    for (const Vertex& vertex : mesh.vertices) {
        min = glm::min(min, vertex.uv);
        max = glm::max(max, vertex.uv);
    }
    return Rect::FromCorners(min, max);
}

}  // namespace

bool Masking::IsRaycastLocationValid(Vec2 screenPoint) const {
    // Hits are tested against the whole rectangle, also for masks that draw a narrower shape.
    return GetTransform().GetRect().Contains(ScreenToLocal(GetObject(), screenPoint));
}

void Masking::OnEnable() {
    World::MarkChanged();
}

void Masking::OnDisable() {
    World::MarkChanged();
}

QM_COMPONENT(RectMask);

void RectMask::Describe(Schema<RectMask>& s) {
    s.Field("softness", &RectMask::mSoftness);
}

DrawState RectMask::Enter(DrawList& list, Graphic* graphic, const DrawState& state) {
    if (graphic) graphic->Emit(list, state);
    const Affine toWorld = state.Place(GetTransform().LocalToWorld());
    // A turned or mirrored transform can make the softness negative, hence the absolute value.
    ClipRect clip{toWorld.Bounds(GetTransform().GetRect()), glm::abs(toWorld.Vector(mSoftness))};
    if (state.clip) {
        // A nested clip can only shrink: 0 to 100 with 60 to 160 leaves 60 to 100.
        clip.area = clip.area.Intersection(state.clip->area);
        clip.softness = glm::max(clip.softness, state.clip->softness);
    }
    DrawState inner = state;
    inner.clip = clip;
    return inner;
}

QM_COMPONENT(Mask);

void Mask::Describe(Schema<Mask>& s) {
    s.Field("showGraphic", &Mask::mShowGraphic);
}

void Mask::SetShowGraphic(bool show) {
    mShowGraphic = show;
    World::MarkChanged();
}

DrawState Mask::Enter(DrawList& list, Graphic* graphic, const DrawState& state) {
    if (!graphic) return state;
    DrawState next = state;
    next.stencil = {Stencil::Op::Push, state.stencil.depth, mShowGraphic};
    graphic->Emit(list, next);
    // From depth 0, the graphic is pushed at 0 and the children test for 1; a mask among them
    // pushes at 1 and tests for 2.
    next.stencil = {Stencil::Op::Test, state.stencil.depth + 1};
    return next;
}

void Mask::Leave(DrawList& list, Graphic* graphic, const DrawState& state) {
    if (!graphic) return;
    DrawState next = state;
    // The outer state still has the depth used for the push, so the same graphic takes back just
    // that level.
    next.stencil.op = Stencil::Op::Pop;
    graphic->Emit(list, next);
}

QM_COMPONENT(SoftMask);

void SoftMask::Describe(Schema<SoftMask>& s) {
    s.Field("showGraphic", &SoftMask::mShowGraphic);
}

DrawState SoftMask::Enter(DrawList& list, Graphic* graphic, const DrawState& state) {
    if (!graphic) return state;
    if (mShowGraphic) graphic->Emit(list, state);
    const Mesh& mesh = graphic->GetMesh();
    mArea = {graphic->MainTexture(), BoundsOf(mesh), UvBoundsOf(mesh),
             state.Place(GetTransform().LocalToWorld())};
    DrawState inner = state;
    // The state holds only a pointer, so the area is a member and not a local that would be gone
    // when the children draw.
    inner.softMask = &mArea;
    return inner;
}

}  // namespace quillmere::engine
