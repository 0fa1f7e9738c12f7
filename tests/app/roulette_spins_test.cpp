#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "popups/main_popup.h"
#include "records/events/gift_data.h"
#include "records/service_time.h"
#include "session/cache_data_manager.h"
#include "standin/server/local_server.h"
#include "tests/support/screens/errands.h"
#include "tests/support/screens/launch.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::test {
namespace {

using ui::TextTranslator;

const drive::Target kSpin{"Popup_Roulette//btnSpin"};
const drive::Target kWatch{"Popup_RouletteVideo//btnYes"};
const drive::Target kVideoClosed{"btnContinue"};
const drive::Target kPrizeOk{"Popup_Reward//btnYes"};

void OpenRoulette(drive::Driver& driver) {
    engine::FindComponent<popups::MainPopup>()->OpenRoulettePopup();
    driver.RunFor(1);
}

float WheelTurn() {
    return engine::FindObject("Popup_Roulette")->FindDeep("Wheel")->GetTransform().Rotation();
}

std::string SpinButton() {
    return engine::FindObject("Popup_Roulette")
        ->FindDeep("btnSpin")
        ->FindDeep("Label")
        ->GetComponent<engine::Text>()
        ->GetText();
}

/// Spins from the question on, through the video, and waits for the prize.
void SpinThroughTheVideo(drive::Driver& driver, std::string_view question) {
    EXPECT_TRUE(Says(TextTranslator::Translate(std::string(question))));
    const float before = WheelTurn();
    driver.Tap(kWatch);
    driver.WaitUntil([] { return Shows(kVideoClosed); }, "the end of the video");
    driver.RunFor(3);
    EXPECT_EQ(WheelTurn(), before) << "the wheel turns where the player cannot see it";
    EXPECT_FALSE(Shows(kPrizeOk));
    driver.Tap(kVideoClosed);
    driver.RunFor(1);
    EXPECT_NE(WheelTurn(), before) << "and turns once the video has gone";
    EXPECT_FALSE(Shows(kPrizeOk)) << "the prize waits for the wheel to stop";
    driver.WaitUntil([] { return Shows(kPrizeOk); }, "the prize");
    driver.Tap(kPrizeOk);
    driver.RunFor(1);
}

// The free spin, then the ticket's while the free spin is away, each for a video: the button and
// the question say what each spin takes, and the wheel turns where the player sees it.
TEST(RouletteSpins, EachSpinSaysWhatItTakesAndTurnsOnceTheVideoHasGone) {
    drive::Driver driver;
    ReachQuietLobby(driver);
    OpenRoulette(driver);
    EXPECT_EQ(SpinButton(), TextTranslator::Translate("{Text_roulette_spin}"));
    driver.Tap(kSpin);
    SpinThroughTheVideo(driver, "{Text_roulette_video_body}");

    EXPECT_EQ(SpinButton(), TextTranslator::Translate("{Text_roulette_spin_ticket}"));
    driver.Tap(kSpin);
    SpinThroughTheVideo(driver, "{Text_roulette_video_body_ticket}");

    EXPECT_EQ(SpinButton(), TextTranslator::Translate("{Text_roulette_spin_wait}"));
    driver.Tap(kSpin);
    driver.RunFor(1);
    EXPECT_TRUE(Says(TextTranslator::Translate("{Text_mes_39_1}")));
    EXPECT_FALSE(Shows(kWatch));
    EXPECT_FALSE(Shows(kPrizeOk));
    EXPECT_EQ(driver.Server().RequestCount("usergame/roulette_obtain"), 2);
}

// A spin taken with the clock far ahead comes back only at that date once the clock is set
// right, as the server has it: the roulette says so, and why, in place of a wait of months.
TEST(RouletteSpins, AFreeSpinTakenAheadOfTheClockSaysWhenItComesBackAndWhy) {
    drive::Driver driver;
    ReachQuietLobby(driver);
    constexpr auto kAhead = std::chrono::hours(24 * 300);
    driver.MoveClock(kAhead);
    driver.RunFor(1);
    OpenRoulette(driver);
    driver.Tap(kSpin);
    SpinThroughTheVideo(driver, "{Text_roulette_video_body}");
    // The moment at which the server said the free spin comes back.
    const auto& store = session::CacheDataManager::Instance();
    const double backAt = store.serverTimestamp() + store.inventory.roulette();
    ASSERT_GT(store.inventory.roulette(), 11 * 3600);
    driver.Tap(kSpin);
    SpinThroughTheVideo(driver, "{Text_roulette_video_body_ticket}");
    driver.Tap({"Popup_Roulette//btnClose"});
    driver.RunFor(1);

    driver.MoveClock(-kAhead);
    driver.RunFor(1);
    // Any answer sets the game's clock.
    ASSERT_TRUE(Await(driver, Watch(net::NetworkManager::Instance().AttendanceData())));
    OpenRoulette(driver);
    const std::string date = records::ServiceTime(backAt).ToString("yyyy.MM.dd HH:mm");

    EXPECT_TRUE(Says(ui::Phrase("{Text_roulette_back_on}", date)));
    driver.Tap(kSpin);
    driver.RunFor(0.5f);
    EXPECT_TRUE(Says(ui::Phrase("{Text_roulette_clock_behind}", date)));
    EXPECT_FALSE(Shows(kWatch));
}

}  // namespace
}  // namespace quillmere::test
