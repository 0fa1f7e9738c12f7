#pragma once

#include <memory>

#include "records/events/gift_data.h"

namespace quillmere::test {

/// A board of `gems.size()` days whose cell `rewardDay` can be taken today.
inline std::shared_ptr<records::AttendanceGroupData> AttendanceBoard(std::vector<int> gems,
                                                                     int rewardDay) {
    auto board = std::make_shared<records::AttendanceGroupData>();
    board->userAttendance_info = std::make_shared<records::AteendanceUserInfo>();
    board->userAttendance_info->reward_day = rewardDay;
    for (int i = 0; i < std::ssize(gems); ++i) {
        auto day = std::make_shared<records::AteendanceInfo>();
        day->reward_index = i + 1;
        day->day = i + 1;
        auto reward = std::make_shared<records::AteendanceInfo::RewardItem>();
        reward->reward_type = "GEM";
        reward->reward_value = gems[i];
        day->attendance_item_info.push_back(reward);
        board->attendance_info.push_back(day);
    }
    return board;
}

inline std::shared_ptr<records::AttendanceGroupData> MonthBoard(int rewardDay) {
    std::vector<int> gems;
    for (int i = 0; i < 28; ++i) gems.push_back(i % 7 == 6 ? 30 : 10 + 5 * (i % 3 == 2));
    return AttendanceBoard(gems, rewardDay);
}

}  // namespace quillmere::test
