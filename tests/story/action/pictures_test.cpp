// Illustrations and mini-cuts over the stage, played on their own.
#include <gmock/gmock.h>

#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "net/network_story.h"
#include "records/user/progress_data.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"
#include "standin/server/local_server.h"
#include "story/action/pictures/take_pictures.h"
#include "story/action/ui/game_ui_manager.h"
#include "story/commands/inserts/insert_lines.h"
#include "tests/support/screens/action_stage_test.h"

namespace quillmere::action {
namespace {

constexpr char kIllust[] = "illust_ballroom";
constexpr char kCut[] = "minicut_clock";
constexpr char kCollect[] = "usergame/illust_obtain_byname";

class PicturesTest : public test::ActionStageTest {
protected:
    using ActionStageTest::ActionStageTest;

    static Take_Minicut& Cuts() { return *Admin().GetAction<Take_Minicut>("MA_10"); }

    /// The labels on screen, by text.
    static std::map<std::string, engine::Ref<engine::Text>> Labels() {
        std::map<std::string, engine::Ref<engine::Text>> labels;
        for (const auto& text : engine::FindComponents<engine::Text>()) {
            const engine::Object& label = text->GetObject();
            // Pooled labels that are switched off are left out, and so is text outside the cut's
            // action. Labels with the same words would share one key, so the tests give each its
            // own.
            if (label.Name() == "Text" && label.IsActive() && label.IsWithin(Cuts().GetObject()))
                labels[text->GetText()] = text;
        }
        return labels;
    }

    /// Lists the illustration in the reader's album, owned or not.
    static void List(const std::string& name, const std::string& owned) {
        auto info = std::make_shared<records::UserIllustInfoData::IllustInfo>();
        info->id = name;
        info->is_obtain = owned;
        session::CacheDataManager::Instance().userData()->userIllustPopupInfoData.push_back(info);
    }
};

TEST_F(PicturesTest, LabelsAreAlignedColouredAndLaidOnTheCutOnScreen) {
    // A label's fields begin with its words and font size and end with its alignment and colour,
    // and [/] parts the labels. Alignment 0 is left, 1 is right and 2 is centre.
    Play("MA_10", {{"SA_20", kCut},
                   {"SA_44", "Left[,]30[,]10[,]20[,]0[,]FF0000[/]Mid[,]40[,]0[,]0[,]2[,]00FF00"}});
    ASSERT_TRUE(Cuts().Current());
    EXPECT_EQ(State().MinicutInfo, kCut);
    auto labels = Labels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels["Left"]->GetAlignment(), engine::Alignment::MiddleLeft);
    EXPECT_EQ(labels["Left"]->FontSize(), 30);
    EXPECT_EQ(labels["Mid"]->GetAlignment(), engine::Alignment::MiddleCenter);
    EXPECT_EQ(labels["Left"]->GetObject().Parent()->Name(), "minicut") << "they move with the cut";

    // Without a cut of its own, a line adds its labels to the one on screen, after clearing when
    // it asks to.
    Play("MA_10", {{"SA_44", "Right[,]30[,]0[,]0[,]1[,]FFFFFF"}});
    labels = Labels();
    EXPECT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels["Right"]->GetAlignment(), engine::Alignment::MiddleRight);
    // SA_29 with 1 clears the old labels first, so one is left, although it stands after the
    // labels in the line.
    Play("MA_10", {{"SA_44", "Only[,]30[,]0[,]0[,]2[,]FFFFFF"}, {"SA_29", "1"}});
    EXPECT_THAT(Labels(), testing::ElementsAre(testing::Key("Only")));

    End("MA_10");
    EXPECT_TRUE(Labels().empty());
    EXPECT_FALSE(Cuts().Current());
    EXPECT_EQ(State().MinicutInfo, "");
}

TEST_F(PicturesTest, AReusedLabelWithoutSizeOrColourTakesANewLabelsLook) {
    Play("MA_10", {{"SA_20", kCut}, {"SA_44", "Loud[,]44[,]0[,]0[,]2[,]FF0000"}});
    // The label is reused from the line before, which set 44 and red. Empty fields must put back
    // 28 and white, or the old look would show through.
    Play("MA_10", {{"SA_29", "1"}, {"SA_44", "Plain[,][,]0[,]0[,]2[,]"}});
    const auto labels = Labels();
    ASSERT_THAT(labels, testing::ElementsAre(testing::Key("Plain")));
    EXPECT_EQ(labels.at("Plain")->FontSize(), 28);
    EXPECT_EQ(labels.at("Plain")->GetColor(), engine::Color::White());
}

TEST_F(PicturesTest, APictureThatCannotBeMadeTakesTheLastOneOff) {
    Play("MA_4", {{"SA_15", std::string(kIllust) + "[,][,]false"}});
    ASSERT_TRUE(Shown("Take_Illust//Picture"));
    Play("MA_4", {{"SA_15", "illust_nowhere[,][,]false"}});
    EXPECT_FALSE(Shown("Take_Illust//Picture"));

    Play("MA_10", {{"SA_20", kCut}});
    // Held on to, so that the old cut can be checked after the action has let go of it: it must be
    // switched off too, not merely forgotten.
    const auto cut = Cuts().Current();
    ASSERT_TRUE(cut);
    Play("MA_10", {{"SA_20", "minicut_nowhere"}});
    EXPECT_FALSE(Cuts().Current());
    EXPECT_FALSE(cut->GetObject().IsActiveSelf());
}

TEST_F(PicturesTest, APictureMadeFromTheBundlesDrawsWithTheBuiltInShaders) {
    // A shader of a built-in name, but not the built-in one, as a bundle's material may bring.
    const auto stray = engine::Shader::Parse("//! name Sprites/Default\nuniform vec4 _Color;");
    const auto unknown = engine::Shader::Parse("//! name Nowhere/Else\nuniform vec4 _Color;");
    const auto original = session::AssetManager::Instance().getTemplate(kIllust);
    ASSERT_TRUE(original);
    const auto images = original->GetComponentsInChildren<engine::Image>(engine::Inactive::Include);
    ASSERT_GE(images.size(), 2u);
    // The materials are put on the template, before Play makes the picture from it. The copy lists
    // its images in the same order, so the indices match below.
    images[0]->SetMaterial(std::make_shared<engine::Material>(stray));
    images[1]->SetMaterial(std::make_shared<engine::Material>(unknown));

    Play("MA_4", {{"SA_15", std::string(kIllust) + "[,][,]false"}});
    const auto shown = Admin().GetAction("MA_4")->GetComponentsInChildren<engine::Image>(
        engine::Inactive::Include);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0]->GetMaterial()->GetShader(), engine::Shader::Default());
    // No built-in shader has this name, so the picture keeps the one it came with.
    EXPECT_EQ(shown[1]->GetMaterial()->GetShader(), unknown) << "kept, since none replaces it";
}

TEST_F(PicturesTest, AnIllustrationShowsNoNarrationOfItsOwnAndLaterLinesDo) {
    // Both sub-actions stand in one line: the picture wins and the words are not shown. The later
    // line, with words alone, writes over the picture that is still up.
    Play("MA_4",
         {{"SA_15", std::string(kIllust) + "[,][,]true"}, {"SA_8", "Not over it.[,]0[,]0"}});
    EXPECT_TRUE(Shown("Take_Illust//Picture"));
    EXPECT_FALSE(test::Says("Not over it."));
    // The state keeps the whole param and not just the name, so the picture can be put back as the
    // line asked for it.
    EXPECT_EQ(State().IllustInfo, std::string(kIllust) + "[,][,]true");
    Play("MA_4", {{"SA_8", "Over it.[,]0[,]0"}});
    EXPECT_TRUE(test::Says("Over it.") && Shown("Take_Illust//Picture"));
    End("MA_4");
    EXPECT_FALSE(Shown("Take_Illust//Picture"));
    EXPECT_EQ(State().IllustInfo, "");
}

TEST_F(PicturesTest, OnlyAnIllustrationListedAndNotOwnedIsCollected) {
    // Plays and ends the illustration, then leaves a second for a claim to go out. The count it
    // returns runs on across calls, so the second 0 also covers the first.
    const auto collect = [&](const std::string& flag) {
        Play("MA_4", {{"SA_15", std::string(kIllust) + "[,][,]" + flag}});
        End("MA_4");
        mDriver.RunFor(1);
        return mDriver.Server().RequestCount(kCollect);
    };
    EXPECT_EQ(collect("true"), 0) << "the title does not list it";
    List(kIllust, "Y");
    EXPECT_EQ(collect("true"), 0) << "owned already";
}

TEST_F(PicturesTest, AnIllustrationShownAgainClosesAsSlowlyAsTheFirstTime) {
    const std::string line = std::string(kIllust) + "[,][,]false";
    Play("MA_4", {{"SA_15", line}});
    // The next line has another key, so the picture has to close. Run returns the seconds that
    // this took.
    const float first = Run(Admin().GetAction("MA_4")->EndAction(Line("MA_7", {})));
    EXPECT_GE(first, 0.4f) << "the closing animation plays";
    // The second closing is watched while it runs. At 0.3 seconds it must still be going, as the
    // first took at least 0.4; a closing animation left at its end would let the task finish at
    // once.
    Play("MA_4", {{"SA_15", line}});
    const engine::TaskHandle closing =
        Admin().StartTask(Admin().GetAction("MA_4")->EndAction(Line("MA_7", {})));
    mDriver.RunFor(0.3f);
    EXPECT_TRUE(closing) << "it waits for the closing again";
    mDriver.RunFor(1);
    EXPECT_FALSE(closing || Shown("Take_Illust//Picture"));
}

TEST_F(PicturesTest, AnIllustrationCollectedAfterTheStoryWasLeftLeavesTheHomeAlone) {
    const std::string listed = "illust_night_off";
    // Listed and not owned, so this time a claim is made.
    List(listed, "N");
    // The claim gets no answer in time, so it is still open when the story is left and settles
    // over the dress room.
    mDriver.AddFault(kCollect, "timeout");
    Play("MA_4", {{"SA_15", listed + "[,][,]true"}});
    Admin().LeaveChapter();
    test::AwaitScene(mDriver, "Scene_DressRoom");
    mDriver.RunFor(10);
    // Shows that a claim was really made; without one, the check below would pass for nothing.
    EXPECT_GE(mDriver.Server().RequestCount(kCollect), 1);
    // Looks for the component and does not go through Instance(), so the check itself cannot bring
    // a game screen into being.
    EXPECT_FALSE(engine::FindComponent<GameUIManager>()) << "no game screen is made for the toast";
}

/// A server that lets a chapter end at any line, as the developer's does.
class PicturesOnADevelopmentServer : public PicturesTest {
protected:
    PicturesOnADevelopmentServer() : PicturesTest(test::DevelopmentOptions()) {}
};

TEST_F(PicturesOnADevelopmentServer, AClaimThatLostItsFirstAttemptIsTakenBeforeTheChapterEnds) {
    const std::string listed = "illust_night_off";
    List(listed, "N");
    // The first claim is lost on its way, which makes the client wait and send it again.
    mDriver.AddFault(kCollect, "drop");
    Play("MA_4", {{"SA_15", listed + "[,][,]true"}});
    // The end is asked for while the claim waits to be sent again.
    const auto ended =
        net::NetworkStory::Instance().Chapter_End(Enums::ChapterEndType::CHAPTER_END, std::nullopt);
    mDriver.RunFor(0.5f);
    // The order matters: the chapter's end is held back while a claim is open, so that the server
    // hears of the illustration first.
    EXPECT_EQ(mDriver.Server().RequestCount("usergame/chapter_end"), 0) << "the end waits";
    mDriver.RunFor(10);
    // Two claims, the lost one and the one sent again, but a single chapter end.
    EXPECT_EQ(mDriver.Server().RequestCount(kCollect), 2);
    EXPECT_EQ(mDriver.Server().RequestCount("usergame/chapter_end"), 1);
    ASSERT_TRUE(ended.IsReady());
    EXPECT_TRUE(ended.Get());

    // After the claim, the entry that was listed with "N" must read "Y" in the cached album.
    const auto& album = session::CacheDataManager::Instance().userData()->userIllustPopupInfoData;
    const auto kept =
        std::ranges::find_if(album, [&](const auto& info) { return info->id == listed; });
    ASSERT_NE(kept, album.end());
    EXPECT_EQ((*kept)->is_obtain, "Y");
    // The cache alone could be right by mistake, so the server is asked as well.
    const auto owned = net::NetworkManager::Instance().UserIllustData(
        session::CacheDataManager::Instance().seqTitle, listed);
    mDriver.RunFor(1);
    ASSERT_TRUE(owned.IsReady());
    EXPECT_TRUE(owned.Get()) << "the server has it: " << engine::EnumName(owned.Get().status);
}

TEST_F(PicturesTest, ASkipKeepsThePictureThatItPassedAndAResumeShowsItAgain) {
    Admin().IsSkiping = true;
    const auto line = Line("MA_4", {{"SA_15", std::string(kIllust) + "[,][,]false"}});
    // Nothing is played on a skip; the line is only noted in the state for a later resume.
    Admin().GetAction("MA_4")->SkipStartAction(line);
    Admin().GetAction("MA_10")->SkipStartAction(Line("MA_10", {{"SA_20", kCut}}));
    EXPECT_EQ(State().MinicutInfo, kCut);
    // Outside a skip, ending MA_4 empties IllustInfo. During one the picture must stay noted, or a
    // resume would not know what to show.
    End("MA_4");
    EXPECT_EQ(State().IllustInfo, std::string(kIllust) + "[,][,]false");
    Admin().IsSkiping = false;

    // Copied after the skip, so it holds both the illustration and the cut.
    const Data_Game saved = State();
    // The line has the picture's key but only words in it, so the picture comes from the saved
    // state.
    Run(Admin().GetAction("MA_4")->Restore(saved, Line("MA_4", {{"SA_8", "On.[,]0[,]0"}})));
    EXPECT_TRUE(Shown("Take_Illust//Picture"));
    // The cut is saved as well, but this line has the key MA_1 and not MA_10, so the cut stays
    // away.
    Run(Admin().GetAction("MA_10")->Restore(saved, Line("MA_1", {})));
    EXPECT_FALSE(Cuts().Current()) << "only under a line of its own key";
}

}  // namespace
}  // namespace quillmere::action
