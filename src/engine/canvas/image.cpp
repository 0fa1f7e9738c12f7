/*
 * Draws sprites and textures in an object's rectangle, and remembers how an image looked before
 * code filled it. Setters compare before they mark the mesh dirty; `PopulateMesh` then picks the
 * sliced, filled or plain form. It also finds which cells of the picture are not clear, and `Emit`
 * can narrow these to where the material's values show at the moment. `SetSprite` and
 * `SetImageType` save the original look before their first change, and `ShowPicture` falls back on
 * it when data brings no picture.
 */
#include "engine/canvas/image.h"

#include <algorithm>
#include <array>

#include "engine/gfx/bitmap.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/scene/schema.h"

namespace quillmere::engine {

namespace {

// The anchors are brought together first, so that the size delta stands for the whole size. An
// object that stretched with its parent stops doing so.
void FixSize(Transform& transform, Vec2 size) {
    transform.SetAnchorMax(transform.AnchorMin());
    transform.SetSizeDelta(size);
}

}  // namespace

/// The template's look is copied with the image and never read from a template's text.
template <>
const FieldType& FieldTypeOf<std::optional<ImageLook>>() {
    static const FieldType type{.copy = detail::AssignValue<std::optional<ImageLook>>};
    return type;
}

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
    s.Field("ownLook", &Image::mOwnLook);
    QM_METHOD(SetNativeSize);
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Comes before the comparison: even setting the same sprite counts as the first change, after
    // which size, type and enabled state may no longer be the template's.
    KeepOwnLook();
    if (sprite == mSprite) return;
    // Going from or to no sprite counts as a new size, since the preferred size then appears or
    // vanishes.
    const bool sameSize = sprite && mSprite && sprite->Size() == mSprite->Size();
    mSprite = std::move(sprite);
    SetVerticesDirty();
    if (!sameSize) SetLayoutDirty();
}

void Image::KeepOwnLook() {
    // Only the first call records. A later one would take the look of a filled image for the
    // template's.
    if (mOwnLook) return;
    mOwnLook = ImageLook{.sprite = mSprite,
                         .type = mType,
                         .enabled = IsEnabled(),
                         .size = GetTransform().SizeDelta()};
}

const ImageLook& Image::OwnLook() {
    KeepOwnLook();
    return *mOwnLook;
}

void Image::ShowPicture(std::shared_ptr<Sprite> sprite, NoPicture missing,
                        std::optional<ImageType> type) {
    // The reference stays good through the setters below, because their own calls of `KeepOwnLook`
    // find the look already taken.
    const ImageLook& own = OwnLook();
    if (sprite) {
        SetImageType(type.value_or(own.type));
        SetSprite(std::move(sprite));
        // A reused image may have been switched off by earlier data without a picture.
        SetEnabled(true);
    } else if (missing == NoPicture::Own && own.sprite) {
        SetImageType(own.type);
        SetSprite(own.sprite);
        // A template whose picture was hidden gets it back hidden.
        SetEnabled(own.enabled);
    } else {
        // Off rather than a null sprite, which the canvas would draw as a plain rectangle.
        SetSprite(nullptr);
        SetEnabled(false);
    }
}

void Image::ShowPictureAtNativeSize(std::shared_ptr<Sprite> sprite, NoPicture missing,
                                    std::optional<ImageType> type) {
    // Noted before the move, which leaves `sprite` null.
    const bool found = sprite != nullptr;
    ShowPicture(std::move(sprite), missing, type);
    if (found) {
        SetNativeSize();
    } else {
        GetTransform().SetSizeDelta(OwnLook().size);
    }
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
    // Goes by the sprite and not by its override, so an override changes the picture without
    // moving the layout.
    if (!mSprite) return {};
    if (mType != ImageType::Sliced) return {.preferred = mSprite->Size()[axis]};
    const SpriteBorder& border = mSprite->Border();
    const float both = axis == 0 ? border.left + border.right : border.bottom + border.top;
    // A sliced picture can stretch, so it asks only for its borders: 12 and 12 at a scale of 0.5
    // make 12.
    return {.preferred = both * mBorderScale};
}

Rect Image::PictureArea() const {
    const Rect& rect = GetTransform().GetRect();
    const Sprite* sprite = ShownSprite();
    if (!mPreserveAspect || !sprite) return rect;
    // A sprite of 50 by 50 in a rect of 200 by 100 could grow 4 times across and 2 times up; the
    // smaller wins, giving 100 by 100. The pivot shares out the 100 left over: at 0.5, half of it
    // goes on the left.
    const Vec2 scale = rect.Size() / sprite->Size();
    const Vec2 size = sprite->Size() * std::min(scale.x, scale.y);
    const Vec2 corner = rect.Min() + (rect.Size() - size) * GetTransform().Pivot();
    return Rect::FromCorners(corner, corner + size);
}

void Image::SetValuesShowOnPicture(bool onPicture, ValuesShow where) {
    // A picture's colour shows where the picture does, not only where the values do.
    SetColorsShowOnParts(onPicture && !where);
    // Two functions cannot be compared, so this one is assigned outright; `Emit` asks it afresh
    // each time.
    mValuesShow = std::move(where);
    Change(mValuesOnPicture, onPicture);
}

void Image::Emit(DrawList& list, const DrawState& state) {
    // The picture's parts are found while the mesh is built; where the values show among them
    // depends on the values of this very frame.
    if (mValuesShow) {
        // Called for its side effect of bringing `mPictureParts` up to date. The call in
        // `Graphic::Emit` then finds the mesh built.
        GetMesh();
        // With no picture parts there is nothing to narrow, as an empty list stands for anywhere.
        if (!mPictureParts.empty()) SetShownParts(PartsShowingValues());
    }
    Graphic::Emit(list, state);
}

std::vector<Rect> Image::PartsShowingValues() const {
    const Material* material = GetMaterial().get();
    const Sprite* sprite = ShownSprite();
    // Without a material or a sprite there is nothing to ask about, so the parts stay as wide as
    // the picture's.
    if (!material || !sprite) return mPictureParts;
    // Each run of cells along a row, cell by cell; the cells are as wide as they are high.
    const Rect uv = sprite->Uv();
    std::vector<Rect> parts;
    for (const Rect& run : mPictureParts) {
        const float cell = run.height;
        const auto cells = static_cast<int>(std::lround(run.width / cell));
        for (int i = 0; i < cells;) {
            const auto shows = [&](int at) {
                // Cells are fractions of the sprite, while the test wants uv of the texture: with
                // a uv that starts at 0.5 and is 0.25 wide, a cell at 0.5 lies at 0.625.
                const Rect part{run.x + at * cell, run.y, cell, cell};
                return mValuesShow(*material, {uv.x + part.x * uv.width, uv.y + part.y * uv.height,
                                               part.width * uv.width, part.height * uv.height});
            };
            if (!shows(i)) {
                ++i;
                continue;
            }
            const int from = i;
            while (i < cells && shows(i)) ++i;
            // Neighbours join into one rectangle: cells 2, 3 and 4 give one that starts at 2 and
            // is three cells wide.
            parts.push_back({run.x + from * cell, run.y, (i - from) * cell, cell});
        }
    }
    // An empty part keeps the values out of the look's signature while they show nowhere.
    if (parts.empty()) parts.emplace_back();
    return parts;
}

std::vector<Rect> Image::PictureParts() const {
    // Cells of the picture, each grown by one on every side, so that filtering and mipmaps,
    // which reach a little beyond a pixel, stay inside.
    constexpr int kCells = 32;
    const Sprite* sprite = ShownSprite();
    if (!sprite || !sprite->GetTexture()) return {};
    Bitmap picture;
    try {
        picture = sprite->GetTexture()->Read();
    } catch (const std::exception&) {
        // No parts means anywhere, so a texture that cannot be read costs extra drawing but loses
        // no pixels.
        return {};
    }
    const Rect texel = sprite->TextureRect();
    std::array<std::array<bool, kCells>, kCells> shown{};
    for (int y = 0; y < static_cast<int>(texel.height); ++y) {
        // The sprite's rows count from the bottom and the bitmap's from the top: in a bitmap 256
        // high, texel row 0 is row 255.
        const int row = picture.height - 1 - (static_cast<int>(texel.y) + y);
        if (row < 0 || row >= picture.height) continue;
        // In a sprite 100 texels high, row 50 falls in cell 16.
        const int cellY = y * kCells / static_cast<int>(texel.height);
        for (int x = 0; x < static_cast<int>(texel.width); ++x) {
            const int column = static_cast<int>(texel.x) + x;
            // Only an alpha of exactly 0 is clear; the faintest pixel still marks its cell.
            if (column < 0 || column >= picture.width || picture.At(column, row).a == 0) continue;
            const int cellX = x * kCells / static_cast<int>(texel.width);
            for (int j = std::max(0, cellY - 1); j <= std::min(kCells - 1, cellY + 1); ++j) {
                for (int i = std::max(0, cellX - 1); i <= std::min(kCells - 1, cellX + 1); ++i) {
                    shown[j][i] = true;
                }
            }
        }
    }
    // Runs of cells along each row, from the lower left.
    std::vector<Rect> parts;
    constexpr float kCell = 1.f / kCells;
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells;) {
            if (!shown[j][i]) {
                ++i;
                continue;
            }
            const int from = i;
            while (i < kCells && shown[j][i]) ++i;
            // Cells 4 to 6 become a part at 0.125 with width 0.09375. A picture that is clear
            // throughout yields no parts, which again reads as anywhere.
            parts.push_back({from * kCell, j * kCell, (i - from) * kCell, kCell});
        }
    }
    return parts;
}

void Image::PopulateMesh(Mesh& mesh) {
    const Rect& rect = GetTransform().GetRect();
    if (rect.IsEmpty()) return;
    const Sprite* sprite = ShownSprite();
    // Only where the sprite fills the rect alone do its parts stand for the rect's.
    const bool isPlainQuad = mType == ImageType::Simple && !mPreserveAspect;
    if (!mValuesOnPicture || !isPlainQuad) {
        // Forgotten along with the parts, or a return to a plain quad with the same sprite would
        // match the old record and keep the empty list.
        mPartsOf = nullptr;
        mPictureParts.clear();
    } else {
        const auto& shown = mOverrideSprite ? mOverrideSprite : mSprite;
        const Texture* texture = shown ? shown->GetTexture().get() : nullptr;
        const std::uint64_t stamp = texture ? texture->Stamp() : 0;
        // Reading the pixels is slow, so a rebuild for a new colour alone keeps the parts. The
        // stamp catches a texture that changed under the same sprite, and holding the sprite keeps
        // its address from being used again by another.
        if (mPartsOf != shown || mPartsStamp != stamp) {
            mPartsOf = shown;
            mPartsStamp = stamp;
            mPictureParts = PictureParts();
        }
    }
    SetShownParts(mPictureParts);
    const Rect uv = sprite ? sprite->Uv() : Rect{0, 0, 1, 1};
    const Color32 color = Color32::From(GetColor());

    // A sliced image without a sprite or a border drops through to the plain quad.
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
    // A negative uv size mirrors the picture, but the rectangle's size must stay positive: a
    // texture 256 wide with a uv width of -0.5 gives 128.
    if (mTexture) FixSize(GetTransform(), glm::abs(mTexture->Size() * mUv.Size()));
}

void RawImage::PopulateMesh(Mesh& mesh) {
    mesh.AddQuad(GetTransform().GetRect(), mUv, Color32::From(GetColor()));
}

}  // namespace quillmere::engine
