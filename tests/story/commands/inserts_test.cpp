/*
 * Covers what a story row can insert over the scene: minicuts, prefab animations and the title
 * cover. Each line makes its object on Start and hands it out through Current or Cover, and End
 * receives the row that follows. The code of that row decides whether the insert stays: the same
 * code keeps it, and another code closes it. The frame counts returned by Start and End show
 * whether the row waited for the insert to play.
 */
#include "engine/anim/animator.h"
#include "engine/canvas/image.h"
#include "engine/text/text.h"
#include "session/delivery/asset_manager.h"
#include "story/classic/stage/background_panel.h"
#include "story/commands/inserts/insert_lines.h"
#include "tests/story/commands/command_test.h"
#include "ui/text/text_ex.h"

namespace quillmere::test {
namespace {

using namespace engine;
using namespace commands;

class Inserts : public CommandTest {
protected:
    // The trigger names the animation to play and is used by the A021 rows; minicuts leave it
    // empty with -2.
    static classic::ScriptRow Named(std::string code, std::string name,
                                    std::string trigger = "-2") {
        auto row = Row(std::move(code));
        row->String_1 = std::move(name);
        row->String_2 = std::move(trigger);
        return row;
    }
};

TEST_F(Inserts, AMinicutPlaysOnEachRowAndEndsOnlyAfterTheLast) {
    const auto line = CommandOf<MinicutLine>(Kind::MinicutLine);
    for (int row = 0; row < 3; ++row) {
        EXPECT_GT(Start(line, Named("A016", "Minicut_Bottle")), 20)
            << "it plays again on row " << row;
        const Ref<Minicut> shown = line->Current();
        if (row < 2) {
            // The next row has the same code, so the minicut stays as it is and the following
            // Start plays it again.
            End(line, Named("A016", "Minicut_Bottle"));
            EXPECT_EQ(line->Current(), shown);
        } else {
            // Only a row of another code lets the minicut play its ending, which takes more than
            // 10 frames, and then hides it.
            EXPECT_GT(End(line, Row("A001")), 10) << "it plays out";
            EXPECT_FALSE(shown->IsActive());
        }
    }
    // Three rows still leave a single child, so the minicut was made once and used again.
    EXPECT_EQ(line->GetObject().ChildCount(), 1);
    EXPECT_LE(Start(line, Named("A016", "Minicut_Nowhere")), 1);
}

TEST_F(Inserts, AMinicutIsLetteredInTheFaceThatTheBundlesCallNotoSansR) {
    const auto named = session::AssetManager::Instance().getObject<Font>("NotoSansR");
    ASSERT_TRUE(named) << "the classic bundle names the face";
    // Compares the fonts themselves and not the pointers: the bundle's name must lead to the same
    // face as "sans".
    EXPECT_EQ(*named, Font::Named("sans"));
    const auto line = CommandOf<MinicutLine>(Kind::MinicutLine);
    Start(line, Named("A016", "Minicut_Bottle"));
    const auto texts = line->Current()->GetComponentsInChildren<Text>();
    // Guards the loop below, which would pass without checking anything if the minicut had no
    // text.
    ASSERT_FALSE(texts.empty());
    for (const auto& text : texts) EXPECT_EQ(text->GetFont(), *named);
}

TEST_F(Inserts, AnotherAnimationInsertTakesThePlaceOfTheOneShown) {
    const auto line = CommandOf<PrefabAnimationControllerLine>(Kind::PrefabAnimationControllerLine);
    // Cleared beforehand, so that the true found after Start can only have been set since then.
    classic::Scene_Story::mAutoClick = false;
    auto tide = Named("A021", "Anim_TideTurn", "Turn");
    tide->BgIdx = "7";
    Start(line, tide);
    EXPECT_TRUE(*classic::Scene_Story::mAutoClick);
    EXPECT_EQ(*classic::BackgroundPanel::sCurrentBgIdx, "7") << "the animation changed the place";
    const Ref<PrefabAnimationControllerObj> first = line->Current();

    // Ending towards another insert leaves the old one on screen. It is hidden when the new one
    // starts, so there is no gap between the two.
    End(line, Named("A021", "Anim_Lamplight", "Glow"));
    EXPECT_TRUE(first->IsActive());
    Start(line, Named("A021", "Anim_Lamplight", "Glow"));
    EXPECT_FALSE(first->IsActive());
    EXPECT_NE(line->Current(), first);
    // A row of another code leaves no insert at all, so Current is empty.
    End(line, Row("A001"));
    EXPECT_FALSE(line->Current());
}

TEST_F(Inserts, AMadeMinicutOrAnimationInsertDrawsWithTheBuiltInShaders) {
    // Both templates are given stray shaders before their line starts, as the objects made from
    // them would otherwise keep those materials.
    StrayShaders("Minicut_Bottle");
    const auto minicut = CommandOf<MinicutLine>(Kind::MinicutLine);
    Start(minicut, Named("A016", "Minicut_Bottle"));
    ASSERT_TRUE(minicut->Current());
    ExpectBuiltInShaders(minicut->Current()->GetComponentsInChildren<Image>(Inactive::Include));

    StrayShaders("Anim_TideTurn");
    const auto insert =
        CommandOf<PrefabAnimationControllerLine>(Kind::PrefabAnimationControllerLine);
    Start(insert, Named("A021", "Anim_TideTurn", "Turn"));
    ASSERT_TRUE(insert->Current());
    ExpectBuiltInShaders(insert->Current()->GetComponentsInChildren<Image>(Inactive::Include));
}

class Cover : public CommandTest {
protected:
    // The story whose cover is tested; the base fixture enters it by this number.
    static constexpr int kLowTideLetters = 2;
    Cover() : CommandTest(kLowTideLetters) {}
};

TEST_F(Cover, TwoColoursSeparatedByAPercentSignMakeAGradation) {
    const auto line = CommandOf<CoverLine>(Kind::CoverLine);
    auto row = Row("D001");
    row->String_1 = "Low Tide Letters";
    row->String_2 = "Six bottles";
    // The percent sign parts the two colours, and the row writes them without the leading # that
    // the expected values below are parsed with.
    row->String_3 = "FBF6EE%9EE3DD";
    row->String_4 = "F2C14E";
    Start(line, row);
    const auto& title = *line->Cover()->mTitleText;
    const auto& subtitle = *line->Cover()->mSubTitleText;
    EXPECT_TRUE(title.UseGradation());
    const Color paper = *Color::Parse("#FBF6EE");
    const Color sea = *Color::Parse("#9EE3DD");
    // The first colour fills the first two of the four entries and the second the last two. The
    // cast is there because the getter is called on a title held as const.
    EXPECT_EQ(const_cast<ui::TextEx&>(title).GradationColors(),
              (std::vector{paper, paper, sea, sea}));
    // A single colour turns the gradation off and becomes the plain colour of the text.
    EXPECT_FALSE(subtitle.UseGradation());
    EXPECT_EQ(subtitle.GetColor(), *Color::Parse("#F2C14E"));
    EXPECT_EQ(title.GetText(), "Low Tide Letters");
    End(line, Row("A001"));
    EXPECT_TRUE(line->mOffGo);
}

TEST_F(Cover, TheMadeCoverDrawsWithTheBuiltInShaders) {
    StrayShaders("title2_logo_obj");
    const auto line = CommandOf<CoverLine>(Kind::CoverLine);
    auto row = Row("D001");
    row->String_3 = row->String_4 = "FBF6EE";
    Start(line, row);
    // Stops here if no cover was made, since the next line reaches through it.
    ASSERT_TRUE(line->Cover());
    ExpectBuiltInShaders(line->Cover()->GetComponentsInChildren<Image>(Inactive::Include));
}

}  // namespace
}  // namespace quillmere::test
