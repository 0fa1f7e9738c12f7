/*
 * Caches drawn glyphs in one texture page, so that each combination of face, glyph, rounded size
 * and rounded position is drawn once per page. Get looks the glyph up; on a miss Add rasterises
 * it, Allocate finds it a place on a shelf, and the page receives its coverage. When there is no
 * place Get returns none and remembers nothing, so the caller can call BeginNewPage and ask again.
 */
#include "engine/text/glyph_atlas.h"

#include "engine/gfx/texture.h"
#include "engine/scene/world.h"
#include "engine/text/font_face.h"

namespace quillmere::engine {
namespace {

constexpr int kPageSide = 2048;
/// Each quad includes an empty border, so that its edge stays smooth when it is moved or scaled.
constexpr int kBorder = 1;
constexpr int kShelfStep = 4;
/// Sizes and horizontal positions are told apart to a quarter of a pixel.
constexpr float kSteps = 4;
/// Larger glyphs are stretched from this size.
constexpr float kLargestRaster = 192;

WorldLocal<GlyphAtlas> sAtlas;

}  // namespace

GlyphAtlas& GlyphAtlas::Current() {
    return *sAtlas;
}

std::optional<GlyphAtlas::Glyph> GlyphAtlas::Get(FontFace& face, std::uint32_t glyph,
                                                 float pixelSize, float fractionX) {
    // A size of 24.3 gives 97, which is drawn as 24.25. The clamp keeps this at 768 or less,
    // within its 16 bits of the key.
    const auto size =
        static_cast<std::uint64_t>(std::round(std::clamp(pixelSize, 1.f, kLargestRaster) * kSteps));
    // Rounded down: 0.6 gives 2, drawn as a shift of 0.5.
    const auto phase = static_cast<std::uint64_t>(Clamp01(fractionX) * kSteps);
    const std::uint64_t key = glyph | size << 32 | phase << 48 | std::uint64_t(face.Id()) << 56;

    auto known = mGlyphs.find(key);
    if (known == mGlyphs.end()) {
        // Draws with the rounded values, as the picture serves every request with this key.
        const auto added = Add(face, glyph, size / kSteps, phase / kSteps);
        if (!added) return std::nullopt;
        known = mGlyphs.emplace(key, *added).first;
    }
    const Glyph& stored = known->second;
    if (pixelSize <= kLargestRaster) return stored;
    const float stretch = pixelSize / kLargestRaster;
    return Glyph{Rect::FromCorners(stored.area.Min() * stretch, stored.area.Max() * stretch),
                 stored.uv};
}

const std::shared_ptr<Texture>& GlyphAtlas::Page() {
    if (!mPage) mPage = Texture::CreateCoverage(kPageSide, kPageSide, "Glyphs");
    return mPage;
}

// The known glyphs hold places on the old page, so page, shelves and glyphs must go together.
void GlyphAtlas::BeginNewPage() {
    *this = {};
}

std::optional<GlyphAtlas::Glyph> GlyphAtlas::Add(FontFace& face, std::uint32_t glyph,
                                                 float pixelSize, float fractionX) {
    const GlyphPicture picture = face.Rasterize(glyph, pixelSize, fractionX);
    // A blank glyph is cached as well, but takes no room.
    if (picture.coverage.empty()) return Glyph{};

    const int width = picture.width + 2 * kBorder;
    const int height = picture.height + 2 * kBorder;
    const auto corner = Allocate(width, height);
    if (!corner) return std::nullopt;

    Texture& page = *Page();
    page.WriteCoverage(corner->x + kBorder, corner->y + kBorder, picture.width, picture.height,
                       picture.coverage);
    // With a top of 8 and 10 rows, the bordered height is 12 and the lower edge 8 + 1 - 12 = -3,
    // one below the picture's.
    const Vec2 lowerLeft(picture.left - kBorder, picture.top + kBorder - height);
    return Glyph{Rect::FromCorners(lowerLeft, lowerLeft + Vec2(width, height)),
                 page.UvOfBlock(corner->x, corner->y, width, height)};
}

std::optional<glm::ivec2> GlyphAtlas::Allocate(int width, int height) {
    // Rounding up lets similar heights share a shelf: 13 to 16 all become 16.
    const int shelfHeight = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (Shelf& shelf : mShelves) {
        if (shelf.height != shelfHeight || shelf.usedWidth + width > kPageSide) continue;
        shelf.usedWidth += width;
        return glm::ivec2(shelf.usedWidth - width, shelf.y);
    }
    const int y = mShelves.empty() ? 0 : mShelves.back().y + mShelves.back().height;
    if (y + shelfHeight > kPageSide) return std::nullopt;
    mShelves.push_back({y, shelfHeight, width});
    return glm::ivec2(0, y);
}

}  // namespace quillmere::engine
