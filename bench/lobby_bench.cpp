

/*
 * Scrolls the lobby's romance page, stocked with copies of existing titles, and reports the main
 * thread's time a frame. The stocking has to come before the tap that opens the page, because the
 * page is built from the data at that moment.
 */
#include "bench/bench.h"
#include "bench/measure.h"
#include "engine/canvas/scroll_view.h"
#include "records/content/lobby_data.h"
#include "records/content/title_data.h"
#include "session/cache_data_manager.h"
#include "tests/support/screens/story.h"

namespace quillmere::bench {
namespace {

using namespace engine;

constexpr int kTitles = 200;
constexpr int kFirstCopy = 1000;

/// Makes the romance page, which is not built until it is opened, a row and a grid of 200 titles.
void StockRomancePage() {
    auto& store = session::CacheDataManager::Instance();
    const std::vector<int> originals = store.titleListDataKeys();
    // A copy, so that emptying and refilling its list leaves the page's own last group as it was.
    records::SubGroupData group = *store.mainGroupData->mainTabInfo.at(1)->info_list.back();
    group.title_list.clear();
    for (int i = 0; i < kTitles; ++i) {
        // The originals are used in turn: with 30 of them, copy 30 is made from the first again.
        // There must be at least one.
        const auto title = std::make_shared<records::TitleData>(
            *store.GetTitleData(originals[i % originals.size()]));
        title->seq_title = kFirstCopy + i;
        title->romance_yn = "Y";
        store.SetTitleData(title->seq_title, title);
        group.title_list.push_back(std::make_shared<records::TitleListData>(i, title->seq_title));
    }
    for (const char* layout : {"POSTER", "POSTER_GRID"}) {
        group.display_type = layout;
        // Each layout gets a group of its own; sharing one would leave both with the layout set
        // last.
        store.mainGroupData->mainTabInfo.at(1)->info_list.push_back(
            std::make_shared<records::SubGroupData>(group));
    }
}

void ScrollLobby() {
    drive::Driver driver;
    test::ReachQuietLobby(driver);
    StockRomancePage();
    driver.Tap({"tabRomance"});
    driver.RunFor(6);

    const auto page = FindObject("PageRomance")->GetComponent<ScrollView>();
    float scrolled = 0;
    const Times frame = TimeEach(900, [&] {
        // With the warm-up this runs 991 times, so the position stops at about 0.009, just short
        // of the end.
        scrolled += 0.001f;
        page->SetVerticalNormalizedPosition(1 - scrolled);
        driver.Step();
        DrawAndFinish();
    });
    Report("scrolling 200 titles, main thread a frame", frame.mainThread, AtMost(2, "ms"));
}

const Benchmark kScroll("lobby.scroll", 3, ScrollLobby);

}  // namespace
}  // namespace quillmere::bench
