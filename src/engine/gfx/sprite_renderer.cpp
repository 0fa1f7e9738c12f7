/*
 * Draws a sprite as a single textured quad placed by the object's transform. The setters store
 * through SetAndRedraw, and Emit builds the quad afresh from the current sprite on each call.
 */
#include "engine/gfx/sprite_renderer.h"

#include "engine/gfx/material.h"
#include "engine/gfx/redraw.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"

namespace quillmere::engine {

QM_COMPONENT(SpriteRenderer);

void SpriteRenderer::Describe(Schema<SpriteRenderer>& s) {
    s.Base<Drawable>();
    s.Field("sprite", &SpriteRenderer::mSprite);
    s.Field("color", &SpriteRenderer::mColor);
    s.Field("material", &SpriteRenderer::mMaterial);
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    SetAndRedraw(mSprite, std::move(sprite));
}

void SpriteRenderer::SetColor(Color color) {
    SetAndRedraw(mColor, color);
}

void SpriteRenderer::SetMaterial(std::shared_ptr<Material> material) {
    SetAndRedraw(mMaterial, std::move(material));
}

void SpriteRenderer::Emit(DrawList& list) {
    if (!mSprite) return;
    const Vec2 size = mSprite->WorldSize();
    // Puts the pivot at the local origin: a 2 x 1 sprite with pivot (0.5, 0.5) spans (-1, -0.5) to
    // (1, 0.5).
    const Vec2 corner = -mSprite->Pivot() * size;
    // The mesh is a member reused between calls, so without this the quads would pile up.
    mMesh.Clear();
    mMesh.AddQuad(Rect::FromCorners(corner, corner + size), mSprite->Uv(), Color32{});
    // The entry refers to the mesh, texture and material by plain pointer; this object and its
    // sprite keep them alive.
    list.Add({.mesh = &mMesh,
              .toWorld = GetTransform().LocalToWorld(),
              .texture = mSprite->GetTexture().get(),
              .material = mMaterial.get(),
              .tint = mColor});
}

}  // namespace quillmere::engine
