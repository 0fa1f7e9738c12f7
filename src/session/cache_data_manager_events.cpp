/*
 * Works out which sales, missions and connect events are in force, by filtering the stored lists
 * on each call instead of keeping a result. Sales are narrowed in steps, from running now to one
 * title to one event type. Missions belong to groups through the group id, and a group is active
 * only while its flag is 1 and at least one of its missions is within its dates. The mission
 * update and reset methods write into the stored records that these queries read.
 */
#include <algorithm>

#include "session/cache_data_manager.h"

namespace quillmere::session {

using namespace records;

List<SaleEventData> CacheDataManager::saleEventListData() const {
    return Filter(mSaleEventListData, [this](const SaleEventData& sale) {
        return sale.IsRunningAt(serverTimestamp());
    });
}

List<SaleEventData> CacheDataManager::GetSaleEventList(int titleId) const {
    return Filter(saleEventListData(),
                  [titleId](const SaleEventData& sale) { return sale.seq_title == titleId; });
}

Ptr<SaleEventData> CacheDataManager::GetSaleEvent(std::string_view eventType, int titleId) const {
    return FindBy(GetSaleEventList(titleId), &SaleEventData::event_type, eventType);
}

bool CacheDataManager::isSaleEvent(std::string_view eventType, int chapter) const {
    // The value -1 stands for the current chapter. Both ends of the sale's range count, so a sale
    // from chapter 3 to 5 holds for 3, 4 and 5 but not for 6.
    if (chapter == -1) chapter = seq_chapter;
    const auto sale = GetSaleEvent(eventType, seqTitle);
    return sale && sale->start_chapter <= chapter && chapter <= sale->end_chapter;
}

List<MissionEventManagement> CacheDataManager::GetActiveMissionEventManagementList() const {
    return Filter(missionEventManagementData, [this](const MissionEventManagement& group) {
        return group.active == 1 && IsActiveMissionEvent(group);
    });
}

// The group's own active flag is not looked at here; GetActiveMissionEventManagementList is the
// place that checks it.
List<MissionEventData> CacheDataManager::GetActiveMissionDataList(
    const MissionEventManagement& group) const {
    return Filter(missionEventData, [&](const MissionEventData& mission) {
        return mission.mission_group_id == group.missionGroupId &&
               IsBetweenKoreaDate(mission.startDate(), mission.endDate());
    });
}

List<MissionEventData> CacheDataManager::GetActiveAllMissionDataList() const {
    List<MissionEventData> missions;
    // Each group returned here has at least one mission in its dates, because the same mission
    // filter already decided whether the group is active.
    for (const auto& group : GetActiveMissionEventManagementList()) {
        std::ranges::move(GetActiveMissionDataList(*group), std::back_inserter(missions));
    }
    return missions;
}

bool CacheDataManager::IsActiveMissionEventManagement() const {
    return !GetActiveMissionEventManagementList().empty();
}

bool CacheDataManager::IsActiveMissionEvent(const MissionEventManagement& group) const {
    return !GetActiveMissionDataList(group).empty();
}

void CacheDataManager::UpdateMissionEventData(int tid, int count, engine::DateTime expireDate,
                                              engine::DateTime activeTime, bool isReward,
                                              bool isVipReward) {
    const auto mission = FindBy(missionEventData, &MissionEventData::tid, tid);
    // An unknown tid changes nothing, and the daily count in the inventory keeps its value too.
    if (!mission) return;
    mission->count = count;
    mission->expireDate = expireDate;
    mission->activeTime = activeTime;
    mission->isReward = isReward;
    mission->isVipReward = isVipReward;
    // Published last, so code that reacts to the count finds the mission record already updated.
    inventory.dailyOfferwallCount.Set(count);
}

// True when an offerwall mission has reached its full count and its reward is still open. Mission
// dates play no part in this test.
bool CacheDataManager::IsMissionEventReward() const {
    return std::ranges::any_of(missionEventData, [this](const auto& mission) {
        return mission->mission_type == offerwallMissionType && !mission->isReward &&
               mission->IsFullCount();
    });
}

void CacheDataManager::ResetMissionEventData() {
    for (const auto& mission : missionEventData) {
        mission->count = 0;
        // The largest date serves as no expiry, since no clock reading comes after it. The
        // activeTime field keeps its old value through a reset.
        mission->expireDate = engine::DateTime::MaxValue();
        mission->isReward = false;
        mission->isVipReward = false;
    }
}

Ptr<ConnectEventScheduleData> CacheDataManager::EnableConnectEvent() const {
    return FindIf(connectEventScheduleDataList, std::mem_fn(&ConnectEventScheduleData::IsEnable));
}

// Joins the enabled schedule's gift ids to the gift records. An id without a record is passed
// over, and with no enabled schedule the answer is false.
bool CacheDataManager::IsRewardConnect() const {
    const auto schedule = EnableConnectEvent();
    return schedule && std::ranges::any_of(schedule->connectionEventList(), [this](int giftId) {
               const auto gift =
                   FindBy(connectEventDataList, &ConnectEventData::seqConnectGiftId, giftId);
               return gift && gift->IsOfferedToday() && gift->isReward();
           });
}

}  // namespace quillmere::session
