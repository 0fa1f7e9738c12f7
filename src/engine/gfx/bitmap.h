#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/color32.h"

namespace quillmere::engine {

/// A picture file that cannot be read, or a size that no texture can have.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The longest side of a picture, a texture or a render target.
inline constexpr int kMaxImageSide = 8192;

/// A picture in memory: straight (not premultiplied) RGBA, top row first.
struct Bitmap {
    Bitmap() = default;
    Bitmap(int width, int height, Color32 fill = {0, 0, 0, 0});

    /// The pixel at (x, y) from the top-left corner; throws outside the picture.
    Color32& At(int x, int y);
    const Color32& At(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

/// What a picture file says before its pixels.
struct ImageInfo {
    int width = 0;
    int height = 0;
    /// The PNG text chunk "sprite"; see `Sprite::FromFile`.
    std::string spriteText;
};

/// These take the bytes of a PNG or JPEG file and throw `ImageError` on anything else.
ImageInfo ReadImageInfo(std::string_view file);
/// The pixels have room for at least `room` of them, so that more can follow the picture.
Bitmap DecodeImage(std::string_view file, std::size_t room = 0);

/// The pixels of a picture's mipmap levels below the full size, each half the one before (with
/// odd sides rounded down) until 1 x 1.
std::size_t MipmapPixels(int width, int height);

/// The bytes of a PNG file, with a "sprite" text chunk when `spriteText` is not empty.
std::string EncodePng(const Bitmap& bitmap, std::string_view spriteText = {});
/// The bytes of a PNG file of three channels, its alpha dropped, packed as tightly as the format
/// allows: slow, for pictures that are written once and kept.
std::string EncodeSmallestPng(const Bitmap& opaque);

}  // namespace quillmere::engine
