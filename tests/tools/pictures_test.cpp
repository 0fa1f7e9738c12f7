/*
 * Checks how a screen is compared with a kept picture, first on bitmaps drawn in memory and then
 * through whole journey runs. The drawn screens are reduced before they are compared, as small
 * noise must pass while a missing, moved or recoloured part must not. The journey test keeps a
 * picture, replays against it, then alters and removes it to see both failures.
 */
#include <unistd.h>

#include "engine/gfx/bitmap.h"
#include "engine/io/files.h"
#include "support/engine/world_test.h"
#include "support/screens/program.h"
#include "tools/drive/pictures.h"
#include "tools/drive/script.h"

namespace quillmere::drive {
namespace {

using engine::Bitmap;
using engine::Color32;
using testing::HasSubstr;

// The right and bottom edges are exclusive, so a box from 260 to 460 is 200 pixels wide.
struct Box {
    int left, top, right, bottom;
    Color32 color;
};

constexpr Color32 kPanel{246, 240, 232, 255};
constexpr Color32 kButton{232, 120, 64, 255};
constexpr Box kPanelBox{60, 300, 660, 900, kPanel};
constexpr Box kButtonBox{260, 760, 460, 840, kButton};

/// A screen of a gradient, a panel and a button on it, and lines of small marks as text.
Bitmap Screen(std::vector<Box> boxes) {
    Bitmap screen(720, 1280);
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            // The green value rises by one every 16 rows, from 40 at the top to 119 at the bottom.
            screen.At(x, y) = {40, static_cast<std::uint8_t>(40 + y / 16), 90, 255};
        }
    }
    // Later boxes are painted over earlier ones, so the button has to follow the panel in the list
    // or it would be hidden.
    for (const Box& box : boxes) {
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) screen.At(x, y) = box.color;
        }
    }
    // The marks come last and so stay visible on the panel. Each is one pixel wide and two high,
    // and they stand in nine lines, at 340 to 660.
    for (int y = 340; y < 700; y += 40) {
        for (int x = 100; x < 620; x += 7)
            screen.At(x, y) = screen.At(x, y + 1) = {20, 20, 20, 255};
    }
    return screen;
}

/// What a renderer's noise does: each pixel a level or two off, and some edges drawn otherwise.
Bitmap WithNoise(Bitmap screen) {
    for (int i = 0; i < static_cast<int>(screen.pixels.size()); ++i) {
        Color32& pixel = screen.pixels[i];
        // The offset runs through -2 to 2. Red moves with it and blue against it, so neighbouring
        // pixels differ in varied ways but never by more than two levels in a channel.
        const int offset = i % 5 - 2;
        pixel.r = static_cast<std::uint8_t>(std::clamp(pixel.r + offset, 0, 255));
        pixel.b = static_cast<std::uint8_t>(std::clamp(pixel.b - offset, 0, 255));
    }
    for (int y = 340; y < 700; y += 40) {
        // This widens the upper pixel of every other mark by one, since the marks start at 100 and
        // repeat every 7 pixels.
        for (int x = 101; x < 620; x += 14) screen.At(x, y) = {20, 20, 20, 255};
    }
    return screen;
}

TEST(KeptPictures, NoiseMatchesButAMissingPanelAMovedButtonOrAWrongColourDoesNot) {
    const Bitmap kept = Reduce(Screen({kPanelBox, kButtonBox}));
    const Box moved{276, 760, 476, 840, kButton};
    const Box recoloured{260, 760, 460, 840, {64, 120, 232, 255}};
    // The first two rows must match and the rest must not. A picture of another size counts as a
    // difference in itself.
    const struct {
        std::string_view what;
        Bitmap screen;
        bool same;
    } cases[] = {
        {"the same screen", Screen({kPanelBox, kButtonBox}), true},
        {"the renderer's noise", WithNoise(Screen({kPanelBox, kButtonBox})), true},
        {"a missing panel", Screen({kButtonBox}), false},
        {"a button moved by 16 pixels", Screen({kPanelBox, moved}), false},
        {"a button of the wrong colour", Screen({kPanelBox, recoloured}), false},
        {"a screen of another size", Bitmap(720, 1600), false},
    };
    EXPECT_EQ(kept.width, 720 / kReduction);
    for (const auto& [what, screen, same] : cases) {
        EXPECT_EQ(Difference(kept, Reduce(screen)).empty(), same) << what;
    }
    // The old and new button together cover 260 to 476 across and 760 to 840 down. The message
    // gives that area widened to multiples of 16, so 260 becomes 256 and 476 becomes 480.
    EXPECT_THAT(Difference(kept, Reduce(Screen({kPanelBox, moved}))),
                HasSubstr("between (256, 752) and (480, 848)"));
}

TEST(KeptPictures, AJourneyRunTwiceMatchesWhatItKeptAndFailsOnAChangedPicture) {
    // The process id keeps parallel runs apart, because the program also writes pictures of this
    // name to the common shot folder.
    const std::string name = fmt::format("kept{}", getpid());
    const auto folder = std::filesystem::temp_directory_path() / name;
    // The kept picture belongs in a shots folder beside the journey, under the name that its shot
    // line gives.
    const auto kept = folder / "shots" / (name + ".png");
    std::filesystem::create_directories(kept.parent_path());
    const auto script = folder / (name + ".journey");
    engine::WriteFile(script, fmt::format("flags --scene none --size 720x1280\n"
                                          "show popups/MessageBox\nwait 0.5\nshot {}.png\n",
                                          name));
    const std::string play = "quillmere-drive " + script.string();

    // With this variable set, the run stores its picture as the kept one. The plain runs after it
    // only compare.
    EXPECT_EQ(test::RunProgram("QUILLMERE_ACCEPT_SHOTS=1 " + play).status, 0);
    ASSERT_TRUE(std::filesystem::exists(kept));
    // Two runs show that the picture is repeatable and that a passing run does not spoil the kept
    // file.
    for (int run = 0; run < 2; ++run) EXPECT_EQ(test::RunProgram(play).status, 0) << run;

    Bitmap changed = engine::DecodeImage(engine::ReadFile(kept));
    // The kept picture is altered and not the screen, which needs no second journey. The block is
    // 35 by 20 pixels, far from what any noise does.
    for (int y = 30; y < 50; ++y) {
        for (int x = 5; x < 40; ++x) changed.At(x, y) = {255, 0, 255, 255};
    }
    engine::WriteFile(kept, engine::EncodePng(changed));
    const auto run = test::RunProgram(play);
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.output, HasSubstr("squares differ from the kept picture"));

    // A journey without a kept picture must fail too, and its message has to tell how to keep one.
    std::filesystem::remove(kept);
    const auto missing = test::RunProgram(play);
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.output, HasSubstr("`./dev shots --accept` keeps one"));

    std::filesystem::remove_all(folder);
    for (const auto suffix : {".png", ".failed.png"}) {
        // These lie outside the temporary folder, so removing that folder would leave them behind.
        // Removing a file that does not exist is no error.
        std::filesystem::remove(ShotFolder() / (name + suffix));
    }
}

}  // namespace
}  // namespace quillmere::drive
