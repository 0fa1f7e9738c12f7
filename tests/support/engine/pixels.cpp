/*
 * Lets tests draw the world and judge single pixels. Tests count y from the bottom while a Bitmap
 * stores its top row first, so look-ups go through PixelAt, which turns y round.
 */
#include "support/engine/pixels.h"

#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "engine/gfx/renderer.h"

namespace quillmere::test {

using namespace engine;

Bitmap RenderScreen() {
    return Renderer::Current().ReadScreen();
}

Color32 PixelAt(const Bitmap& picture, int x, int y) {
    // In a picture 1280 high, y = 0 reads row 1279 and y = 1279 reads row 0.
    return picture.At(x, picture.height - 1 - y);
}

::testing::AssertionResult PixelIs(const Bitmap& picture, int x, int y, Color32 expected,
                                   int tolerance) {
    const Color32 found = PixelAt(picture, x, y);
    // The worst channel decides: with a tolerance of 3, a red of 252 passes for 255 and 251 does
    // not.
    const int error = std::max({std::abs(found.r - expected.r), std::abs(found.g - expected.g),
                                std::abs(found.b - expected.b), std::abs(found.a - expected.a)});
    if (error <= tolerance) return ::testing::AssertionSuccess();
    const auto text = [](Color32 c) { return fmt::format("({}, {}, {}, {})", c.r, c.g, c.b, c.a); };
    return ::testing::AssertionFailure()
           << fmt::format("the pixel at ({}, {}) is {}, not {}", x, y, text(found), text(expected));
}

void SaveShot(const Bitmap& picture, std::string_view name) {
    const std::filesystem::path path = fmt::format("build/shots/{}.png", name);
    // An ofstream creates no folders, so they must exist first. A slash in the name adds a
    // subfolder.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << EncodePng(picture);
}

std::shared_ptr<Sprite> SolidSprite(int width, int height, Color32 color) {
    return SpriteOf(Bitmap(width, height, color));
}

std::shared_ptr<Sprite> SpriteOf(const Bitmap& picture, SpriteShape shape) {
    return Sprite::FromTexture(Texture::FromBitmap(picture), shape);
}

}  // namespace quillmere::test
