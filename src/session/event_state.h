#pragma once

#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "records/events/connect_event.h"
#include "records/events/mission_event.h"
#include "records/events/sale_event.h"

namespace quillmere::session {

/// The live events: sales, missions and connection rewards. Their clock is the store's.
class EventState {
public:
    records::List<records::MissionEventData> missionEventData;
    records::List<records::MissionEventManagement> missionEventManagementData;
    records::List<records::ConnectEventScheduleData> connectEventScheduleDataList;
    records::List<records::ConnectEventData> connectEventDataList;
    std::vector<int> connectEventCompleteId;

    /// The sale look-ups see only sales that run now.
    records::List<records::SaleEventData> saleEventListData() const;
    void SetSaleEventListData(records::List<records::SaleEventData> sales) {
        mSaleEventListData = std::move(sales);
    }
    records::List<records::SaleEventData> GetSaleEventList(int titleId) const;
    records::Ptr<records::SaleEventData> GetSaleEvent(std::string_view eventType,
                                                      int titleId) const;
    /// Whether the current title's sale of that type covers the chapter (-1: the current one).
    bool isSaleEvent(std::string_view eventType, int chapter = -1) const;

    records::List<records::MissionEventManagement> GetActiveMissionEventManagementList() const;
    records::List<records::MissionEventData> GetActiveMissionDataList(
        const records::MissionEventManagement& group) const;
    records::List<records::MissionEventData> GetActiveAllMissionDataList() const;
    bool IsActiveMissionEventManagement() const;
    bool IsActiveMissionEvent(const records::MissionEventManagement& group) const;
    void UpdateMissionEventData(int tid, int count, engine::DateTime expireDate,
                                engine::DateTime activeTime, bool isReward, bool isVipReward);
    /// Whether an offer-wall mission has a reward waiting.
    bool IsMissionEventReward() const;
    void ResetMissionEventData();

    records::Ptr<records::ConnectEventScheduleData> EnableConnectEvent() const;
    /// Whether the enabled schedule has a gift that can be taken now.
    bool IsRewardConnect() const;
    /// Nothing to forget: the next schedule answer replaces all connection data.
    void ResetConnectionData() {}

private:
    records::List<records::SaleEventData> mSaleEventListData;
};

}  // namespace quillmere::session
