/*
 * Plays A019 rows through the text-box command and checks where a box is placed, how many lines it
 * shows, when boxes add up, and how margins and shape follow the background picture. Boxes are
 * used again after their row has ended, so some tests play several rows with the same command to
 * see that nothing of an earlier one is left.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/layout_element.h"
#include "engine/canvas/layout_group.h"
#include "engine/gfx/sprite.h"
#include "session/delivery/asset_manager.h"
#include "story/commands/text/custom_text_box_line.h"
#include "tests/story/commands/command_test.h"
#include "ui/text/text_ex.h"

namespace quillmere::test {
namespace {

using namespace engine;
using namespace commands;

class CustomTextBoxes : public CommandTest {
protected:
    // With adds left at -2 the row does not ask for its box to join those already shown. The
    // colour in String_4 is written without the "#".
    static classic::ScriptRow Box(std::string lines, std::string place, int adds = -2) {
        auto row = Row("A019");
        row->String_1 = std::move(lines);
        row->String_2 = "card_recipe";
        row->String_3 = std::move(place);
        row->String_4 = "1B1830";
        row->Int_1 = adds;
        return row;
    }
    /// A picture of that size and border, on the texture of a real one.
    static std::shared_ptr<Sprite> Picture(Vec2 size, SpriteBorder border) {
        // The texture is borrowed from a real picture; the size and the border are what the tests
        // choose.
        const auto real = session::AssetManager::Instance().getObject<Sprite>("note_sticky");
        return std::make_shared<Sprite>("picture", real->GetTexture(), Rect{0, 0, size.x, size.y},
                                        SpriteShape{.border = border});
    }
    static Padding PaddingOf(const Ref<CustomTextBox>& box) {
        return box->GetComponent<LayoutGroup>()->GetPadding();
    }
    Ref<CustomTextBoxLine> mLine = CommandOf<CustomTextBoxLine>(Kind::CustomTextBoxLine);
};

TEST_F(CustomTextBoxes, ABoxShowsFiveLinesWhereTheRowPlacesIt) {
    // A place is a pair of fractions from the lower left, while a box is positioned from the
    // centre, so x is (fraction - 0.5) * width. 0.25 gives -0.25 of the width, a missing y counts
    // as 0.5 and gives 0, and an unreadable x counts as 0 and gives -0.5.
    const Vec2 root = mLine->GetComponentInParent<Canvas>()->Root().GetTransform().Size();
    const struct {
        std::string place;
        Vec2 at;
    } cases[] = {{"0.5,0.5", {0, 0}},
                 {"0,1", {-0.5f * root.x, 0.5f * root.y}},
                 {"0.25", {-0.25f * root.x, 0}},
                 {"x,0.5", {-0.5f * root.x, 0}}};
    for (const auto& [place, at] : cases) {
        Start(mLine, Box("1[/]2[/]3[/]4[/]5[/]6[/]7", place));
        ASSERT_EQ(mLine->Boxes().size(), 1u);
        const auto& box = mLine->Boxes().front();
        EXPECT_EQ(box->anchoredPosition(), at) << place;
        // Seven lines are given and five are shown; "6" and "7" are dropped.
        ASSERT_EQ(box->Texts().size(), 5u);
        EXPECT_EQ(box->Texts().back()->GetText(), "5");
        EXPECT_EQ(box->Texts().back()->GetColor(), *Color::Parse("#1B1830"));
        End(mLine, Row("A001"));
        EXPECT_TRUE(mLine->Boxes().empty());
    }
}

TEST_F(CustomTextBoxes, BoxesAddUpOnlyWhenTheRowAsksAndAreReused) {
    Start(mLine, Box("One", "0.5,0.5"));
    // Started while the first box is still up: an Int_1 of 1 keeps that box and adds this one.
    Start(mLine, Box("Two", "0.5,0.3", 1));
    EXPECT_EQ(mLine->Boxes().size(), 2u);
    End(mLine, Row("A001"));
    // Taken once two boxes exist and have been put away. If a later row made a new box instead of
    // using one of these, the count would grow.
    const int made = mLine->GetObject().ChildCount();
    for (int row = 0; row < 4; ++row) {
        Start(mLine, Box("Again", "0.5,0.5"));
        EXPECT_EQ(mLine->Boxes().size(), 1u);
        End(mLine, Row("A001"));
    }
    EXPECT_EQ(mLine->GetObject().ChildCount(), made);
}

TEST_F(CustomTextBoxes, TheMarginsComeFromThePictureAsStoredBoxesHaveThem) {
    Start(mLine, Box("One", "0.5,0.5"));
    const auto box = mLine->Boxes().front();
    // Without a border the margins are half the sides, 300 / 2 = 150 and 120 / 2 = 60, and the
    // ratio is 300 / 120 = 2.5.
    box->SetBackground(Picture({300, 120}, {}));
    box->FitAspectRatio(true);
    const Padding half = PaddingOf(box);
    EXPECT_EQ(box->GetComponent<AspectRatioFitter>()->Ratio(), 2.5f);
    // The left and the top from the width, the right and the bottom from the height.
    EXPECT_EQ(half, (Padding{.left = 150, .top = 150, .right = 60, .bottom = 60}));

    box->SetBackground(
        Picture({300, 120}, {.left = 2.5f, .bottom = 3.5f, .right = 1.4f, .top = 0}));
    box->FitAspectRatio(false);
    // With a border its widths become the margins, rounded to whole numbers with halves going to
    // the even one: 2.5 gives 2, 3.5 gives 4 and 1.4 gives 1.
    EXPECT_EQ(PaddingOf(box), (Padding{.left = 2, .top = 0, .right = 1, .bottom = 4}));
    EXPECT_EQ(box->GetComponent<AspectRatioFitter>()->Mode(), AspectMode::None);
}

TEST_F(CustomTextBoxes, AReusedBoxWithoutAPictureTakesItsOwnShapeAgain) {
    const auto row = [](std::string picture) {
        auto shaped = Box("One", "0.5,0.5");
        shaped->String_2 = std::move(picture);
        shaped->Int_2 = 1;
        return shaped;
    };
    const auto ratio = [this] {
        return mLine->Boxes().front()->GetComponent<AspectRatioFitter>()->Ratio();
    };
    Start(mLine, row("-2"));
    const float own = ratio();
    End(mLine, Row("A001"));

    Start(mLine, row("-2"));
    mLine->Boxes().front()->SetBackground(Picture({300, 120}, {}));
    mLine->Boxes().front()->FitAspectRatio(true);
    ASSERT_EQ(ratio(), 2.5f);
    // If the box's own ratio were 2.5 as well, the last comparison could not tell a restored shape
    // from a leftover one.
    ASSERT_NE(own, 2.5f);
    End(mLine, Row("A001"));

    Start(mLine, row("-2"));
    EXPECT_EQ(ratio(), own) << "not the shape of the picture it showed before";
    EXPECT_EQ(PaddingOf(mLine->Boxes().front()), Padding{});
}

}  // namespace
}  // namespace quillmere::test
