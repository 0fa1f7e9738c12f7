// The answers of the paths that no feature serves yet: the shop, the closet, the live events and
// the gift videos. Nothing is on offer: every list is empty, and every attempt to buy or claim
// something is refused. A feature that serves one of these paths replaces its answer here.

#include "standin/server/calls/call.h"

namespace quillmere::standin {
namespace {

Json EmptyLists(std::initializer_list<const char*> keys) {
    Json datas = Json::object();
    for (const char* key : keys) {
        datas[key] = Json::array();
    }
    return datas;
}

template <Status kStatus>
Json Refuse(Call&) {
    throw Refusal(kStatus);
}

Json Attendance(Call&) {
    // A negative day means that no attendance event is running.
    return {{"userAttendance_info", {{"reward_day", -1}}}, {"attendance_info", Json::array()}};
}

Json ConnectionEvents(Call&) {
    return {{"connection_event", EmptyLists({"schedule_list", "connection_event_list"})},
            {"complete_event_list", Json::array()}};
}

Json Ticker(Call& call) {
    call.envelope["notice_gms_key"] = "";
    return EmptyLists({"notice_gms_list"});
}

Json GemHistory(Call& call) {
    return {{"gem", call.GetWallet().Count(kGem)},
            {"total_count", 0},
            {"total_page", 0},
            {"list", Json::array()}};
}

constexpr auto kNoItem = Refuse<Status::NoSuchItem>;
constexpr auto kNoVideo = Refuse<Status::NoMoreVideos>;
constexpr auto kNoMission = Refuse<Status::NoSuchMission>;

const Feature kNothingOnOffer(
    {
        {"game/shop", [](Call&) { return EmptyLists({"user_product_purchase_list"}); }},
        {"game/roulette", [](Call&) { return EmptyLists({"list"}); }},
        {"usergame/giftlist", [](Call&) { return EmptyLists({"list_receivable", "list_passed"}); }},
        {"usergame/mission/refresh_platform_mission",
         [](Call&) { return EmptyLists({"last_mission_list"}); }},
        {"usergame/closet",
         [](Call&) {
             return EmptyLists({"obtain_item_list", "character_list", "closet_resource_list"});
         }},
        {"usergame/attendance", Attendance},
        {"usergame/gem_history", GemHistory},
        {"event/event_schedule", ConnectionEvents},
        {"event/notice_gms", Ticker},
        {"event/event_reward", kNoItem},
        {"shop/check_product", kNoItem},
        {"shop/buy_product", kNoItem},
        {"shop/product_receive", kNoItem},
        {"usergame/attendance_obtain", kNoItem},
        {"usergame/collection_item_buy", kNoItem},
        {"usergame/dress_buy", kNoItem},
        {"usergame/dress_equip", kNoItem},
        {"usergame/gift_delete", kNoItem},
        {"usergame/gift_receive", kNoItem},
        {"usergame/ingame_shop/buy_ingame_item", kNoItem},
        {"usergame/ingame_shop/get_ingame_shop_info", kNoItem},
        {"usergame/roulette_obtain", kNoItem},
        {"usergame/sns_reward", kNoItem},
        {"usergame/mission/reward_platform_mission", kNoMission},
        {"video/ad_watching_compleat_reward", kNoMission},
        {"video/story_energy", kNoVideo},
        {"video/video_gift", kNoVideo},
        {"video/video_gift_daily", kNoVideo},
        {"video/video_gift_daily_get_reward", kNoVideo},
        {"video/video_gift_daily_view", kNoVideo},
    },
    Feature::Kind::StandsIn);

}  // namespace

}  // namespace quillmere::standin
