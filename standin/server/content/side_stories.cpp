/*
 * Converts the side stories in a title's JSON into client records and home suggestions, and finds
 * one by chapter. Wordings are handed whole to the caller's addText, and the records carry the ids
 * it returns, so no language is chosen here.
 */
#include "standin/server/content/side_stories.h"

#include <fmt/format.h>

namespace quillmere::standin {

// "chapter" is the one required key; a story without it throws. The rest fall back to defaults.
Json SideStoryRecords(const Title& title, Language, const AddTextFn& addText) {
    Json list = Json::array();
    for (const Json& story : title.sideStories) {
        const int chapter = story.at("chapter");
        const auto text = [&](const char* role) -> std::string {
            // An absent role yields an empty id and files no text. A present one in chapter 101 of
            // title 3 is filed under an id such as "title_3_side_101_summary".
            if (!story.contains(role)) return "";
            return addText(fmt::format("title_{}_side_{}_{}", title.id, chapter, role),
                           story.at(role).get<Wording>());
        };
        // An empty object stands in for absent gifts or filter, so the lookups below reach their
        // defaults without a check for each.
        const Json gifts = story.value("gifts", Json::object());
        const Json filter = story.value("filter", Json::object());
        // Title 3 with chapter 101 gives tid 3101. Chapters must stay below 1000, or ids would run
        // into the next title's: chapter 1101 of title 3 would equal chapter 101 of title 4.
        list.push_back({{"tid", title.id * 1000 + chapter},
                        {"seq_title", title.id},
                        {"seq_chapter", chapter},
                        {"ending_id", story.value("ending", "")},
                        {"category", story.value("category", 1)},
                        {"filiter_type", filter.value("type", 0)},
                        {"filiter_id", filter.value("id", 0)},
                        {"thumbnail_filter", filter.value("thumbnail", "")},
                        {"scenario_order", story.value("order", 0)},
                        {"scenario_sub", ""},
                        {"scenario_sub_preview", ""},
                        {"thumbnail", story.value("thumbnail", "")},
                        {"thumbnail_cover", ""},
                        {"scenario_sub_title", text("title")},
                        {"scenario_sub_desc", text("summary")},
                        {"scenario_sub_desc_short", text("short")},
                        {"scenario_sub_info", text("info")},
                        {"scenario_sub_detail", text("detail")},
                        {"acquisition_type", 0},
                        {"price", story.value("price", 0)},
                        {"tag", story.value("tag", 0)},
                        {"sale", story.value("sale", 0)},
                        {"gift_illust", gifts.value("illust", 0)},
                        {"gift_minicut", gifts.value("minicut", 0)},
                        {"gift_dress", gifts.value("dress", 0)},
                        {"gift_collection", gifts.value("collection", 0)},
                        {"release_date", ""},
                        {"release_date2", ""},
                        {"display_yn", "Y"}});
    }
    return list;
}

std::map<int, Json> SideStorySuggestions(const Title& title, const AddTextFn& addText) {
    std::map<int, Json> suggestions;
    for (const Json& story : title.sideStories) {
        if (!story.contains("suggest")) continue;
        const Json& suggest = story.at("suggest");
        const int chapter = suggest.at("chapter");
        // The text id uses the story's own chapter, while the map key is the chapter at whose home
        // it shows. Two stories suggested at one home therefore file separate comments.
        const std::string comment = addText(
            fmt::format("title_{}_side_{}_suggest", title.id, story.at("chapter").get<int>()),
            suggest.at("comment").get<Wording>());
        // Of two stories suggested for the same chapter, the later one in the title's list
        // replaces the earlier.
        suggestions[chapter] = {{"special_story_popup", 1},
                                {"seq_character", suggest.at("character")},
                                {"localization_comment", comment}};
    }
    return suggestions;
}

// The pointer leads into the title's own data, so it is valid only while that list stays alive and
// unchanged.
const Json* FindSideStory(const Title& title, int chapter) {
    for (const Json& story : title.sideStories) {
        if (story.value("chapter", 0) == chapter) return &story;
    }
    return nullptr;
}

}  // namespace quillmere::standin
