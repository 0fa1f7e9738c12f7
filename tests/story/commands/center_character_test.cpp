/*
 * Plays A010 rows through the centre-character command in a running chapter and checks which
 * character stays, how far the background and the figure are zoomed, and which material the figure
 * wears. A row is started, then ended with the row that follows it, because the command decides
 * from that next row whether its character stays or leaves.
 */
#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/gfx/texture.h"
#include "story/classic/stage/character.h"
#include "story/commands/inserts/center_character_line.h"
#include "tests/story/commands/command_test.h"

namespace quillmere::test {
namespace {

using namespace engine;
using namespace commands;

class CenterCharacter : public CommandTest {
protected:
    // The two kinds of empty cell differ: a zoom of -2 brings the scales back to 1, while a
    // material of "-2" keeps the one in use.
    static classic::ScriptRow Centre(int character, int zoom = -2, std::string material = "-2") {
        auto row = Row("A010");
        row->Int_1 = character;
        row->Int_2 = zoom;
        row->String_8 = std::move(material);
        return row;
    }
    float BackgroundScale() const {
        return Scene().mBackgroundPanel->GetTransform().LocalScale().x;
    }
    float FigureScale() const { return mLine->Figure()->GetTransform().LocalScale().x; }
    std::string MaterialName() const { return mLine->Figure()->material()->Name(); }

    Ref<CenterCharacterLine> mLine = CommandOf<CenterCharacterLine>(Kind::CenterCharacterLine);
};

TEST_F(CenterCharacter, TheSameCharacterStaysAndOnlyTheZoomChanges) {
    Start(mLine, Centre(2, 1));
    mDriver.RunFor(1);
    EXPECT_FLOAT_EQ(BackgroundScale(), 1.15f);
    EXPECT_FLOAT_EQ(FigureScale(), 1.3f);
    EXPECT_FLOAT_EQ(mLine->BlurScale(), CenterCharacterLine::kBlurScaled);

    End(mLine, Centre(2));
    const int frames = Start(mLine, Centre(2));
    EXPECT_LT(frames, 20) << "no entrance for the one on screen";
    mDriver.RunFor(1);
    EXPECT_FLOAT_EQ(BackgroundScale(), 1);
    EXPECT_FLOAT_EQ(FigureScale(), 1);
    EXPECT_FLOAT_EQ(mLine->BlurScale(), CenterCharacterLine::kBlurNonScaled);
    EXPECT_EQ(mLine->CurrentCharacter(), 2);
}

TEST_F(CenterCharacter, TheFigureIsComposedWholeSoItsZoomShowsNoCutEdge) {
    // Low enough that its feet are off the screen before the zoom lifts them in.
    mLine->Figure()->GetTransform().SetAnchoredPosition({0, -600});
    // Taken before the row starts, while part of the figure hangs below the screen. The composed
    // picture has to be over 100 taller, which one cut at the edge would not be.
    const float onScreen = mLine->Figure()->drawRect().height;
    Start(mLine, Centre(2, 1));
    const auto picture = mLine->Figure()->finalImage()->GetTexture();
    ASSERT_TRUE(picture);
    EXPECT_GT(picture->Height(), onScreen + 100) << "not cut at the screen's lower edge";
}

TEST_F(CenterCharacter, AnotherCharacterSendsTheFirstOff) {
    Start(mLine, Centre(2, 1));
    // The next row names 3 instead of 2, so the end call alone clears the current character,
    // before row 3 is started.
    End(mLine, Centre(3));
    EXPECT_EQ(mLine->CurrentCharacter(), CenterCharacterLine::kNone);
    EXPECT_TRUE(mLine->mOffGo);
    EXPECT_FLOAT_EQ(mLine->BlurScale(), 0);
    Start(mLine, Centre(3));
    EXPECT_EQ(mLine->CurrentCharacter(), 3);
}

TEST_F(CenterCharacter, NoOneIsShownForCharacterZero) {
    EXPECT_LE(Start(mLine, Centre(0)), 2);
    End(mLine, Row("A001"));
    EXPECT_FALSE(mLine->mOffGo);
    EXPECT_EQ(mLine->CurrentCharacter(), CenterCharacterLine::kNone);
}

TEST_F(CenterCharacter, TheMaterialCellIsReadForTheWholeCharacterNumber) {
    const auto usual = mLine->Figure()->material();
    // An entry is a character number, a comma and a material number, with "/" between entries.
    // "11, 1" is for character 11, so character 1 keeps its material although the text contains a
    // 1. In "3,0/1, 1" the second entry gives character 1 material 1.
    Start(mLine, Centre(1, -2, "11, 1"));
    EXPECT_EQ(mLine->Figure()->material(), usual);
    End(mLine, Row("A001"));
    Start(mLine, Centre(1, -2, "3,0/1, 1"));
    // Stops the test on a null material, which MaterialName would dereference.
    ASSERT_TRUE(mLine->Figure()->material());
    EXPECT_NE(MaterialName().find("Holographic"), std::string::npos);

    // The same character again: a cell that chooses nothing keeps the material, and a choice
    // of no known material goes back to the default.
    End(mLine, Centre(1));
    Start(mLine, Centre(1, -2, "-2"));
    EXPECT_NE(MaterialName().find("Holographic"), std::string::npos);
    End(mLine, Centre(1));
    Start(mLine, Centre(1, -2, "1, 9"));
    ASSERT_TRUE(mLine->Figure()->material());
    EXPECT_NE(MaterialName().find("Default"), std::string::npos) << MaterialName();
}

}  // namespace
}  // namespace quillmere::test
