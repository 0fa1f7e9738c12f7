/*
 * Answers which sales, missions and connection gifts count at this moment, from lists that are
 * filled elsewhere. Nothing is cached: each query filters the stored lists again, so an answer can
 * change as time passes. The broader queries build on the narrower ones, and the current title,
 * chapter and time come from the cache data manager.
 */
#include "session/event_state.h"

#include <algorithm>

#include "session/cache_data_manager.h"

namespace quillmere::session {

using namespace records;

// The time is read once, so all sales are judged against the same instant.
List<SaleEventData> EventState::saleEventListData() const {
    const double now = CacheDataManager::Instance().serverTimestamp();
    return Filter(mSaleEventListData,
                  [now](const SaleEventData& sale) { return sale.IsRunningAt(now); });
}

List<SaleEventData> EventState::GetSaleEventList(int titleId) const {
    return Filter(saleEventListData(),
                  [titleId](const SaleEventData& sale) { return sale.seq_title == titleId; });
}

Ptr<SaleEventData> EventState::GetSaleEvent(std::string_view eventType, int titleId) const {
    return FindBy(GetSaleEventList(titleId), &SaleEventData::event_type, eventType);
}

// Both chapter limits are inclusive: a sale from 3 to 5 covers 3 and 5 but not 6. Only the one
// sale GetSaleEvent() returns is tested.
bool EventState::isSaleEvent(std::string_view eventType, int chapter) const {
    const auto& store = CacheDataManager::Instance();
    if (chapter == -1) chapter = store.seq_chapter;
    const auto sale = GetSaleEvent(eventType, store.seqTitle);
    return sale && sale->start_chapter <= chapter && chapter <= sale->end_chapter;
}

// A group needs both its flag set to 1 and at least one mission within its dates; a flagged group
// with no current mission is left out.
List<MissionEventManagement> EventState::GetActiveMissionEventManagementList() const {
    return Filter(missionEventManagementData, [this](const MissionEventManagement& group) {
        return group.active == 1 && IsActiveMissionEvent(group);
    });
}

List<MissionEventData> EventState::GetActiveMissionDataList(
    const MissionEventManagement& group) const {
    const auto& store = CacheDataManager::Instance();
    return Filter(missionEventData, [&](const MissionEventData& mission) {
        return mission.mission_group_id == group.missionGroupId &&
               store.IsBetweenKoreaDate(mission.startDate(), mission.endDate());
    });
}

List<MissionEventData> EventState::GetActiveAllMissionDataList() const {
    List<MissionEventData> missions;
    for (const auto& group : GetActiveMissionEventManagementList()) {
        // Moves pointers out of the temporary filtered list, so the stored missions stay
        // untouched.
        std::ranges::move(GetActiveMissionDataList(*group), std::back_inserter(missions));
    }
    return missions;
}

bool EventState::IsActiveMissionEventManagement() const {
    return !GetActiveMissionEventManagementList().empty();
}

bool EventState::IsActiveMissionEvent(const MissionEventManagement& group) const {
    return !GetActiveMissionDataList(group).empty();
}

void EventState::UpdateMissionEventData(int tid, int count, engine::DateTime expireDate,
                                        engine::DateTime activeTime, bool isReward,
                                        bool isVipReward) {
    const auto mission = FindBy(missionEventData, &MissionEventData::tid, tid);
    // An unknown tid changes nothing, not even the inventory's counter below.
    if (!mission) return;
    mission->count = count;
    mission->expireDate = expireDate;
    mission->activeTime = activeTime;
    mission->isReward = isReward;
    mission->isVipReward = isVipReward;
    CacheDataManager::Instance().inventory.dailyOfferwallCount.Set(count);
}

bool EventState::IsMissionEventReward() const {
    const int offerwall = CacheDataManager::Instance().offerwallMissionType;
    return std::ranges::any_of(missionEventData, [offerwall](const auto& mission) {
        return mission->mission_type == offerwall && !mission->isReward && mission->IsFullCount();
    });
}

void EventState::ResetMissionEventData() {
    for (const auto& mission : missionEventData) {
        mission->count = 0;
        // The latest possible date stands for no expiry until an update brings a real one.
        mission->expireDate = engine::DateTime::MaxValue();
        mission->isReward = false;
        mission->isVipReward = false;
    }
}

Ptr<ConnectEventScheduleData> EventState::EnableConnectEvent() const {
    return FindIf(connectEventScheduleDataList, std::mem_fn(&ConnectEventScheduleData::IsEnable));
}

bool EventState::IsRewardConnect() const {
    // Null when no schedule is enabled, and the answer is then false.
    const auto schedule = EnableConnectEvent();
    return schedule && std::ranges::any_of(schedule->connectionEventList(), [this](int giftId) {
               const auto gift =
                   FindBy(connectEventDataList, &ConnectEventData::seqConnectGiftId, giftId);
               // A gift id without a record is skipped. Here isReward() has to be true, whereas
               // IsMissionEventReward() looks for missions whose isReward is still false.
               return gift && gift->IsOfferedToday() && gift->isReward();
           });
}

}  // namespace quillmere::session
