/*
 * Checks how SpeechControlManager takes lines from the session store and shows them in a figure's
 * PreCharSpeech bubble, and where an open bubble stands on the stage. SpeechTest stores the lines,
 * builds a figure and starts the series through SpeechSetting; its tests then watch the bubble
 * over time or tap it. BubblePlaceTest needs no lines: it places a bubble, opens its box and
 * measures the result. Which line is drawn first is left to chance, so the expectations must hold
 * for every draw.
 */
#include "titlehome/speech/speech_control_manager.h"

#include "records/content/character_data.h"
#include "session/store.h"
#include "support/engine/world_test.h"

namespace quillmere::titlehome {
namespace {

using records::CharacterSpeechData;

constexpr int kWren = 1;

// A line that shows for 1 s, pauses for 1 s and can be tapped away after 0.5 s. With random off it
// is never drawn by itself and can only come as another line's follow-up, through link. The
// trigger value 0 is the one that Start passes to SpeechSetting.
std::shared_ptr<CharacterSpeechData> Line(std::int64_t tid, std::string text, int link = 0,
                                          bool random = true) {
    auto line = std::make_shared<CharacterSpeechData>();
    line->tid = tid;
    line->seq_character = kWren;
    line->speech_type = static_cast<int>(Enums::SpeechType::Single);
    line->speech_random_yn = random ? "Y" : "N";
    line->skip_delaytime_ms = 500;
    line->view_time_ms = 1000;
    line->next_delaytime_ms = 1000;
    line->link_speech = static_cast<int>(link);
    line->trigger_value_list = {0};
    line->speech = {std::move(text)};
    return line;
}

class SpeechTest : public test::WorldTest {
protected:
    // The lines must be in the store before SpeechSetting starts the series. The manager gets only
    // the figure; the bubble sits deeper inside it.
    void Start(std::vector<std::shared_ptr<CharacterSpeechData>> lines) {
        session::Store().SetSpeechData(std::move(lines));
        mRoot = Build(R"(<Object>
          <SpeechControlManager/>
          <Object name="Figure">
            <Object name="Skeleton">
              <Object name="Speech">
                <PreCharSpeech TextBox="@Box" Text_mes="@Box/Text"/>
                <Object name="Box" active="false"><Object name="Text"><Text/></Object></Object>
              </Object>
            </Object>
          </Object>
        </Object>)");
        mSpeech = mRoot->GetComponent<SpeechControlManager>();
        mBubble = mRoot->Find("Figure/Skeleton/Speech")->GetComponent<PreCharSpeech>();
        mSpeech->SpeechSetting(mRoot->Find("Figure"), kWren, 0, Enums::SpeechType::Single);
    }

    /// The texts that the bubble shows, in order, over that much time.
    std::vector<std::string> Shown(float seconds) {
        std::vector<std::string> shown;
        std::int64_t last = mBubble->tid();
        // Samples the bubble every 0.05 s, far below the 1 s that a line stays up, so no line
        // slips between two samples. A line is noted when the tid changes, which counts it once
        // however long it shows.
        for (float t = 0; t < seconds; t += 0.05f) {
            RunFor(0.05f);
            if (mBubble->tid() != last && mBubble->showing()) {
                last = mBubble->tid();
                shown.push_back(mBubble->text());
            }
        }
        return shown;
    }

    engine::Ref<engine::Object> mRoot;
    engine::Ref<SpeechControlManager> mSpeech;
    engine::Ref<PreCharSpeech> mBubble;
};

// The first line drawn is not shown, only its pause of 1 s is waited out, so at 0.9 s the bubble
// is still closed. A line and its pause take about 2 s, which leaves ample room for four lines in
// 20 s.
TEST_F(SpeechTest, TheFirstDrawIsHeldBackAndNoLineComesTwiceInARow) {
    Start({Line(1, "A"), Line(2, "B")});
    EXPECT_FALSE(mSpeech->speaking());
    RunFor(0.9f);
    EXPECT_FALSE(mBubble->showing()) << "the queued line's pause comes first";

    const auto shown = Shown(20);
    ASSERT_GE(shown.size(), 4u);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]);
}

TEST_F(SpeechTest, ASingleLineEndsItsTurnsInsteadOfDrawingForever) {
    Start({Line(1, "A")});
    EXPECT_TRUE(Shown(12).empty());
    EXPECT_FALSE(mSpeech->speaking());
    EXPECT_EQ(mSpeech->lastTid(), 1);
}

// No line has the id 99. If "asks" is drawn first it is held back and "goes on" must follow; if it
// is drawn second it shows, its link leads nowhere, and "goes on" must come after the pause.
TEST_F(SpeechTest, AMissingFollowUpLeavesTheSeriesGoingAfterThePause) {
    // Whichever line is drawn first, the series must reach the other one.
    Start({Line(1, "asks", 99), Line(2, "goes on")});
    const auto shown = Shown(12);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(std::ranges::find(shown, "goes on"), shown.end());
}

TEST_F(SpeechTest, AFollowUpAnswersInItsSpeakersBubble) {
    Start({Line(1, "Did you hear that?", 3), Line(3, "Just the wind.", 0, false)});
    const auto shown = Shown(6);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "Just the wind.") << "the held-back line's answer shows first";
}

TEST_F(SpeechTest, ATapMovesOnAtOnceButNotTwiceWithinTheDelay) {
    Start({Line(1, "A"), Line(2, "B"), Line(3, "C")});
    ASSERT_TRUE(RunUntil([&] { return mBubble->showing(); }));
    const std::int64_t first = mBubble->tid();
    mBubble->OnClick();
    const std::int64_t second = mBubble->tid();
    EXPECT_NE(second, first);
    mBubble->OnClick();
    EXPECT_EQ(mBubble->tid(), second);
    // 0.6 s is past the 0.5 s tap delay but short of the 1 s view time, so the change that follows
    // comes from the tap and not from the line running out.
    RunFor(0.6f);
    mBubble->OnClick();
    EXPECT_NE(mBubble->tid(), second);
}

class BubblePlaceTest : public test::WorldTest {
protected:
    /// Where the open box of a bubble 380 units wide starts on the stage, when the figure
    /// carries the bubble's middle to `middle`.
    float OpenBoxLeft(float middle) { return OpenBox(middle, 0).x; }

    /// The open box's place on the stage, for a bubble whose foot stands `belowTop` under the top
    /// of the stage, or in the stage's middle when that is 0.
    engine::Rect OpenBox(float middle, float belowTop) {
        // Each measurement builds its own stage, so the former one is removed first.
        if (mRoot) mRoot->Destroy();
        const auto root = mRoot = Build(R"(<Object anchor="stretch"><Canvas/>
          <Object name="Speech" anchor="left" pivot="0.5,0.5" size="380,10">
            <PreCharSpeech TextBox="@Box"/>
            <Object name="Box" anchor="bottom" pivot="0.5,0" size="380,120" active="false"/>
          </Object>
        </Object>)");
        engine::Transform& place = root->Find("Speech")->GetTransform();
        if (belowTop > 0) {
            // Positions count upward from the anchor, so a distance below the top needs an anchor
            // on the top edge and a negative value.
            place.SetAnchors(engine::Vec2(0, 1), engine::Vec2(0, 1));
            place.SetAnchoredPosition(engine::Vec2(middle, -belowTop));
        } else {
            place.SetAnchoredPosition(engine::Vec2(middle, 0));
        }
        // The box is opened only once the bubble is in place, and a short run lets the bubble
        // adjust it before it is measured.
        root->Find("Speech/Box")->SetActive(true);
        RunFor(0.05f);
        const engine::Affine toCanvas = root->GetTransform().WorldToLocal();
        const engine::Rect box = root->Find("Speech/Box")->GetTransform().WorldBounds();
        const engine::Rect stage = root->GetTransform().GetRect();
        mStageWidth = stage.width;
        const engine::Rect onStage = toCanvas.Bounds(box);
        // Turns canvas coordinates, whose origin need not be a corner and whose y grows upward,
        // into distances from the stage's left and top edges.
        return {onStage.x - stage.x, stage.Max().y - onStage.Max().y, onStage.width,
                onStage.height};
    }

    engine::Ref<engine::Object> mRoot;
    float mStageWidth = 0;
};

TEST_F(BubblePlaceTest, AnOpenBubbleKeepsClearOfTheMenuAndTheEdgeButGoesWithAPageThatLeaves) {
    struct Case {
        float middle;
        float left;
        const char* what;
    };
    // Called only for its side effect: it sets mStageWidth, which the cases below are computed
    // from.
    OpenBoxLeft(0);
    const float width = mStageWidth;
    ASSERT_GT(width, 500);
    // Left alone, a box 380 wide starts 190 left of its middle. A middle of 205 would give 15, so
    // it is moved to the menu clearance; a middle of 100 gives -90 and may move by at most 100, to
    // 10. Middles off the stage are not moved at all.
    const Case cases[] = {
        {width / 2, width / 2 - 190, "a figure alone leaves it where it is"},
        {205, PreCharSpeech::kMenuClearance, "a figure pushed aside by a guest"},
        {width - 200, width - PreCharSpeech::kEdgeClearance - 380, "a guest near the right edge"},
        {100, 100 - 190 + 100, "pulled in no further than its middle is on the stage"},
        {-300, -300 - 190, "a page that has slid away to the left"},
        {width + 300, width + 300 - 190, "a page still to come from the right"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(OpenBoxLeft(c.middle), c.left, 0.5f) << c.what;
    }
}

// With its foot 100 below the top, the box would start at 100 + 5 - 120 = -15, above the stage,
// and is held at the heading clearance instead.
TEST_F(BubblePlaceTest, ATallFiguresBubbleStaysUnderTheTitlesName) {
    // The box, 120 units tall, stands on the foot of a bubble 10 units high; its top is measured
    // down from the top of the stage.
    EXPECT_NEAR(OpenBox(360, 100).y, PreCharSpeech::kHeadingClearance, 0.5f);
    EXPECT_NEAR(OpenBox(360, 400).y, 400 + 5 - 120, 0.5f) << "a lower one stays where it is";
}

}  // namespace
}  // namespace quillmere::titlehome
