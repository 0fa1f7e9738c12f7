/*
 * Checks that skeleton tracks mix, that repacking a skin into one texture changes neither its
 * pictures nor the drawn screen, and that damaged files give an error or a usable figure. The
 * fixture adds a small figure and its two images as assets. Tests pose and render that figure, or
 * build a skin by hand from pixels that tell where they came from.
 */
#include "engine/anim/skeleton/skeleton_holder.h"
#include "support/engine/pixels.h"
#include "support/engine/world_test.h"

namespace quillmere::engine {
namespace {

using namespace test;

// Positions are in the figure's own space, not relative to the parent: turning the arm at (0, 100)
// by 90 degrees takes the hand from (100, 100) to (0, 200). Slots are numbered in this order, so
// glove is 1. The mix is the blend time in seconds between animations.
constexpr std::string_view kFigure = R"({
  "mix": 1,
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "at": [0, 100]},
            {"name": "hand", "parent": "arm", "at": [100, 100]}],
  "slots": [{"name": "body", "bone": "root"}, {"name": "glove", "bone": "hand"}],
  "skins": {"default": {"body": "red", "glove": {"image": "red", "at": [100, 100]}},
            "glove_1": {"glove": {"image": "blue", "at": [100, 100]}}},
  "animations": {"raise": {"bones": {"arm": {"rotation": 90}}},
                 "drop": {"bones": {"arm": {"rotation": -90}}},
                 "bare": {"slots": {"glove": {"attachment": "-"}}}}
})";

class Skeletons : public WorldTest {
protected:
    Skeletons() {
        AddAsset("red.png", EncodePng(Bitmap(40, 40, kRedPixel)));
        // Only its upper right quarter shows, so that trimming has something to get wrong.
        Bitmap blue(80, 80);
        for (int i = 0; i < 40 * 40; ++i) blue.At(40 + i % 40, i / 40) = kBluePixel;
        AddAsset("blue.png", EncodePng(blue));
        AddAsset("figure.skeleton", std::string(kFigure));
    }
};

TEST_F(Skeletons, TracksMixOverrideAndEmpty) {
    Skeleton figure(Assets::Find<SkeletonData>("figure"));
    const auto handIsAt = [&](Vec2 at) {
        return distance(*figure.BonePosition("hand"), at) < 0.01;
    };
    // On an empty track the first animation applies at once; the one set after it blends in.
    figure.SetAnimation(0, "raise", true);
    EXPECT_TRUE(handIsAt({0, 200}));
    figure.SetAnimation(0, "drop", true);
    figure.Update(0.5f);
    // Halfway between 90 and -90 degrees the arm is back at 0, so the hand is at its rest
    // position.
    EXPECT_TRUE(handIsAt({100, 100}));
    figure.Update(1.7f);
    // An unknown name is refused and leaves drop in place.
    EXPECT_FALSE(figure.SetAnimation(0, "unknown", true));
    EXPECT_TRUE(handIsAt({0, 0}));

    figure.SetAnimation(1, "bare", false);
    EXPECT_FALSE(figure.ShownAttachment(1));
    // With a blend time of 0 the override ends at once and the skin's glove shows again.
    figure.SetEmptyAnimation(1, 0);
    EXPECT_TRUE(figure.ShownAttachment(1));
}

TEST_F(Skeletons, ARepackedSkinLooksTheSameInOneBatch) {
    const auto root = Build(R"(<Object><Canvas/><Object>
        <SkeletonGraphic data="figure" skins="glove_1, unknown"/></Object></Object>)");
    const auto graphic = root->GetComponentInChildren<SkeletonGraphic>();
    Skeleton& figure = *graphic->GetSkeleton();
    Step();
    const Bitmap before = RenderScreen();
    EXPECT_TRUE(PixelIs(before, 360, 640, kRedPixel));
    // The glove's image is centred at (360 + 100, 640 + 100), and the middle of its blue quarter
    // lies 20 further each way.
    EXPECT_TRUE(PixelIs(before, 480, 760, kBluePixel));
    EXPECT_EQ(figure.Batches().size(), 2u);

    // A sheet of 16 cannot hold pictures 40 wide, so the entries must come back unchanged.
    const auto cramped = RepackSkin(*figure.GetSkin(), "cramped", 16);
    EXPECT_EQ(cramped.skin->Entries(), figure.GetSkin()->Entries());

    figure.SetSkin(RepackSkin(*figure.GetSkin(), "packed").skin);
    graphic->FitRectToBounds();
    // With one texture for body and glove, one batch does the work of two. Neither that nor the
    // refitted rect may shift a pixel.
    EXPECT_EQ(figure.Batches().size(), 1u);
    EXPECT_TRUE(RenderScreen().pixels == before.pixels);
}

TEST_F(Skeletons, ARepackedSkinKeepsEveryPictureWholeAndApart) {
    // Tall, wide and small pictures, so that a sheet this narrow holds them in several rows, and
    // some fit gaps beside taller ones to within the padding.
    constexpr int kPictures = 24;
    constexpr int kSheetSide = 160;
    constexpr int kPadding = 2;
    for (const int spread : {7, 13, 29}) {
        SCOPED_TRACE(spread);
        Skin skin("many");
        std::vector<Bitmap> pictures;
        for (int i = 0; i < kPictures; ++i) {
            // Widths run from 6 to 46 and heights from 4 to 40; at spread 7, picture 5 is 41 by
            // 22.
            Bitmap& picture = pictures.emplace_back(6 + i * spread % 41, 4 + i * 11 % 37);
            for (int y = 0; y < picture.height; ++y) {
                for (int x = 0; x < picture.width; ++x) {
                    const auto channel = [](int value) { return static_cast<std::uint8_t>(value); };
                    // The largest values, 230, 225 and 234, fit a byte without wrapping, so a
                    // pixel tells its picture, column and row.
                    picture.At(x, y) = {channel(i * 10), channel(x * 5), channel(y * 6), 255};
                }
            }
            skin.SetAttachment(
                i, "picture",
                std::make_shared<Attachment>(Attachment{.sprite = SpriteOf(picture)}));
        }

        const RepackedSkin packed = RepackSkin(skin, "packed", kSheetSide, kPadding);
        ASSERT_TRUE(packed.atlas);
        EXPECT_LE(std::max(packed.atlas->Width(), packed.atlas->Height()), kSheetSide);
        const Bitmap sheet = packed.atlas->Read();
        std::vector<glm::ivec4> placed;
        for (int i = 0; i < kPictures; ++i) {
            const Sprite& sprite = *packed.skin->GetAttachment(i, "picture")->sprite;
            ASSERT_EQ(sprite.GetTexture(), packed.atlas);
            const Bitmap& picture = pictures[i];
            const Rect rect = sprite.TextureRect();
            ASSERT_EQ(rect.Size(), Vec2(picture.width, picture.height));
            const int left = static_cast<int>(rect.x);
            // Texture rects count from the bottom, bitmap rows from the top: in a sheet 100 high,
            // a picture 20 high at y 10 starts at row 70.
            const int top = sheet.height - static_cast<int>(rect.y) - picture.height;
            for (int y = 0; y < picture.height; ++y) {
                for (int x = 0; x < picture.width; ++x) {
                    ASSERT_EQ(sheet.At(left + x, top + y), picture.At(x, y)) << "picture " << i;
                }
            }
            placed.emplace_back(left, top, picture.width, picture.height);
        }
        // Filtering reads a pixel beyond the edge, so neighbours keep the padding between them.
        for (std::size_t a = 0; a < placed.size(); ++a) {
            for (std::size_t b = a + 1; b < placed.size(); ++b) {
                const glm::ivec4 p = placed[a];
                const glm::ivec4 q = placed[b];
                // Here z and w are width and height. Being clear along one axis is enough: a
                // picture 13 wide at 0 allows its neighbour from 15 on.
                const bool apart = p.x + p.z + kPadding <= q.x || q.x + q.z + kPadding <= p.x ||
                                   p.y + p.w + kPadding <= q.y || q.y + q.w + kPadding <= p.y;
                EXPECT_TRUE(apart) << "pictures " << a << " and " << b;
            }
        }
    }
}

TEST_F(Skeletons, AGarbledFileIsAnErrorOrAFigureButNeverACrash) {
    for (std::size_t at = 0; at < kFigure.size(); ++at) {
        for (const char replacement : {'7', '"', '['}) {
            std::string text(kFigure);
            text[at] = replacement;
            MemorySource source;
            source.Add("garbled.skeleton", text);
            // Damage may still leave a readable file, perhaps with raise renamed, so posing and
            // measuring must cope with whatever was loaded.
            if (const auto data = source.Load<SkeletonData>("garbled")) {
                Skeleton figure(data);
                figure.SetAnimation(0, "raise", true);
                figure.Bounds();
            } else {
                ASSERT_TRUE(TookError("garbled.skeleton"));
            }
        }
    }
}

}  // namespace
}  // namespace quillmere::engine
