/*
 * Shapes text into positioned glyphs with HarfBuzz and draws single glyphs with FreeType, both
 * from the same mapped font file. FontFace::Of picks the face for a font and opens it at its first
 * use in the current world. Shape gives glyph numbers and lengths in ems, independent of size;
 * Rasterize takes such a glyph number with a pixel size. The FreeType side starts with the first
 * Rasterize call and borrows the bytes that the Shaper owns.
 */
#include "engine/text/font_face.h"

#include <fmt/format.h>
#include <freetype/freetype.h>
#include <hb.h>

#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/scene/world.h"
#include "engine/text/font.h"

namespace quillmere::engine {
namespace {

/// By face id.
constexpr std::array kFiles = {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc",
                               "NotoSerifCJK-Regular.ttc", "NotoSerifCJK-Bold.ttc"};
constexpr std::array kFolders = {"/usr/share/fonts/opentype/noto", "/usr/share/fonts/noto-cjk"};
/// Each file holds one face for each region.
constexpr int kKoreanFaceIndex = 1;

/// The typewriter shows one character at a time, so each needs a glyph of its own.
constexpr std::array<hb_feature_t, 2> kNoLigatures = {{
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
}};

// The deleter is a type without state that converts to the library's function, so the pointer
// stores no function of its own.
template <class T, auto Destroy>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Destroy), Destroy>>;

// The result indexes kFiles, so the order there must match: a bold serif font gives 2 + 1 = 3, the
// last entry.
int FaceId(const Font& font) {
    return (font.GetFamily() == Font::Family::Serif ? 2 : 0) + (font.IsBold() ? 1 : 0);
}

hb_blob_t* MapFontFile(const char* file) {
    for (const char* folder : kFolders) {
        const std::string path = fmt::format("{}/{}", folder, file);
        // The first folder that has the file wins, and the caller owns the blob.
        if (hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str())) return blob;
    }
    throw std::runtime_error(
        fmt::format("The font {} is missing; install the package fonts-noto-cjk.", file));
}

struct OpenFaces {
    std::array<std::optional<FontFace>, kFiles.size()> byId;
};

WorldLocal<OpenFaces> sFaces;

}  // namespace

// The members are built in the order they are declared, each of the first three from the one
// before, so the order must stay.
struct FontFace::Shaper {
    explicit Shaper(const char* name) : file(MapFontFile(name)) {}

    Owned<hb_blob_t, hb_blob_destroy> file;
    Owned<hb_face_t, hb_face_destroy> face{hb_face_create(file.get(), kKoreanFaceIndex)};
    Owned<hb_font_t, hb_font_destroy> font{hb_font_create(face.get())};
    Owned<hb_buffer_t, hb_buffer_destroy> buffer{hb_buffer_create()};
};

struct FontFace::Rasterizer {
    explicit Rasterizer(hb_blob_t* file) {
        FT_Library opened = nullptr;
        if (FT_Init_FreeType(&opened) != 0) throw std::runtime_error("FreeType did not start.");
        // Handed over before the face is opened, so that the library is freed when the code below
        // throws.
        library.reset(opened);

        unsigned size = 0;
        const auto* bytes = reinterpret_cast<const FT_Byte*>(hb_blob_get_data(file, &size));
        // FreeType reads these bytes in place and does not copy them, so the blob must outlive
        // this object.
        if (FT_New_Memory_Face(opened, bytes, size, kKoreanFaceIndex, &face) != 0) {
            throw std::runtime_error("An installed font file is damaged.");
        }
    }

    Owned<FT_LibraryRec_, FT_Done_FreeType> library;
    /// Freed with the library.
    FT_Face face = nullptr;
    // The size last set on the face; 0 until the first success.
    float pixelSize = 0;
};

FontFace& FontFace::Of(const Font& font) {
    std::optional<FontFace>& face = sFaces->byId[FaceId(font)];
    // If the constructor throws, the slot stays empty and the next call tries again.
    if (!face) face.emplace(font);
    return *face;
}

FontFace::FontFace(const Font& font)
    : mId(FaceId(font)), mShaper(std::make_unique<Shaper>(kFiles[mId])) {}

// Defined here, where Shaper and Rasterizer are complete types, as their unique_ptr members need.
FontFace::~FontFace() = default;

std::span<const ShapedGlyph> FontFace::Shape(std::u16string_view text) {
    hb_buffer_t* buffer = mShaper->buffer.get();
    hb_buffer_clear_contents(buffer);
    // Keeps a combining mark's cluster apart from its base's, so that an index leads to the
    // character itself.
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    const int length = static_cast<int>(text.size());
    hb_buffer_add_utf16(buffer, reinterpret_cast<const std::uint16_t*>(text.data()), length, 0,
                        length);
    // Hangul syllables need no shaping of their own. Treating every text as Latin gives a
    // punctuation mark the same form and width whatever stands around it.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
    hb_buffer_set_language(buffer, hb_language_from_string("en", -1));
    hb_shape(mShaper->font.get(), buffer, kNoLigatures.data(), kNoLigatures.size());

    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
    // The font keeps HarfBuzz's default scale of one em, so 500 units in a face of 1000 per em
    // become 0.5.
    const float em = static_cast<float>(hb_face_get_upem(mShaper->face.get()));
    mShaped.clear();
    for (unsigned i = 0; i < count; ++i) {
        mShaped.push_back({static_cast<int>(glyphs[i].cluster), glyphs[i].codepoint,
                           places[i].x_advance / em, places[i].x_offset / em,
                           places[i].y_offset / em});
    }
    return mShaped;
}

GlyphPicture FontFace::Rasterize(std::uint32_t glyph, float pixelSize, float shiftX) {
    if (!mRasterizer) mRasterizer = std::make_unique<Rasterizer>(mShaper->file.get());
    FT_Face face = mRasterizer->face;
    if (mRasterizer->pixelSize != pixelSize) {
        // FreeType counts in 64ths of a point, and at 72 dpi a point is a pixel: 24.25 becomes
        // 1552.
        if (FT_Set_Char_Size(face, 0, std::lround(pixelSize * 64), 72, 72) != 0) return {};
        mRasterizer->pixelSize = pixelSize;
    }
    FT_Vector shift{std::lround(shiftX * 64), 0};
    // The face keeps its transform between calls, so it is set even for a shift of 0.
    FT_Set_Transform(face, nullptr, &shift);
    // Light hinting snaps only vertically, so the shaper's advances stay true.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return {};

    const FT_Bitmap& bitmap = face->glyph->bitmap;
    GlyphPicture picture{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
                         face->glyph->bitmap_left, face->glyph->bitmap_top};
    for (int row = 0; row < picture.height; ++row) {
        // The pitch can be larger than the width, so rows are copied one by one without their
        // padding.
        const std::uint8_t* pixels = bitmap.buffer + row * bitmap.pitch;
        picture.coverage.insert(picture.coverage.end(), pixels, pixels + picture.width);
    }
    return picture;
}

}  // namespace quillmere::engine
