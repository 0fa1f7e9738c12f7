/*
 * Tests the reading of PNG and JPEG files, from whole ones to cut, garbled and lying ones, and the
 * sprite shape that a PNG can carry. Flag() supplies a picture whose top and bottom differ, and
 * the encoders turn it into files in memory that the tests then damage. Bad input has to end in an
 * ImageError. The last test covers blocks written into a coverage texture.
 */
#include <cstdio>

#include <jpeglib.h>
#include <zlib.h>

#include "engine/gfx/sprite.h"
#include "support/engine/pixels.h"
#include "support/engine/world_test.h"

namespace quillmere::test {
namespace {

using namespace engine;

/// Red above blue, with a little noise so that the file has some body.
Bitmap Flag() {
    Bitmap flag(32, 32, kBluePixel);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The noise is at most 2, well within the tolerance of 8 that the tests allow for
            // JPEG's losses.
            flag.At(x, y) = {255, static_cast<std::uint8_t>(x * y % 3), 0, 255};
        }
    }
    return flag;
}

std::string EncodeJpeg(Bitmap bitmap) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before jpeg_create_compress(), which may already report
    // through it.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&jpeg, &bytes, &size);
    jpeg.image_width = bitmap.width;
    jpeg.image_height = bitmap.height;
    jpeg.input_components = 4;
    jpeg.in_color_space = JCS_EXT_RGBA;
    // The defaults depend on the input colour space, so that is set first.
    jpeg_set_defaults(&jpeg);
    jpeg_start_compress(&jpeg, TRUE);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<JSAMPROW>(&bitmap.At(0, y));
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    // The library allocates the buffer, and `bytes` and `size` are final only after
    // jpeg_finish_compress(). The caller has to free it, here once the string has its copy.
    std::string file(reinterpret_cast<char*>(bytes), size);
    std::free(bytes);
    return file;
}

using ImageFile = WorldTest;

TEST_F(ImageFile, BothFormatsDecodeUpright) {
    for (const std::string& file :
         {EncodePng(Flag()), EncodeSmallestPng(Flag()), EncodeJpeg(Flag())}) {
        const Bitmap picture = DecodeImage(file);
        // PixelIs() counts rows from the bottom while Bitmap::At() counts from the top: row 28 is
        // row 3 of the flag, in its red half.
        EXPECT_TRUE(PixelIs(picture, 4, 28, kRedPixel, 8));
        EXPECT_TRUE(PixelIs(picture, 4, 4, kBluePixel, 8));
    }
}

TEST_F(ImageFile, ATruncatedFileIsAnError) {
    for (const std::string& file : {EncodePng(Flag()), EncodeJpeg(Flag())}) {
        // The last bytes of either format are only an end mark.
        for (std::size_t size = 0; size + 20 < file.size(); ++size) {
            EXPECT_THROW(DecodeImage(file.substr(0, size)), ImageError) << size;
        }
    }
}

TEST_F(ImageFile, AGarbledFileIsAnErrorOrAPictureButNeverACrash) {
    for (const std::string& file : {EncodePng(Flag(), "scale=2"), EncodeJpeg(Flag())}) {
        int errors = 0;
        for (std::size_t at = 0; at < file.size(); ++at) {
            std::string garbled = file;
            // One byte at a time has all its bits flipped. A picture with wrong pixels is
            // acceptable, but an exception other than ImageError fails the test.
            garbled[at] = static_cast<char>(~garbled[at]);
            try {
                // Decoding may be put off until the pixels are needed, so Read() forces it.
                Sprite::FromFile(garbled)->GetTexture()->Read();
            } catch (const ImageError&) {
                ++errors;
            }
        }
        EXPECT_GT(errors, 20);
    }
}

TEST_F(ImageFile, AnEnormousSizeIsRefusedBeforeAnyMemoryIsTaken) {
    std::string file = EncodePng(Flag());
    file[17] = file[21] = 0x0F;  // Both sides grow to nearly a million pixels.
    // A PNG's header chunk has its type at byte 12, followed by 13 bytes of data, and its checksum
    // over these 17 at byte 29, high byte first. The checksum is renewed so that the size, and not
    // a mismatch, is what gets refused.
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(file.data()) + 12, 17);
    for (int i = 0; i < 4; ++i) file[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    EXPECT_THAT([&] { DecodeImage(file); },
                ::testing::ThrowsMessage<ImageError>(::testing::HasSubstr("cannot be")));
}

TEST_F(ImageFile, ASpriteTakesItsShapeFromTheFile) {
    AddAsset("kit/Panel.png", EncodePng(Bitmap(200, 100), "border=1,2,3,4;pivot=0,1;scale=2"));
    AddAsset("kit/Set.atlas", "kit/Panel\n");
    const auto sprite = Assets::Find<SpriteAtlas>("set")->GetSprite("PANEL");
    ASSERT_TRUE(sprite);
    // 200 x 100 pixels at a scale of 2 make 100 x 50 units, and 100 units make one world unit.
    EXPECT_EQ(sprite->Size(), Vec2(100, 50));
    EXPECT_EQ(sprite->WorldSize(), Vec2(1, 0.5f));
    EXPECT_EQ(sprite->Pivot(), Vec2(0, 1));
    EXPECT_EQ(sprite->Border().bottom, 2);
    EXPECT_EQ(sprite->Border().right, 3);

    for (const char* shape : {"scale=0", "border=1,2", "pivot=a,b"}) {
        EXPECT_THROW(Sprite::FromFile(EncodePng(Flag(), shape)), ImageError) << shape;
    }
}

TEST_F(ImageFile, BlocksLandInTheSamePlaceBeforeAndAfterUpload) {
    const auto atlas = Texture::CreateCoverage(4, 4);
    const std::uint8_t glyph[] = {10, 20, 30, 40, 50, 60};
    atlas->WriteCoverage(1, 0, 3, 2, glyph);
    EXPECT_EQ(atlas->Read().At(3, 0).a, 30);
    atlas->Upload();
    atlas->WriteCoverage(0, 2, 3, 2, glyph);
    EXPECT_EQ(atlas->Read().At(3, 0).a, 30);
    EXPECT_EQ(atlas->Read().At(0, 3).a, 40);
    // Texture coordinates count from the bottom: the upper two of four rows start at 0.5.
    EXPECT_EQ(atlas->UvOfBlock(1, 0, 3, 2), (Rect{0.25f, 0.5f, 0.75f, 0.5f}));
    // Columns 2 to 4 would reach past the width of 4.
    EXPECT_THROW(atlas->WriteCoverage(2, 0, 3, 2, glyph), ImageError);
}

}  // namespace
}  // namespace quillmere::test
