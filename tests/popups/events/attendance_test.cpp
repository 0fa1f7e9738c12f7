#include "popups/events/attendance.h"

#include <ranges>

#include "core/scene/ui_layer.h"
#include "engine/canvas/canvas.h"
#include "engine/text/text.h"
#include "popups/events/boards.h"
#include "popups/events/event_popups_test.h"
#include "popups/main_popup.h"
#include "standin/sdk/sdk.h"

namespace quillmere::popups {
namespace {

using namespace engine;

class AttendanceTest : public test::EventPopupsTest {
protected:
    Ref<PopAttend> Open(int rewardDay, bool taken) {
        FindComponent<MainPopup>()->OpenAttendPopup(test::MonthBoard(rewardDay), taken, {});
        RunFor(0.4f);
        return FindComponent<PopAttend>();
    }
    void TapDay(int day) {
        RunFor(0.4f);
        test::Tap(FindObject("Day" + std::to_string(day))->Find("BG"));
    }
    static std::vector<Ref<AttendItem>> Days() { return FindComponents<AttendItem>(); }
};

TEST(AttendanceAmount, ABuffAddsTheDaysGemsOnceForEachWholeHundredPercent) {
    const auto day = test::AttendanceBoard({10, 5}, 0)->attendance_info;
    records::AteendanceInfo both = *day[0];
    both.attendance_item_info.push_back(day[1]->attendance_item_info[0]);
    const struct {
        bool on;
        int percent, shown;
    } cases[] = {{false, 100, 15}, {true, 100, 30}, {true, 50, 15},
                 {true, 150, 30},  {true, 0, 15},   {true, 250, 45}};
    for (const auto& each : cases) {
        EXPECT_EQ(AttendanceAmount(both, each.on, each.percent), each.shown)
            << each.on << " " << each.percent;
    }
}

TEST_F(AttendanceTest, OnlyTodaysCellTakesATapAndEarlierDaysAreStamped) {
    Open(2, false);
    const auto days = Days();
    ASSERT_EQ(days.size(), 28U);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(days[i]->IsChecked(), i < 2) << i;
        EXPECT_EQ(days[i]->IsClaimable(), i == 2) << i;
    }
    EXPECT_EQ(FindComponent<PopAttend>()->GetRewardCount(6), "30 gems");
}

TEST_F(AttendanceTest, ATakenDaysStampLeavesItsAmountInSight) {
    Open(3, false);
    for (const auto& day : Days() | std::views::take(3)) {
        ASSERT_TRUE(day->IsChecked());
        // The stamp is round, whatever its turn: the circle in its square must miss the amount.
        const Object& stamp = *day->GetObject().Find("Check/Stamp");
        const Affine toScreen = LocalToScreen(stamp);
        const Rect square = stamp.GetTransform().GetRect();
        const Vec2 centre = toScreen.Point(square.Center());
        const float radius = glm::length(toScreen.axisX) * square.width / 2;
        const Rect amount = ScreenRect(*day->GetObject().Find("Amount"));
        const Vec2 nearest = glm::clamp(centre, amount.Min(), amount.Max());
        EXPECT_GT(glm::distance(centre, nearest), radius) << day->GetObject().Name();
    }
}

TEST_F(AttendanceTest, ABoardFilledAgainShowsTheNewDayAndNotTheOldStamps) {
    // The lobby keeps its board: yesterday's stamps and claim must not hold over to today.
    Open(0, false);
    TapDay(1);
    Tap("btnPlain");
    Pump(3);
    EXPECT_EQ(mServer.Sent("usergame/attendance_obtain").size(), 1U);
    Tap("Popup_Reward");
    test::Tap(FindObject("Popup_Reward")->FindDeep("btnYes"));
    RunFor(0.4f);
    EXPECT_FALSE(Shows("Popup_Attend")) << "the reward's button closes the board";

    Open(1, false);
    const auto days = Days();
    EXPECT_TRUE(days[0]->IsChecked());
    EXPECT_FALSE(days[1]->IsChecked());
    EXPECT_TRUE(days[1]->IsClaimable());
    TapDay(2);
    EXPECT_TRUE(Shows("Popup_AttendVideo")) << "a new day can be claimed";

    Open(-1, true);
    for (const auto& day : Days()) {
        EXPECT_TRUE(day->IsChecked()) << day->GetObject().Name();
        EXPECT_FALSE(day->IsClaimable()) << day->GetObject().Name();
    }
}

TEST_F(AttendanceTest, AFillingWithOtherDaysKeepsNothingOfTheBoardBefore) {
    // The lobby keeps its board, and a new month starts the days again, perhaps fewer of them:
    // a stamp or a day left from the month before would say what is no longer so.
    Open(5, false);
    FindComponent<MainPopup>()->OpenAttendPopup(
        test::AttendanceBoard({10, 20, 30, 40, 50, 60, 70}, 1), false, {});
    RunFor(0.4f);
    const auto days = Days();
    ASSERT_GE(days.size(), 7U);
    EXPECT_EQ(days.size(), 7U) << "no cell without a day";
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(days[i]->IsChecked(), i == 0) << i;
        EXPECT_EQ(days[i]->IsClaimable(), i == 1) << i;
    }
    EXPECT_EQ(FindComponent<PopAttend>()->GetRewardCount(6), "70 gems");
}

TEST_F(AttendanceTest, AClosedOfferClaimsNothingAndATakenDayTakesNoMoreTaps) {
    Open(0, false);
    TapDay(1);
    RunFor(0.4f);
    test::Tap(FindObject("Popup_AttendVideo")->FindDeep("btnClose"));
    RunFor(0.4f);
    EXPECT_FALSE(Shows("Popup_AttendVideo"));
    TapDay(1);
    EXPECT_TRUE(Shows("Popup_AttendVideo")) << "the day can still be taken";
    EXPECT_TRUE(mServer.Sent("usergame/attendance_obtain").empty());

    Tap("btnPlain");
    Pump(0.3f);
    TapDay(1);
    Pump(0.3f);
    EXPECT_EQ(mServer.Sent("usergame/attendance_obtain").size(), 1U);
    EXPECT_FALSE(Shows("Popup_AttendVideo"));
}

TEST_F(AttendanceTest, AClaimCutShortByClosingTheBoardLeavesTheNextOpeningFreeToClaim) {
    Open(0, false);
    TapDay(1);
    Tap("btnPlain");
    // Closed while the claim is on its way, the board never hears its answer.
    FindComponent<PopAttend>()->GetComponent<core::UILayer>()->OnClickBtClose();
    Pump(2);
    EXPECT_EQ(mServer.Sent("usergame/attendance_obtain").size(), 1U);

    Open(0, false);
    TapDay(1);
    EXPECT_TRUE(Shows("Popup_AttendVideo"));
}

TEST_F(AttendanceTest, AVideoDoublesTheDaysGemsInOneSentenceOfTheReward) {
    standin::Sdk::Install();
    const struct {
        SystemLanguage language;
        std::string_view shown;
    } cases[] = {{SystemLanguage::English, "You received 10 gems + 10 gems!"},
                 {SystemLanguage::Korean, "젬 10개 + 젬 10개를 받았습니다!"}};
    for (const auto& [language, shown] : cases) {
        SCOPED_TRACE(shown);
        Store().SetLanguage(language);
        Open(0, false);
        TapDay(1);
        Tap("btnVideo");
        Pump(6);
        Tap("btnContinue");
        Pump(3);
        ASSERT_TRUE(Shows("Popup_Reward"));
        EXPECT_EQ(FindObject("Popup_Reward")->FindDeep("Text_mes")->GetComponent<Text>()->GetText(),
                  shown);
        test::Tap(FindObject("Popup_Reward")->FindDeep("btnYes"));
        RunFor(0.4f);
    }
}

}  // namespace
}  // namespace quillmere::popups
