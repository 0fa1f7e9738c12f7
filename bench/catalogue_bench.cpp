#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/scene/world.h"
#include "session/cache_data_manager.h"
#include "session/file_parsing_manager.h"

namespace quillmere {
namespace {

/// A title with every catalogue key filled, about 2 kB.
std::string TitleJson(int id) {
    std::string json = fmt::format(R"({{"seq_title":{},"title_old_type":"NEW")", id);
    for (const char* key :
         {"name", "summary", "progress_tip", "original", "short_summary", "how_to_play",
          "ranking_summary", "new_summary", "share", "invite_tip"}) {
        json += fmt::format(R"(,"localization_{0}":"title_{1}_{0}")", key, id);
    }
    for (const char* key :
         {"thumb", "new_image_url", "square_image_url", "ranking_image_url", "introduce_image_url",
          "loading_wait_room_url", "waitingroom_bg", "title_image"}) {
        json += fmt::format(R"(,"{0}":"images/{1}/{0}.png")", key, id);
    }
    for (const char* key :
         {"active_flag", "closet_active_yn", "spinoff_active_yn", "factor_status_yn",
          "collection_bar_yn", "chapter_reset_yn", "chracter_display_yn", "chracter_call_yn",
          "factor_hint_yn", "date_active_yn", "ending_active_yn", "title_text_display_yn",
          "title_image_display_yn", "romance_yn"}) {
        json += fmt::format(R"(,"{}":"Y")", key);
    }
    return json + R"(,"waitingroom_ui_type":"A","label_type":"NONE","release_date":"1700000000",)"
                  R"("view_rating":"ALL","waiting_room_char_size":85,"publish_day":"mon",)"
                  R"("factor_hint_promotion":1201,"total_turn":40,"MAIN_TAG":[1],)"
                  R"("SUB_TAG_LIST":[2,3,4],"START_IMAGE_LIST":[{"url":"a.png"},{"url":"b.png"}],)"
                  R"("TITLE_POPUP_INFO":[{"seq_chapter":3,"promotion_popup":1,"seq_character":2}],)"
                  R"("SMALL_BANNER_URL_LIST":["c.png"],"LOCALIZATION_TMI_LIST":["tmi_1","tmi_2"]})";
}

/// Budget: 50 ms for 1,000 titles, and at most twelve times that run for 10,000.
void ParseCatalogue(benchmark::State& state) {
    std::string file = R"({"resource":[)";
    for (int id = 1; id <= state.range(0); ++id) file += TitleJson(id) + ",";
    file.back() = ']';
    file += '}';

    engine::World world;
    for (auto _ : state) {
        session::CacheDataManager::Instance().titleListData.clear();
        session::FileParsingManager::JsonParsingCach("title_data.json", file, true);
    }
    state.SetBytesProcessed(state.iterations() * std::ssize(file));
}
BENCHMARK(ParseCatalogue)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillmere
