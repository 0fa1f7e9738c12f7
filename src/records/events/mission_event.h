#pragma once

#include "engine/base/date_time.h"
#include "records/record.h"

namespace quillmere::records {

/// A mission, with the user's progress in it. Its dates are in Korean time.
struct MissionEventData {
    int tid = -1;
    int mission_group_id = 0;
    int mission_type = 0;  ///< an Enums::MissionEventType
    int quest_type = 0;
    int quest_value = 0;
    int clear_mission = 0;  ///< a mission whose reward must be taken first; 0: none
    int click_event_type = 0;
    std::string click_event_pram;
    int reset_type = 0;
    int cooltime = 0;
    std::string thumnail;
    int reward_id = 0;
    std::string localization_name;
    std::string localization_description;
    std::string vip_thumnail;
    int vip_reward_id = 0;
    std::string vip_localization_description;
    std::string start_date;
    std::string end_date;
    std::string bgImageName;
    int activeRewardMain = 0;

    // The user's state, copied from MissionEventServerData
    int count = 0;
    engine::DateTime expireDate = engine::DateTime::MaxValue();
    engine::DateTime activeTime = engine::DateTime::MaxValue();
    bool isReward = false;
    bool isVipReward = false;

    /// A text that is no date gives the maximum date-time.
    engine::DateTime startDate() const;
    engine::DateTime endDate() const;
    bool isRewardMain() const { return activeRewardMain == 1; }
    bool IsFullCount() const { return count >= quest_value; }
    bool IsReadyReward() const;

    static const FieldTable& Fields();
};

/// A mission board.
struct MissionEventManagement {
    int tid = -1;
    int missionType = -1;
    int missionGroupId = -1;
    std::string bgImage;
    std::string platformComment;
    int active = 0;
    std::string uiType;
    int displayOrder = 0;
    std::string startDateStr;
    std::string endDateStr;
    std::string function1;
    std::string function2;
    std::string function3;

    static const FieldTable& Fields();
};

/// The user's state of one mission, as the server sends it.
struct MissionEventServerData {
    int missionId = -1;
    int count = 0;
    std::string expiredDate;
    std::string activeTime;
    int reward = 0;  ///< 1: taken
    int vipReward = 0;

    static const FieldTable& Fields();
};

}  // namespace quillmere::records
