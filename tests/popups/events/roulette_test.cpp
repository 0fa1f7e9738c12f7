/*
 * Checks the text of the roulette's countdown, the lock after a prize that is not on the wheel,
 * and the tip once the countdown has run out. Open scripts a wheel of eight prizes, opens it
 * through the main popup and pumps frames before looking it up.
 */
#include "popups/events/roulette.h"

#include "engine/text/text.h"
#include "popups/events/boards.h"
#include "popups/events/event_popups_test.h"
#include "popups/main_popup.h"
#include "ui/text/wording.h"

namespace quillmere::popups {
namespace {

using namespace engine;

TEST(RouletteCountdown, CountsTheHoursInFull) {
    // Hours are not wrapped at 24, fractions of a second are dropped, so 59.9 shows 59, and a
    // negative time shows as zero.
    EXPECT_EQ(RouletteCountdown(2 * 3600 + 5 * 60), "02:05:00");
    EXPECT_EQ(RouletteCountdown(25 * 3600), "25:00:00") << "a whole day is not dropped";
    EXPECT_EQ(RouletteCountdown(59.9), "00:00:59");
    EXPECT_EQ(RouletteCountdown(-3), "00:00:00");
}

class RouletteTest : public test::EventPopupsTest {
protected:
    Ref<PopRoulette> Open() {
        mServer.Answer("game/roulette", test::RouletteJson({5, 10, 15, 30, 5, 50, 20, 100}));
        FindComponent<MainPopup>()->OpenRoulettePopup();
        Pump(1);
        return FindComponent<PopRoulette>();
    }
};

TEST_F(RouletteTest, APrizeOutsideTheWheelIsToldAndLocksItUntilItOpensAgain) {
    const auto wheel = Open();
    // Eight prizes have the indexes 0 to 7, so 8 is the first one past the end and -1 the first
    // one before the start.
    for (const int index : {8, -1}) {
        SCOPED_TRACE(index);
        mServer.Answer("usergame/roulette_obtain",
                       R"({"reward_index":)" + std::to_string(index) +
                           R"(,"reward_type":"GEM","reward_desc":"","reward_value":5})");
        wheel->RouletteVideoCallBack();
        Pump(1);
        EXPECT_TRUE(wheel->IsLocked());
        // Switching the object off and on stands for opening it again. It also clears the lock for
        // the next index.
        wheel->GetObject().SetActive(false);
        wheel->GetObject().SetActive(true);
        EXPECT_FALSE(wheel->IsLocked());
    }
}

TEST_F(RouletteTest, AtZeroTheTipShowsThePeriodAgainEvenWithATicketHeld) {
    Store().inventory.roulett_Ticket.Set(1);
    Open();
    Store().inventory.SetRoulette(5);
    RunFor(1);
    const auto tip = FindObject("Popup_Roulette")->FindDeep("Tip")->GetComponent<Text>();
    EXPECT_EQ(tip->GetText(),
              ui::Phrase("{Text_mes_39_2}", RouletteCountdown(Store().inventory.roulette())));
    // With the second before it, seven seconds pass against a countdown of five, so it has to go
    // through zero.
    RunFor(6);
    EXPECT_EQ(Store().inventory.roulette(), 0);
    EXPECT_EQ(tip->GetText(), ui::Phrase("{Text_mes_38}", 0)) << "the countdown does not stop at 1";
}

}  // namespace
}  // namespace quillmere::popups
