// The gem history's lists, scrolled through hundreds of rows.

#include "bench/bench.h"
#include "bench/measure.h"
#include "engine/base/format.h"
#include "engine/canvas/scroll_view.h"
#include "lobby/shell/scene_main.h"
#include "lobby/shop/gem_history.h"
#include "popups/main_popup.h"
#include "tests/support/screens/story.h"

namespace quillmere::bench {
namespace {

using namespace engine;

// Opens the gem history from the quiet lobby, hands its grid 600 generated rows and times 900
// frames in which the list moves a little each time. A timed frame covers the scroll, one step of
// the driver and the drawing, and its main-thread time is compared with a target of 2 ms.
constexpr int kRows = 600;

void ScrollGemHistory() {
    drive::Driver driver;
    test::ReachQuietLobby(driver);
    lobby::SceneMain::Find()->mMainPopup->OpenGemHistoryPopup();
    driver.RunFor(2);

    const auto list = FindObject("ChargeList");
    std::vector<lobby::MyGridItemModel> rows;
    for (int i = 0; i < kRows; ++i) {
        // The minute wraps at 60, so row 61 is dated 04:01:00 again. Rows 0, 3, 6 and so on carry
        // an expiry text.
        rows.push_back({.date = Format("2027-03-14 04:{0:D2}:00", i % 60),
                        .title = Format("{0} gems received", 10 + i),
                        .desc = "Free gem video",
                        .EndDate = i % 3 == 0 ? "Expires on 2027-04-01" : ""});
    }
    list->GetComponent<lobby::GemHistoryGridAdapter>()->SetItems(std::move(rows));
    driver.RunFor(1);

    const auto view = list->GetComponent<ScrollView>();
    float scrolled = 0;
    const Times frame = TimeEach(900, [&] {
        scrolled += 0.001f;
        // Steps of 0.001 over 900 calls take the position from 1 to about 0.1, so the list is
        // still moving at the end.
        view->SetVerticalNormalizedPosition(1 - scrolled);
        driver.Step();
        DrawAndFinish();
    });
    Report("scrolling 600 rows of the gem history, main thread a frame", frame.mainThread,
           AtMost(2, "ms"));
}

const Benchmark kHistory("shop.history", 3, ScrollGemHistory);

}  // namespace
}  // namespace quillmere::bench
