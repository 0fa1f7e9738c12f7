/*
 * Times how long a catalogue of titles takes to parse from JSON and bind to the session's cache,
 * and how that time grows with the number of titles. TitleJson writes one title, ParseMs joins
 * many into a file and times the parser on it, and ParseCatalogues compares two sizes.
 */
#include <fmt/format.h>

#include "bench/bench.h"
#include "bench/measure.h"
#include "engine/scene/world.h"
#include "session/cache_data_manager.h"
#include "session/file_parsing_manager.h"

namespace quillmere::bench {
namespace {

/// A title with every catalogue key filled, about 2 kB.
std::string TitleJson(int id) {
    // The object stays open here; each later piece begins with its own comma, and the last one
    // closes it.
    std::string json = fmt::format(R"({{"seq_title":{},"title_old_type":"NEW")", id);
    for (const char* key :
         {"name", "summary", "progress_tip", "original", "short_summary", "how_to_play",
          "ranking_summary", "new_summary", "share", "invite_tip"}) {
        // For title 7 the first key gives "localization_name":"title_7_name".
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

double ParseMs(int titles, int calls) {
    std::string file = R"({"resource":[)";
    for (int id = 1; id <= titles; ++id) file += TitleJson(id) + ",";
    // Turns the comma after the last title into the closing bracket. It needs at least one title,
    // or it would overwrite the opening bracket instead.
    file.back() = ']';
    file += '}';

    engine::World world;
    auto& catalogue = session::CacheDataManager::Instance().titleListData;
    const Times parse = TimeEach(calls, [&] {
        // Every call must fill an empty catalogue, or later ones would meet the titles of the call
        // before. The clearing is part of the measured time.
        catalogue.clear();
        session::FileParsingManager::JsonParsingCach("title_data.json", file, true);
    });
    // The ids are distinct, so a full binding leaves exactly `titles` entries. Throwing fails the
    // run rather than reporting a parse that bound too little.
    if (std::ssize(catalogue) != titles) throw std::runtime_error("titles were not bound");
    return parse.mainThread;
}

void ParseCatalogues() {
    const double thousand = ParseMs(1'000, 20);
    Report("1,000 titles parsed and bound", thousand, AtMost(50, "ms"));
    // Time in proportion to size would give 10, so the limit leaves a fifth more for growth.
    Report("10,000 titles against 1,000", ParseMs(10'000, 2) / thousand, AtMost(12, "times"));
}

const Benchmark kParse("catalogue.parse", 5, ParseCatalogues);

}  // namespace
}  // namespace quillmere::bench
