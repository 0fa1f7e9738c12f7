#include "engine/canvas/image.h"

#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"

namespace quillmere::engine {

namespace {

void FixSize(Transform& transform, Vec2 size) {
    transform.SetAnchorMax(transform.AnchorMin());
    transform.SetSizeDelta(size);
}

}  // namespace

QM_COMPONENT(Image);

void Image::Describe(Schema<Image>& s) {
    s.Base<Graphic>();
    s.Field("sprite", &Image::mSprite);
    s.Field("type", &Image::mType);
    s.Field("preserveAspect", &Image::mPreserveAspect);
    s.Field("fillCenter", &Image::mFillCenter);
    s.Field("borderScale", &Image::mBorderScale);
    s.Field("fillMethod", &Image::mFillMethod);
    s.Field("fillOrigin", &Image::mFillOrigin);
    s.Field("fillAmount", &Image::mFillAmount);
    s.Field("fillClockwise", &Image::mFillClockwise);
    QM_METHOD(SetNativeSize);
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == mSprite) return;
    const bool sameSize = sprite && mSprite && sprite->Size() == mSprite->Size();
    mSprite = std::move(sprite);
    SetVerticesDirty();
    if (!sameSize) SetLayoutDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    Change(mOverrideSprite, std::move(sprite));
}

void Image::SetNativeSize() {
    if (const Sprite* sprite = ShownSprite()) FixSize(GetTransform(), sprite->Size());
}

Texture* Image::MainTexture() const {
    const Sprite* sprite = ShownSprite();
    return sprite ? sprite->GetTexture().get() : nullptr;
}

LayoutSizes Image::GetLayoutSizes(int axis) {
    if (!mSprite) return {};
    if (mType != ImageType::Sliced) return {.preferred = mSprite->Size()[axis]};
    const SpriteBorder& border = mSprite->Border();
    const float both = axis == 0 ? border.left + border.right : border.bottom + border.top;
    return {.preferred = both * mBorderScale};
}

Rect Image::PictureArea() const {
    const Rect& rect = GetTransform().GetRect();
    const Sprite* sprite = ShownSprite();
    if (!mPreserveAspect || !sprite) return rect;
    const Vec2 scale = rect.Size() / sprite->Size();
    const Vec2 size = sprite->Size() * std::min(scale.x, scale.y);
    const Vec2 corner = rect.Min() + (rect.Size() - size) * GetTransform().Pivot();
    return Rect::FromCorners(corner, corner + size);
}

void Image::PopulateMesh(Mesh& mesh) {
    const Rect& rect = GetTransform().GetRect();
    if (rect.IsEmpty()) return;
    const Sprite* sprite = ShownSprite();
    const Rect uv = sprite ? sprite->Uv() : Rect{0, 0, 1, 1};
    const Color32 color = Color32::From(GetColor());

    if (mType == ImageType::Sliced && sprite && sprite->HasBorder()) {
        AddSlicedQuad(mesh, rect, *sprite, color, mBorderScale, mFillCenter);
    } else if (mType == ImageType::Filled) {
        AddFilledQuad(mesh, PictureArea(), uv, color,
                      {mFillMethod, mFillOrigin, mFillAmount, mFillClockwise});
    } else {
        mesh.AddQuad(PictureArea(), uv, color);
    }
}

QM_COMPONENT(RawImage);

void RawImage::Describe(Schema<RawImage>& s) {
    s.Base<Graphic>();
    s.Field("texture", &RawImage::mTexture);
    s.Field("uv", &RawImage::mUv);
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture == mTexture) return;
    mTexture = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(Rect uv) {
    if (uv == mUv) return;
    mUv = uv;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    if (mTexture) FixSize(GetTransform(), glm::abs(mTexture->Size() * mUv.Size()));
}

void RawImage::PopulateMesh(Mesh& mesh) {
    mesh.AddQuad(GetTransform().GetRect(), mUv, Color32::From(GetColor()));
}

}  // namespace quillmere::engine
