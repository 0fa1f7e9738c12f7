#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"

namespace quillmere::engine {

class FontFace;
class Texture;

/// The texture that the glyphs of all fonts and sizes share, so that labels batch together.
///
/// A glyph never moves. When the page is full a new one begins; labels made earlier keep the old
/// page alive for as long as they show it, so none of them has to be rebuilt.
class GlyphAtlas {
public:
    struct Glyph {
        /// In pixels from the pen, which stands on a whole pixel. Empty for a blank glyph.
        Rect area;
        Rect uv;
    };

    static GlyphAtlas& Current();

    /// `fractionX` (0 to 1) is how far the glyph lies right of the pen. None when the page is full.
    std::optional<Glyph> Get(FontFace& face, std::uint32_t glyph, float pixelSize, float fractionX);
    const std::shared_ptr<Texture>& Page();
    void BeginNewPage();

private:
    struct Shelf {
        int y, height, usedWidth;
    };

    std::optional<Glyph> Add(FontFace& face, std::uint32_t glyph, float pixelSize, float fractionX);
    std::optional<glm::ivec2> Allocate(int width, int height);

    std::shared_ptr<Texture> mPage;
    std::vector<Shelf> mShelves;
    std::unordered_map<std::uint64_t, Glyph> mGlyphs;
};

}  // namespace quillmere::engine
