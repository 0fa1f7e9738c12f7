/*
 * Turns the catalogue's lobby JSON into the client's lists for one language, all within the
 * constructor. Tabs come first: each row becomes a group in its tab's list, and a banner row also
 * appends its banners to one list shared by the whole lobby, tied to the group by id.
 * Recommendations and notices follow. Titles are resolved through the catalogue, and an entry
 * whose title is unknown is dropped before it gets a number, so the running numbers have no gaps.
 */
#include "standin/server/content/lobby_layout.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace quillmere::standin {
namespace {

/// 2100-01-01: the end of what does not end.
constexpr std::int64_t kFarFuture = 4'102'444'800;

struct RowKind {
    std::string_view layout;
    std::string_view wireName;
    int bannerTemplate = 0;  ///< 0 for a row of titles.
};

constexpr RowKind kRowKinds[] = {
    {"event_banners", "EVENT_BANNER", 1},
    {"hero", "BIG_GROUP", 2},
    {"small_banners", "SMALL", 3},
    {"middle_banners", "MIDDLE_GROUP", 4},
    {"circles", "CIRCLE"},
    {"ranking", "RANKING"},
    {"squares", "SQUARE"},
    {"posters", "POSTER"},
    {"summaries", "POSTER_SUMMARY"},
    {"recent", "RECENTLY"},
    {"square_grid", "SQUARE_GRID"},
    {"poster_grid", "POSTER_GRID"},
};

// The match is exact and case-sensitive. An unknown layout throws, which ends the construction of
// the whole LobbyLayout instead of skipping one row. The reference points into the static table,
// so it stays valid.
const RowKind& KindOf(const Json& row) {
    const std::string layout = row.at("layout");
    const auto* kind = std::ranges::find(kRowKinds, layout, &RowKind::layout);
    if (kind == std::end(kRowKinds)) {
        throw std::runtime_error(fmt::format("lobby.json: unknown layout \"{}\"", layout));
    }
    return *kind;
}

// The first key present decides, in the order title, notice, url: a banner with both "title" and
// "url" is a LINK_TO_TITLE, though AddBanner still sends its url.
const char* LinkTypeOf(const Json& banner) {
    if (banner.contains("title")) {
        return "LINK_TO_TITLE";
    }
    if (banner.contains("notice")) {
        return "LINK_TO_NOTICE";
    }
    return banner.contains("url") ? "LINK_TO_URL" : "NONE";
}

}  // namespace

LobbyLayout::LobbyLayout(const Catalogue& catalogue, Language language)
    : mCatalogue(catalogue), mLanguage(language) {
    const Json& lobby = catalogue.Lobby();
    for (const Json& tab : ListOf(lobby, "tabs")) {
        const int page = tab.at("page");
        // Keyed by page, so pages must differ between tabs: a second tab with page 2 would replace
        // the wording under "tab_2" for both.
        const std::string nameId = fmt::format("tab_{}", page);
        texts[nameId] = tab.at("name");
        Json rows = Json::array();
        for (const Json& row : ListOf(tab, "rows")) {
            rows.push_back(BuildRow(row));
        }
        frame.push_back({{"main_tab_group", page},
                         {"localization_main_tab_name", nameId},
                         {"info_list", std::move(rows)}});
    }
    for (const Json& recommendation : ListOf(lobby, "recommendations")) {
        AddRecommendation(recommendation);
    }
    for (const Json& notice : ListOf(lobby, "notices")) {
        AddNotice(notice);
    }
}

Json LobbyLayout::BuildRow(const Json& row) {
    const RowKind& kind = KindOf(row);
    // The count runs on across tabs, which keeps ids unique in the whole lobby: after a first tab
    // with three rows, the second tab opens with row 4, whose text id is "row_4" if it lists
    // titles.
    const int id = ++mRowCount;
    const Wording name = row.value("name", Wording{});
    Json group = {
        {"order_main_title", id}, {"seq_sub_group", id}, {"sub_group_id", id}, {"active_yn", "Y"}};
    if (kind.bannerTemplate != 0) {
        group["sub_group_type"] = "BANNER";
        group["banner_display_type"] = kind.bannerTemplate;
        // A banner row shows this text as it stands, where a title row looks it up.
        group["localization_long_desc"] = name.In(mLanguage);
        for (const Json& banner : ListOf(row, "banners")) {
            AddBanner(banner, id, kind.wireName);
        }
    } else {
        const std::string nameId = fmt::format("row_{}", id);
        texts[nameId] = name;
        group["sub_group_type"] = "THUMBNAIL";
        group["display_type"] = kind.wireName;
        group["localization_long_desc"] = nameId;
        group["title_list"] = ListTitles(row);
    }
    return group;
}

// An explicit "titles" list wins over "tag" and keeps its own order, repeats included; an empty
// one gives an empty row. Without it the catalogue's order holds, filtered by "tag", or unfiltered
// if the row has no tag either.
Json LobbyLayout::ListTitles(const Json& row) const {
    Json list = Json::array();
    const auto add = [&](const Title& title) {
        // The size is read before the push, so numbers start at 1 and count only titles that were
        // found: of three folders with the second unknown, the others get 1 and 2.
        list.push_back({{"order_main_title", list.size() + 1}, {"seq_title", title.id}});
    };
    if (row.contains("titles")) {
        for (const std::string folder : row.at("titles")) {
            if (const Title* title = mCatalogue.FindTitle(folder)) {
                add(*title);
            }
        }
        return list;
    }
    for (const Title& title : mCatalogue.Titles()) {
        if (!row.contains("tag") || title.HasTag(row.at("tag"))) {
            add(title);
        }
    }
    return list;
}

void LobbyLayout::AddBanner(const Json& banner, int group, std::string_view viewType) {
    const Title* title = mCatalogue.FindTitle(banner.value("title", ""));
    // Only a banner that names an unknown title is dropped; one without a "title" key goes on with
    // a null `title`, hence the checks below.
    if (banner.contains("title") && !title) {
        return;
    }
    std::string picture = LobbyPicture(banner);
    // The banner's own picture comes first, and the title's art only fills in when there is none.
    if (picture.empty() && title) {
        picture = mCatalogue.Picture(*title, {"banner", "poster"}, mLanguage);
    }
    banners.push_back({{"seq_banner", banners.size() + 1},
                       {"banner_group_id", group},
                       {"type", LinkTypeOf(banner)},
                       {"link_to", banner.value("notice", 0)},
                       {"link_to_title", title ? title->id : 0},
                       {"url", banner.value("url", "")},
                       {"image_url", picture},
                       {"view_type", viewType},
                       {"active_yn", "Y"},
                       {"start_date", title ? title->released : 0},
                       {"end_date", kFarFuture}});
}

void LobbyLayout::AddRecommendation(const Json& recommendation) {
    const Title* title = mCatalogue.FindTitle(recommendation.at("title").get<std::string>());
    if (!title) {
        return;
    }
    // Taken after the unknown-title check and used for both the sequence and the display order, so
    // the two agree.
    const auto order = recommendations.size() + 1;
    recommendations.push_back(
        {{"seq_title_recommend", order},
         {"seq_title", title->id},
         {"image_url", mCatalogue.Picture(*title, {"banner", "poster"}, mLanguage)},
         {"hashtag", recommendation.at("caption").get<Wording>().In(mLanguage)},
         {"display_order", order},
         {"click_event", 0},
         {"auto_click_yn", "N"}});
}

// "id", "title" and "text" are required and throw when absent; the other keys have defaults. The
// dates go out as strings here, unlike the numbers in a banner.
void LobbyLayout::AddNotice(const Json& notice) {
    notices.push_back({{"seq_notice", notice.at("id")},
                       {"tag_type", notice.value("kind", "NOTICE")},
                       {"title", notice.at("title").get<Wording>().In(mLanguage)},
                       {"contents", notice.at("text").get<Wording>().In(mLanguage)},
                       {"image", LobbyPicture(notice)},
                       {"event_flag", "N"},
                       {"event_start_date", "0"},
                       {"event_end_date", std::to_string(kFarFuture)},
                       {"notice_end_date", std::to_string(kFarFuture)},
                       {"popup_flag", YesNo(notice.value("popup", false))},
                       {"notice_flag", "Y"},
                       {"active_flag", "Y"},
                       {"display_order", notices.size() + 1}});
}

// Without a "picture" key the stem is just "lobby/". The result is empty when the manifest has no
// match, which AddBanner relies on for its fallback.
std::string LobbyLayout::LobbyPicture(const Json& owner) const {
    return mCatalogue.Content().Picture("lobby/" + owner.value("picture", ""), mLanguage);
}

}  // namespace quillmere::standin
