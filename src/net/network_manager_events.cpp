// Gifts, live events and their rewards.
#include "net/dispatcher.h"
#include "records/commerce/wealth_data.h"
#include "records/content/title_data.h"
#include "records/events/gift_data.h"
#include "records/service_time.h"
#include "records/user/user_data.h"
#include "session/event_state.h"

namespace quillmere::net {
namespace {

using records::YesNo;

using Hints = List<records::TitleHintData>;
using Passes = List<records::TitleAllinoneData>;

// Takes over the hint flag of the open title only. With title 7 open and hints for 5, 7 and 9, the
// second alone is copied.
void ReceiveHints(const Hints& hints) {
    const Ptr<records::UserData> user = Store().userData();
    bool changed = false;
    for (const auto& hint : hints) {
        if (hint->seq_title != Store().seqTitle || !user->userTitleInfoNewData) continue;
        user->userTitleInfoNewData->hint_yn = hint->hint_yn;
        changed = true;
    }
    // Called once after the loop and only if a flag was written, so gifts without a fitting hint
    // do not set the user data again.
    if (changed) Store().SetUserData(user);
}

// Adds to the owned items and removes none. An unset list means that the answer had no
// collection_list; it is left alone, as is a user without title info.
void ReceiveCollectionItems(const std::optional<std::vector<std::int64_t>>& ids) {
    const auto& info = Store().userData()->userTitleInfoNewData;
    if (!ids || !info) return;
    auto& owned = info->collection_item_list;
    for (const std::int64_t id : *ids) {
        // The search runs over the growing list, so repeats within the answer are caught too:
        // owned 3, 5 with ids 5, 8, 8 becomes 3, 5, 8. Existing items keep their order.
        if (std::ranges::find(owned, id) == owned.end()) owned.push_back(id);
    }
}

void ReceiveAllinonePasses(const std::optional<Passes>& passes) {
    if (!passes) return;
    for (const auto& pass : *passes) {
        // Passes can be for titles other than the open one, so each is looked up by its own
        // number. One that the store does not know is skipped and the rest go on.
        const auto title = Store().GetTitleData(pass->seq_title);
        if (!title) continue;
        title->SetAllinone(pass->allinone_yn);
        if (pass->seq_title == Store().seqTitle) {
            // Only the open title's pass reaches the inventory. The value is read from the title
            // after SetAllinone, not from the pass itself, so the two lines must keep this order.
            Store().inventory.allinone_buff.Set(title->allinone_title);
        }
    }
}

/// What a received gift changes besides the wallet, read whole before any of it is stored.
struct GiftReceipt {
    // Hints and new items are read without a check, while the collection and the passes are read
    // only if present. Keep that difference when adding fields: an optional list that is absent
    // must stay unset, not become a failure.
    explicit GiftReceipt(const Answer& datas)
        : hints(datas["receive_title_hint_info"].List<records::TitleHintData>()),
          newItems(datas["new_item_list"]) {
        if (const Answer ids = datas["collection_list"]) {
            collection = ids.As<std::vector<std::int64_t>>();
        }
        // The result is dropped on purpose: parsing here brings out a malformed costume before
        // anything is stored. DressItemListParsing parses the same node again later, when hints
        // and collection items have already been written.
        newItems.List<records::UserTitleItemData>();
        if (const Answer listed = datas["receive_title_allinone_info"]) {
            passes = listed.List<records::TitleAllinoneData>();
        }
    }

    Hints hints;
    std::optional<std::vector<std::int64_t>> collection;
    // Kept as a raw answer rather than a list because DressItemListParsing takes the node and does
    // its own parsing.
    Answer newItems;
    std::optional<Passes> passes;
};

/// One mission's entry of the answer, as the store takes it.
struct MissionUpdate {
    int id = 0;
    int count = 0;
    engine::DateTime expires;
    engine::DateTime active;
    bool reward = false;
    bool vipReward = false;
};

// Works in two passes: every entry is converted first, then all are handed over. A bad third entry
// thus stops the work before the first two have changed any mission.
void SetMissionEventData(const Answer& answer) {
    std::vector<MissionUpdate> updates;
    for (const Answer& entry : answer["datas"]["last_mission_list"].Items()) {
        const auto mission = entry.As<records::MissionEventServerData>();
        // A mission that cannot say when it ends is not taken for one that never does.
        updates.push_back({.id = mission.missionId,
                           .count = mission.count,
                           .expires = entry["expired"].Date(),
                           .active = records::ParseDateText(mission.activeTime),
                           .reward = mission.reward == 1,
                           .vipReward = mission.vipReward == 1});
    }
    // Updates are applied one by one by mission id, in the order of the answer. Missions that the
    // answer leaves out are not touched by this loop.
    for (const MissionUpdate& update : updates) {
        Store().Events().UpdateMissionEventData(update.id, update.count, update.expires,
                                                update.active, update.reward, update.vipReward);
    }
}

// The schedule and the running events are replaced as a whole; the completed ones only if the
// answer lists them. All three are read into locals first, and state is written in the last lines.
void SetConnectEventData(const Answer& answer) {
    const Answer events = answer["datas"]["connection_event"];
    auto schedules = events["schedule_list"].List<records::ConnectEventScheduleData>();
    auto running = events["connection_event_list"].List<records::ConnectEventData>();
    // Without the list the completed events stay as they were.
    std::optional<std::vector<int>> completed;
    if (const Answer listed = answer["datas"]["complete_event_list"]) {
        // Makes the optional hold an empty vector before any event is added. A list that is
        // present but empty therefore clears the completed events, whereas an absent one leaves
        // them.
        completed.emplace();
        for (const Answer& event : listed.Items()) completed->push_back(event["seq_event"].Int());
    }

    auto& state = Store().Events();
    state.connectEventScheduleDataList = std::move(schedules);
    state.connectEventDataList = std::move(running);
    if (completed) state.connectEventCompleteId = std::move(*completed);
}

// Tells three results apart: no value without total_reward_info, 0 when it is there but has no
// goods, otherwise the count of the first goods. With counts 50 and 20 the result is 50, not 70.
std::optional<int> FirstRewardCount(const Answer& answer) {
    const Answer rewards = answer["datas"]["total_reward_info"];
    if (!rewards) return std::nullopt;
    const auto goods = rewards.As<records::TotalRewardData>().goods_list;
    return goods.empty() ? 0 : goods.front()->count;
}

}  // namespace

// The list goes to the caller as the result; the reader passed here stores nothing in the session.
Call<Ptr<records::GiftListData>> NetworkManager::GiftListData(
    Completion<Ptr<records::GiftListData>> callback) {
    return Send(Common(SERVER_GIFTLIST_URL, {{"list_size", 1}, {"page", 0}}), callback,
                ReadRecord<records::GiftListData>);
}

Call<> NetworkManager::GiftReceiveData(Enums::GiftReceiveType type, std::int64_t seqUserGift,
                                       Completion<> callback) {
    return Send(Common(SERVER_GIFT_RECEIVE_URL, {{"type", type}, {"seq_user_gift", seqUserGift}}),
                callback, [](const Answer& answer) {
                    // Reads the whole gift before the four calls below start writing. Reading each
                    // part just before storing it would let a failure in the last part leave the
                    // earlier ones applied.
                    const GiftReceipt gifts(answer["datas"]);
                    ReceiveHints(gifts.hints);
                    ReceiveCollectionItems(gifts.collection);
                    // True lets an open dress room ask for its side stories again, since the
                    // costume did not come from a purchase that does so itself.
                    DressItemListParsing(gifts.newItems, true);
                    ReceiveAllinonePasses(gifts.passes);
                });
}

Call<> NetworkManager::GiftDeleteData(std::int64_t seqUserGift, Completion<> callback) {
    Params data;
    // kAllGifts is a marker, not a gift number: for it the request goes out without seq_user_gift.
    // Any other value names the one gift to delete.
    if (seqUserGift != kAllGifts) data.emplace_back("seq_user_gift", seqUserGift);
    return Send(Common(SERVER_GIFT_DELETE_URL, std::move(data)), callback);
}

Call<Ptr<records::RouletteGroupData>> NetworkManager::RouletteData(
    Completion<Ptr<records::RouletteGroupData>> callback) {
    return Send(Common(SERVER_ROULETTE_URL), callback, ReadRecord<records::RouletteGroupData>);
}

Call<Ptr<records::RouletteData>> NetworkManager::RouletteObtain(
    Completion<Ptr<records::RouletteData>> callback) {
    return Send(Common(SERVER_ROULETTE_OBTAIN_URL), callback, ReadRecord<records::RouletteData>);
}

Call<Ptr<records::AttendanceGroupData>> NetworkManager::AttendanceData(
    Completion<Ptr<records::AttendanceGroupData>> callback) {
    return Send(Common(SERVER_ATTENDANCE_URL), callback, ReadRecord<records::AttendanceGroupData>);
}

// The flag is turned into text by YesNo before it is sent, so the parameter does not travel as a
// plain bool.
Call<> NetworkManager::AttendanceRewardData(std::string reward_index, bool video_view_flag,
                                            Completion<> callback) {
    return Send(Common(SERVER_ATTENDANCE_REWARD_URL, {{"reward_index", reward_index},
                                                      {"video_view_flag", YesNo(video_view_flag)}}),
                callback);
}

Call<> NetworkManager::VideoGiftDailyData(Completion<> callback) {
    return Send(Common(SERVER_VIDEO_GIFT_DAILY_URL), callback);
}

Call<> NetworkManager::VideoGiftDailyViewData(Completion<> callback) {
    return Send(Common(SERVER_VIDEO_GIFT_DAILY_VIEW_URL), callback);
}

Call<> NetworkManager::VideoGiftDailyRewardData(std::string flag, Completion<> callback) {
    return Send(Common(SERVER_VIDEO_GIFT_DAILY_REWARD_URL, {{"reward_type", flag}}), callback);
}

Call<> NetworkManager::RefreshMissionEvent(Completion<> callback) {
    return Send(Common(SERVER_REFRESH_MISSION), callback, SetMissionEventData);
}

// Uses the same reader as RefreshMissionEvent, so the answer must carry last_mission_list; its
// counts and reward flags then reach the event state without a separate refresh.
Call<> NetworkManager::RewardMissionEvent(int missionId, Completion<> callback) {
    return Send(Common(SERVER_REWARD_MISSION, {{"mission_id", missionId}}), callback,
                SetMissionEventData);
}

Call<> NetworkManager::ADWatchingMissionEvent(Completion<> callback) {
    return Send(Common(SERVER_VIDEO_MISSION, {{"whereCategory", "PLATFORM_MISSION"}}), callback,
                SetMissionEventData);
}

Call<> NetworkManager::ConnectEventSchedule(Completion<> callback) {
    return Send(Common(SERVER_EVENT_CONNECT_SCHEDULE), callback, SetConnectEventData);
}

// No reader is given, so this call does not alter the event lists itself. The completed ids are
// written by SetConnectEventData, which ConnectEventSchedule uses.
Call<> NetworkManager::ConnectEventReward(int eventId, Completion<> callback) {
    return Send(Common(SERVER_EVENT_CONNECT_REWARD, {{"event_id", eventId}}), callback);
}

// The caller has to handle an unset result, which means that the answer held no reward
// information, separately from a count of 0.
Call<std::optional<int>> NetworkManager::SnsReward(std::int64_t snsTid,
                                                   Completion<std::optional<int>> callback) {
    return Send(Common(SERVER_SNS_REWARD, {{"sns_event_tid", snsTid}}), callback, FirstRewardCount);
}

}  // namespace quillmere::net
