#pragma once

#include "engine/base/date_time.h"
#include "records/record.h"

namespace quillmere::records {

/// A schedule of rewards for being connected. Its dates are in Korean time.
struct ConnectEventScheduleData {
    int seq = -1;
    std::string start_date;
    std::string end_data;
    std::string connectionEventArray;
    int enable = 0;
    std::string imageUrl;
    std::string viewOptionArray;
    std::string comment;

    /// A text that is no date gives the maximum date-time.
    engine::DateTime startDate() const;
    engine::DateTime endDate() const;
    std::vector<int> connectionEventList() const;
    std::vector<int> viewOptionList() const;

    bool IsEnable() const;
    /// Whether one of its rewards can be taken now.
    bool IsCurrentGetReward() const;
    /// Whether one of its rewards is still to be had today.
    bool IsYetReward() const;

    static const FieldTable& Fields();
};

/// One reward with its daily window, in Korean time.
struct ConnectEventData {
    int seqConnectGiftId = -1;
    std::string start_date;
    std::string end_date;
    std::string start_time;
    std::string end_time;
    std::string items;
    bool isTimeTextActive = false;

    /// A text that is no date gives the maximum date-time.
    engine::DateTime startDay() const;
    engine::DateTime endDay() const;
    /// A text that is no time of day gives the minimum time span.
    engine::TimeSpan startTime() const;
    engine::TimeSpan endTime() const;

    bool IsCompleted() const;
    bool IsOfferedToday() const;
    /// Whether it is not taken yet and its daily window is open.
    bool isReward() const;

    static const FieldTable& Fields();
};

}  // namespace quillmere::records
