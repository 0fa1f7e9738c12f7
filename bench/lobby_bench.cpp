#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/prefs/prefs.h"
#include "engine/canvas/scroll_view.h"
#include "engine/gfx/renderer.h"
#include "session/cache_data_manager.h"
#include "tests/support/screens/launch.h"

namespace {

using namespace quillmere;
using namespace quillmere::engine;

constexpr int kTitles = 200;
constexpr int kFirstCopy = 1000;

/// Makes the romance page, which is not built until it is opened, a row and a grid of 200 titles.
void StockRomancePage() {
    auto& store = session::CacheDataManager::Instance();
    const std::vector<int> originals = store.titleListDataKeys();
    records::SubGroupData group = *store.mainGroupData->mainTabInfo.at(1)->info_list.back();
    group.title_list.clear();
    for (int i = 0; i < kTitles; ++i) {
        const auto title = std::make_shared<records::TitleData>(
            *store.GetTitleData(originals[i % originals.size()]));
        title->seq_title = kFirstCopy + i;
        title->romance_yn = "Y";
        store.SetTitleData(title->seq_title, title);
        group.title_list.push_back(std::make_shared<records::TitleListData>(i, title->seq_title));
    }
    for (const char* layout : {"POSTER", "POSTER_GRID"}) {
        group.display_type = layout;
        store.mainGroupData->mainTabInfo.at(1)->info_list.push_back(
            std::make_shared<records::SubGroupData>(group));
    }
}

/// Whole frames. The CPU column is the main thread's; the rasteriser is waited for off the clock.
void LobbyScroll200Titles(benchmark::State& state) {
    drive::Driver driver;
    core::Prefs::SetBool(core::Prefs::TITLE_RECOMMEND, true);
    test::AgreeUntilLobby(driver);
    StockRomancePage();
    driver.Tap({"tabRomance"});
    driver.RunFor(6);

    const auto page = FindObject("PageRomance")->GetComponent<ScrollView>();
    Renderer& renderer = Renderer::Current();
    float scrolled = 0;
    for ([[maybe_unused]] auto frame : state) {
        scrolled = std::fmod(scrolled + 0.001f, 1.f);
        page->SetVerticalNormalizedPosition(1 - scrolled);
        World::Current().Step(drive::Driver::kFrame);
        renderer.DrawFrame();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw calls"] = renderer.Stats().drawCalls;
}
BENCHMARK(LobbyScroll200Titles)->Unit(benchmark::kMillisecond)->Iterations(1000);

}  // namespace
