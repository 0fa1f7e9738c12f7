// What the lobby is built from.

#include "standin/server/calls/common_records.h"

namespace quillmere::standin {
namespace {

// Asking for this can change the player's state: the gift count goes through GiftsOf, which sends
// the welcome presents on the first look, so their hours start to run from here even if the gift
// box is never opened.
Json Wealth(Call& call) {
    return {{"user_info",
             {{"present", ReceivableGifts(call)},
              {"access_event_message", ""},
              {"user_sns_event_list", SnsClaimed(call)},
              {"user_month_sub_list", SubscriptionList(call)},
              {"user_buff_list", BuffList(call)},
              {"user_daily_video_info", DailyVideoInfo(call)}}},
            {"user_goods_list", call.GetWallet().GoodsList()}};
}

// Goes through the whole catalogue, so a title that is not released yet is not left out at this
// point.
Json TitleStandings(Call& call) {
    Json list = Json::array();
    for (const Title& title : call.service.catalogue.Titles()) {
        list.push_back(StandingRecord(title, call.PeekProgress(title), call.now));
    }
    return {{"title_info_list", std::move(list)}, {"event_info_list", SaleRecords(call)}};
}

Json LobbyFrame(Call& call) {
    return {{"main_tab_info", call.Files().Lobby().frame}};
}

Json CommonResources(Call& call) {
    const Catalogue& catalogue = call.service.catalogue;
    Json bundles = Json::array();
    for (const std::string& url : catalogue.Content().Bundles("common", call.PlayerLanguage())) {
        // Whole paths are compared, so "common/classic" is dropped while a longer path that begins
        // with it stays in the list.
        if (url != kClassicBundle && url != kActionBundle) {
            bundles.push_back(catalogue.Content().BundleRecord(url));
        }
    }
    // No video brings energy or the story's free gems.
    Json datas = {{"VIDEO_CHAPTER_END_REWARD", std::to_string(ChapterVideoGems(call))},
                  {"VIDEO_VIEW_LIMIT_PER_DAY", std::to_string(WaitVideosPerDay(call))},
                  {"COST_CHARACTER_NAME_CHANGE", std::to_string(RenameGems(call))},
                  {"AUTO_POPUP_OPTION", "0"},
                  {"list", std::move(bundles)}};
    // Merged last and at the top level: a constant with the same key as an entry above would
    // replace it, "list" included.
    datas.update(VideoMissionConstants(call));
    return datas;
}

Json Notices(Call& call) {
    const Json& notices = call.Files().Lobby().notices;
    return {{"total_count", notices.size()}, {"list", notices}};
}

Json SetFavourite(Call& call) {
    const Title& title = call.RequestedTitle();
    Progress& progress = call.ProgressIn(title);
    // One number is both flag and time: 0 means no favourite, and marking a favourite again moves
    // its time to now. The answer sends that number, not true or false.
    progress.favouriteSince = call.Flag("is_favorite") ? call.now : 0;
    return {
        {"seq_title", title.id}, {"is_favorite", progress.favouriteSince}, {"list", Json::array()}};
}

const Feature kLobbys({
    {"usergame/info", Wealth},
    {"usergame/title_info", TitleStandings},
    {"game/lobby_frame", LobbyFrame},
    {"game/common_resource", CommonResources},
    {"event/notice", Notices},
    {"usergame/favorite", SetFavourite},
});

}  // namespace

}  // namespace quillmere::standin
