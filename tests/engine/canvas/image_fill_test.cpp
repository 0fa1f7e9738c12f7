/*
 * Checks that an Image given one picture after another keeps no trace of the earlier ones, and
 * that a null picture brings back what the template had. A Fill puts pictures on a row's two
 * images, and Of takes down sprite, type, enabled state and size, so that two rows can be compared
 * with ==. SetUp has to store the picture and the row's template before a row can be made under
 * the canvas.
 */
#include <gtest/gtest.h>

#include <functional>

#include "canvas_test.h"
#include "engine/canvas/image.h"
#include "engine/gfx/bitmap.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "support/engine/pixels.h"

namespace quillmere::engine {
namespace {

/// A row as its template has it: a sliced plate of 40 x 20 with its own picture, and an icon that
/// starts off, without one.
class ImageFill : public CanvasTest {
protected:
    void SetUp() override {
        AddAsset("art/plate.png", EncodePng(Bitmap(40, 20), "border=4,4,4,4"));
        AddAsset("art/row.xml", R"(<Object name="Row">
            <Object name="Plate" size="40,20"><Image sprite="art/plate" type="Sliced"/></Object>
            <Object name="Icon" size="10,10"><Image enabled="false"/></Object>
          </Object>)");
        Show("");
    }

    Ref<Object> FreshRow() { return Instantiate("art/row", mCanvas); }

    // Sprites are compared by pointer, so equal pictures in two sprites count as different. The
    // pointer owns nothing and PrintTo reads the name through it, so the sprite has to outlive the
    // Shown.
    struct Shown {
        const Sprite* sprite;
        ImageType type;
        bool enabled;
        Vec2 size;
        bool operator==(const Shown&) const = default;
        friend void PrintTo(const Shown& shown, std::ostream* out) {
            *out << (shown.sprite ? shown.sprite->Name() : "no sprite") << ", type "
                 << static_cast<int>(shown.type) << (shown.enabled ? ", on, " : ", off, ")
                 << shown.size.x << " x " << shown.size.y;
        }
    };
    static Shown Of(const Ref<Object>& row, std::string_view part) {
        const Ref<Image> image = row->Find(part)->GetComponent<Image>();
        return {image->GetSprite().get(), image->GetImageType(), image->IsEnabled(),
                image->GetTransform().SizeDelta()};
    }

    std::shared_ptr<Sprite> mPoster = test::SolidSprite(30, 60, {10, 20, 30, 255});
};

using Fill = std::function<void(Image& plate, Image& icon)>;

void FillRow(const Ref<Object>& row, const Fill& with) {
    with(*row->Find("Plate")->GetComponent<Image>(), *row->Find("Icon")->GetComponent<Image>());
}

TEST_F(ImageFill, ARowFilledAgainShowsWhatAFreshRowFilledOnceShows) {
    const Fill withPictures = [this](Image& plate, Image& icon) {
        plate.ShowPictureAtNativeSize(mPoster, NoPicture::Own, ImageType::Simple);
        icon.ShowPicture(mPoster, NoPicture::None);
    };
    // Differs from ownForBoth in the icon alone: None asks for no picture, while the default falls
    // back on the template's.
    const Fill without = [](Image& plate, Image& icon) {
        plate.ShowPictureAtNativeSize(nullptr);
        icon.ShowPicture(nullptr, NoPicture::None);
    };
    const Fill ownForBoth = [](Image& plate, Image& icon) {
        plate.ShowPictureAtNativeSize(nullptr);
        icon.ShowPicture(nullptr);
    };
    const struct {
        const char* what;
        Fill first, second;
    } cases[] = {
        {"pictures, then none", withPictures, without},
        {"pictures, then the template's", withPictures, ownForBoth},
        {"none, then pictures", without, withPictures},
    };
    // The reused row goes through both fills and the fresh one through the second alone, so a
    // size, type or enabled state left by the first shows as a difference.
    for (const auto& c : cases) {
        const Ref<Object> reused = FreshRow();
        FillRow(reused, c.first);
        FillRow(reused, c.second);
        const Ref<Object> fresh = FreshRow();
        FillRow(fresh, c.second);
        for (const char* part : {"Plate", "Icon"}) {
            EXPECT_EQ(Of(reused, part), Of(fresh, part)) << c.what << ": " << part;
        }
    }

    // Two rows could agree and both be wrong, so the plate is also held against its state before
    // any fill.
    const Ref<Object> row = FreshRow();
    const Shown own = Of(row, "Plate");
    ASSERT_NE(own.sprite, nullptr);
    FillRow(row, withPictures);
    FillRow(row, ownForBoth);
    EXPECT_EQ(Of(row, "Plate"), own) << "the template's plate, sliced, at its size";
    EXPECT_FALSE(Of(row, "Icon").enabled)
        << "a template without a picture of its own shows none, not a plain rectangle";
}

TEST_F(ImageFill, ACopyOfAFilledRowStillKnowsItsTemplatesPicture) {
    const Ref<Object> original = FreshRow();
    const Shown own = Of(original, "Plate");
    original->Find("Plate")->GetComponent<Image>()->ShowPicture(mPoster);
    // The copy is taken while the poster shows, so the template's picture cannot be read off the
    // current sprite and has to come along in the clone.
    const Ref<Object> copy = original->Clone(mCanvas);
    ASSERT_EQ(Of(copy, "Plate").sprite, mPoster.get());

    copy->Find("Plate")->GetComponent<Image>()->ShowPicture(nullptr);
    EXPECT_EQ(Of(copy, "Plate"), own);
}

}  // namespace
}  // namespace quillmere::engine
