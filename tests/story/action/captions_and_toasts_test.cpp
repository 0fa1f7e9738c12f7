// Speech bubbles, full-screen texts and toasts, played on their own.
#include <gmock/gmock.h>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout_element.h"
#include "engine/gfx/material.h"
#include "story/action/narration/narrations.h"
#include "story/action/texts/screen_texts.h"
#include "story/action/toast/toasts.h"
#include "story/action/ui/game_ui_manager.h"
#include "tests/support/screens/action_stage_test.h"
#include "ui/text/text_ex.h"

namespace quillmere::action {
namespace {

using testing::ElementsAre;

class CaptionsAndToastsTest : public test::ActionStageTest {
protected:
    static SpeechBubble& Bubble() { return *Admin().GetAction<SpeechBubble>("SA_9"); }
    // Starts the bubble action directly, so no other action of the line runs, and gives the time
    // it took.
    float Say(const std::string& bubble) {
        return Run(Bubble().StartAction(Line("MA_1", {{"SA_9", bubble}})));
    }
};

TEST_F(CaptionsAndToastsTest, ABlurredNarrationFadesOnlyItsTextBetweenLines) {
    engine::Object& blurred = Admin().GetAction("MA_5")->GetObject();
    // Reads the material anew at each call, since the value changes as the narration opens and
    // ends.
    const auto blur = [&] {
        return blurred.FindDeep("Blur")->GetComponent<engine::Image>()->GetMaterial()->GetFloat(
            "_BlurScale");
    };
    const auto text = blurred.FindDeep("Text")->GetComponent<ui::TextEx>();
    const auto veil = blurred.GetComponent<engine::CanvasGroup>();
    EXPECT_GE(Play("MA_5", {{"SA_14", "First.[,]1"}}), 0.45f);
    EXPECT_EQ(veil->Alpha(), 1);
    EXPECT_FLOAT_EQ(blur(), 3);

    // The second line swaps the text in about half a second: the blur is still 3, and the passage
    // is back at full alpha at the end.
    EXPECT_NEAR(Play("MA_5", {{"SA_14", "Second.[,]0"}}), 0.5f, 0.1f) << "out and in again";
    EXPECT_EQ(text->GetText(), "Second.");
    EXPECT_FLOAT_EQ(blur(), 3);
    EXPECT_EQ(blurred.FindDeep("Passage")->GetComponent<engine::CanvasGroup>()->Alpha(), 1);

    End("MA_5");
    EXPECT_EQ(veil->Alpha(), 0);
    EXPECT_FLOAT_EQ(blur(), 0);
    EXPECT_EQ(text->GetText(), "");
}

TEST_F(CaptionsAndToastsTest, TheSystemNarrationOpensOnceAndEndsOnABlank) {
    auto& system = *Admin().GetAction<Narration_System>("MA_3");
    const auto text = system.GetObject().FindDeep("Text")->GetComponent<ui::TextEx>();
    // Kept to compare with the second line, which must be quicker because the narration is still
    // open.
    const float opening = Play("MA_3", {{"SA_25", "One."}});
    EXPECT_TRUE(system.IsOn());
    EXPECT_LT(Play("MA_3", {{"SA_25", "Two."}}), opening) << "no opening clip the second time";
    EXPECT_EQ(text->GetText(), "Two.");

    End("MA_3");
    EXPECT_FALSE(system.IsOn());
    EXPECT_EQ(text->GetText(), " ") << "keeps the height of a line";
    EXPECT_LT(Run(system.EndAction(Line("MA_7", {}))), 0.1f) << "nothing to close";
}

TEST_F(CaptionsAndToastsTest, ABubbleStaysInBoundsAndIsKeptForTheSameShape) {
    // The last two fields are the offset. 80 and -1000 are pulled back to the bounds 50 and -400;
    // an x that is no number drops the whole offset, though the 100 beside it is valid; -20 and
    // 120 are kept.
    const std::vector<std::pair<std::string, engine::Vec2>> offsets{
        {"Hey[,]30[,]0[,]80[,]-1000", {50, -400}},
        {"Hey[,]30[,]0[,]x[,]100", {0, 0}},
        {"Hey[,]30[,]0[,]-20[,]120", {-20, 120}},
    };
    for (const auto& [bubble, place] : offsets) {
        Say(bubble);
        EXPECT_EQ(Bubble().Current()->GetTransform().LocalPosition(), place) << bubble;
    }

    const auto round = Bubble().Current();
    // CheckEnd is given the coming bubble, whose third field is the shape. 0 again keeps this
    // bubble active; 2 puts it away and leaves the action unused.
    Run(Bubble().CheckEnd(Line("MA_1", {}), "Again[,]30[,]0[,]0[,]0"));
    EXPECT_TRUE(round->IsActiveSelf()) << "the same shape is only filled again";
    Run(Bubble().CheckEnd(Line("MA_1", {}), "Again[,]30[,]2[,]0[,]0"));
    EXPECT_FALSE(round->IsActiveSelf());
    EXPECT_FALSE(Bubble().mInUse());
}

TEST_F(CaptionsAndToastsTest, ABubbleWithARatioLetsTheLongerSideOfItsTextDriveTheOther) {
    Say("Hey[,]30[,]0[,]0[,]0");
    SpeechBubble_Obj& round = *Bubble().Current();
    // The bubble gets its fitter by hand here, and SetObject then has to choose the mode for each
    // text. Both texts go through the same bubble, so the second must replace the first choice.
    round.mLayoutRoot = &round.GetObject();
    round.mAspectRatioFitter = round.GetObject().AddComponent<engine::AspectRatioFitter>();
    round.mAspectRatioFitter->SetRatio(3);
    const std::pair<std::string, engine::AspectMode> cases[] = {
        {"Hey", engine::AspectMode::WidthControlsHeight},
        {"Hey, you there, with the lantern and the long coat, wait for me at the gate!",
         engine::AspectMode::HeightControlsWidth},
    };
    for (const auto& [text, mode] : cases) {
        round.SetObject(text, 0, 0, 30);
        EXPECT_EQ(round.mAspectRatioFitter->Mode(), mode) << text;
        EXPECT_TRUE(round.mAspectRatioFitter->IsEnabled());
    }
}

TEST_F(CaptionsAndToastsTest, ParagraphsAddUpUntilALineReplacesThem) {
    const auto screen = Admin().GetAction<ScreenText>("MA_9");
    // No End comes between the lines, so the paragraphs gather on one screen.
    for (const char* text : {"One", "Two", "Three"}) {
        Play("MA_9", {{"SA_10", std::string(text) + "[,]FBF6EE[,]1[,]0[,]0[,]1"}});
    }
    EXPECT_EQ(screen->ShownParagraphs(), 3);
    Play("MA_9", {{"SA_10", "Four[,]FBF6EE[,]0[,]1[,]1[,]0"}});
    EXPECT_EQ(screen->ShownParagraphs(), 1);
    EXPECT_TRUE(test::Says("Four") && !test::Says("One"));
    End("MA_9");
    EXPECT_EQ(screen->ShownParagraphs(), 0);
}

TEST_F(CaptionsAndToastsTest, IconToastsStackDownwardsAndReturnToThePool) {
    Toast_IconController& toasts = *GameUIManager::Instance().mToastIconCtrl;
    for (int i = 0; i < 3; ++i) toasts.AddToast(TOAST_ICON_TYPE::COSTUME, "Coat");
    EXPECT_THAT(toasts.Slots(), ElementsAre(0, 1, 2));
    mDriver.Step();
    EXPECT_TRUE(test::Says("{TI_COSTUME}"));
    const auto cards = toasts.GetComponentsInChildren<Toast_IconObj>();
    // The last card belongs to slot 2, the lowest of the three places.
    EXPECT_EQ(cards.back()->GetTransform().AnchoredPosition(), engine::Vec2(195, -370));

    // Four seconds outlast the toasts. Cards back in the pool are inactive, so the count below
    // includes inactive objects: 3 cards and the template make 4, and a newly made card would make
    // 5.
    mDriver.RunFor(4);
    EXPECT_TRUE(toasts.Slots().empty());
    toasts.AddToast(TOAST_ICON_TYPE::ILLUST, "Dawn");
    EXPECT_THAT(toasts.Slots(), ElementsAre(0));
    EXPECT_EQ(toasts.GetComponentsInChildren<Toast_IconObj>(engine::Inactive::Include).size(),
              cards.size() + 1)
        << "the template, and the three cards made before";
}

TEST_F(CaptionsAndToastsTest, ACardTakenAgainForAKindWithoutAnIconShowsNoneOfTheLastCards) {
    Toast_IconController& toasts = *GameUIManager::Instance().mToastIconCtrl;
    // An icon counts as shown only if it is enabled and has a sprite, so either way of hiding it
    // will do.
    const auto shows = [](const engine::Image& icon) {
        return icon.IsEnabled() && icon.GetSprite();
    };
    toasts.AddToast(TOAST_ICON_TYPE::COSTUME, "Coat");
    mDriver.Step();
    const auto card = toasts.GetComponentsInChildren<Toast_IconObj>().front();
    const auto icon = card->GetObject().FindDeep("Icon")->GetComponent<engine::Image>();
    // The icon must be there first; otherwise its absence at the end would prove nothing.
    ASSERT_TRUE(shows(*icon));

    mDriver.RunFor(4);
    toasts.AddToast(TOAST_ICON_TYPE::NONE, "Nothing");
    mDriver.Step();
    // The icon was looked up on this very card, so with another card the last check would mean
    // nothing.
    ASSERT_EQ(toasts.GetComponentsInChildren<Toast_IconObj>().front(), card) << "from the pool";
    EXPECT_FALSE(shows(*icon)) << "the template's card has no icon of its own";
}

TEST_F(CaptionsAndToastsTest, APlainToastLetsTheStoryGoOnAndAWaitingOneHoldsIt) {
    Admin().mContinueNext = false;
    EXPECT_LT(Play("MA_11", {{"SA_16", "Noted."}}), 0.5f);
    // Reads the flag and clears it at once, so the check after the waiting toast sees only what
    // that toast did.
    EXPECT_TRUE(std::exchange(Admin().mContinueNext, false));
    // The second field, TRUE, makes the line hold the story for at least 2.5 seconds instead of
    // under 0.5, and the toast stays on screen until End.
    EXPECT_GE(Play("MA_11", {{"SA_16", "Wait for it.[,]TRUE"}}), 2.5f);
    EXPECT_FALSE(Admin().mContinueNext);
    EXPECT_TRUE(test::Says("Wait for it."));
    End("MA_11");
    mDriver.RunFor(1);
    EXPECT_FALSE(test::Says("Wait for it."));
}

}  // namespace
}  // namespace quillmere::action
