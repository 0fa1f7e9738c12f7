#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/gfx/bitmap.h"
#include "engine/gfx/sprite.h"

namespace quillmere::test {

inline constexpr engine::Color32 kBlackPixel{0, 0, 0, 255};
inline constexpr engine::Color32 kWhitePixel{255, 255, 255, 255};
inline constexpr engine::Color32 kRedPixel{255, 0, 0, 255};
inline constexpr engine::Color32 kGreenPixel{0, 255, 0, 255};
inline constexpr engine::Color32 kBluePixel{0, 0, 255, 255};
inline constexpr engine::Color32 kClearPixel{0, 0, 0, 0};

/// Draws the current world. Where nothing is drawn the screen is black.
engine::Bitmap RenderScreen();

/// The pixel at (x, y) from the LOWER-left corner, like every other screen point.
engine::Color32 PixelAt(const engine::Bitmap& picture, int x, int y);

/// `EXPECT_TRUE(PixelIs(RenderScreen(), 360, 640, kRedPixel));`
::testing::AssertionResult PixelIs(const engine::Bitmap& picture, int x, int y,
                                   engine::Color32 expected, int tolerance = 3);

/// Writes build/shots/NAME.png, to look at.
void SaveShot(const engine::Bitmap& picture, std::string_view name);

std::shared_ptr<engine::Sprite> SolidSprite(int width, int height, engine::Color32 color);
std::shared_ptr<engine::Sprite> SpriteOf(const engine::Bitmap& picture,
                                         engine::SpriteShape shape = {});

}  // namespace quillmere::test
