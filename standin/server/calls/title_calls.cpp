// Entering a title, and what its home asks for.

#include <fmt/chrono.h>

#include <algorithm>

#include "standin/server/calls/common_records.h"
#include "standin/server/calls/side_story_calls.h"

namespace quillmere::standin {
namespace {

// Holds one record for each entry in `progress.chapters` and nothing for chapters without one. A
// reader with no entries gets an empty list, because the array is made before the loop.
Json ChapterRecords(const Progress& progress) {
    Json list = Json::array();
    for (const auto& [number, record] : progress.chapters) {
        list.push_back({{"seq_chapter", number},
                        {"rental_date", record.rented},
                        {"rental_end_date", record.rentalEnd},
                        {"end_count", record.endCount},
                        {"possession_date", record.bought},
                        {"root_index", record.route}});
    }
    return list;
}

Json CurrentChapterRecord(const Title& title, const Progress& progress) {
    // A default Json is null, so outside a chapter "start_date" goes out as null and never as a
    // stale time.
    Json started;
    if (progress.InChapter()) {
        // The time is written in UTC, whatever zone the server runs in: a start of 86400 reads
        // "1970-01-02 00:00:00".
        started = fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::gmtime(progress.chapterStarted));
    }
    return {{"seq_title", title.id},
            {"seq_chapter", progress.chapter},
            {"factor", FactorList(progress)},
            {"start_date", std::move(started)}};
}

Json PlayInfo(Call& call) {
    const Title& title = call.RequestedTitle();
    // Later requests carry no language.
    call.GetPlayer().language = call.RequestedLanguage();
    // Saved before the answer is built, so the language is kept even if one of the record builders
    // below throws. The two calls further down that need a language ask for the player's and not
    // the request's.
    call.service.store.Save(call.GetPlayer());

    // A copy to read from. ObtainIllustration, which changes the progress, takes a reference
    // through ProgressIn instead.
    const Progress progress = call.PeekProgress(title);
    const PackedContent& content = call.service.catalogue.Content();
    Json illustrations = Json::array();
    // Goes by the title's list, so pictures not yet obtained are sent too, with their flag off.
    for (const std::string& name : title.illustrations) {
        illustrations.push_back(
            {{"id", name}, {"is_obtain", YesNo(progress.illustrations.contains(name))}});
    }
    Json endings = Json::array();
    // Only the ids go out here; SideStoriesAndEndings sends the dates.
    for (const auto& [id, date] : progress.endings) {
        endings.push_back(id);
    }
    // The cast has one of two keys: "character_list" for a classic title,
    // "new_title_character_list" for any other. An answer never holds both.
    return {{"user_title_info_new", PositionRecord(call, title, progress)},
            {"user_chapter_list_new", ChapterRecords(progress)},
            {"current_chapter_info", CurrentChapterRecord(title, progress)},
            {"illust_list", std::move(illustrations)},
            {"obtain_item_info", OwnedItems(call, title, progress)},
            {title.classic ? "character_list" : "new_title_character_list",
             CastRecords(call, title, progress)},
            {"new_title_item_list", OwnedDressRecords(call, title)},
            {"user_unique_factor_list", UniqueFactorRecords(call, title)},
            {"user_total_side_chapter_info", Json::array()},
            {"ending_list", std::move(endings)},
            {"possible_play", title.PublishedChapters(call.now)},
            // The client picks its engine's bundle by position.
            {"add_common_resource", Json::array({content.BundleRecord(kClassicBundle),
                                                 content.BundleRecord(kActionBundle)})},
            {"title_dress_data_info", call.Files().Of(title).homeData},
            {"title_file_info", call.Files().Of(title).chapters}};
}

// Serves two paths, so a caller of either gets both the side chapters and the endings.
Json SideStoriesAndEndings(Call& call) {
    const Title& title = call.RequestedTitle();
    const Progress progress = call.PeekProgress(title);
    const Language language = call.PlayerLanguage();
    Json endings = Json::array();
    for (const Ending& ending : title.endings) {
        const auto reached = progress.endings.find(ending.id);
        // An ending not reached yet is listed as well, with its hint and an "end_date" of -1.
        endings.push_back({{"id", ending.id},
                           {"name", ending.name.In(language)},
                           {"summary", ending.summary.In(language)},
                           {"condition_error", ending.hint.In(language)},
                           {"end_date", reached == progress.endings.end() ? -1 : reached->second}});
    }
    return {{"side_chapter", SideChapterStates(call, title)}, {"ending_list", std::move(endings)}};
}

Json ObtainIllustration(Call& call) {
    const Title& title = call.RequestedTitle();
    const std::string name = call.Text("name");
    // The name must be one of the title's own, so a made-up name never gets into the progress.
    Require(std::ranges::count(title.illustrations, name) > 0, Status::NoSuchIllustration);
    Progress& progress = call.ProgressIn(title);
    // A side story is judged by whether its side chapter is being read, the main story by whether
    // the reader is inside a chapter; neither test stands in for the other.
    Require(IsSideStoryRequest(call) ? ReadsSideChapter(call, title) : progress.InChapter(),
            Status::NotTheCurrentChapter);
    progress.illustrations.insert(name);
    return Json::object();
}

Json IllustrationBundle(Call& call) {
    const Title& title = call.RequestedTitle();
    const std::string name = call.Text("id");
    Require(call.PeekProgress(title).illustrations.contains(name), Status::NoSuchIllustration);
    const Catalogue& catalogue = call.service.catalogue;
    for (const std::string& url : catalogue.Bundles(title, call.PlayerLanguage())) {
        // The first match wins, and Bundles puts the title's own bundles before its parent's, so a
        // short's own art goes first.
        if (url.ends_with("_art")) {
            Json record = catalogue.Content().BundleRecord(url);
            // The bundle is the same for each picture of the title; the id tells the client which
            // one it asked for.
            record["id"] = name;
            return {{"resource_info", std::move(record)}};
        }
    }
    throw Refusal(Status::NoSuchResource);
}

const Feature kTitles({
    {"usergame/playinfo", PlayInfo},
    {"usergame/side_chapter_info", SideStoriesAndEndings},
    {"usergame/get_ending_list", SideStoriesAndEndings},
    {"usergame/illust_obtain_byname", ObtainIllustration},
    {"usergame/illust", IllustrationBundle},
});

}  // namespace

}  // namespace quillmere::standin
