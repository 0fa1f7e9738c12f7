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

namespace quillmere::test {

/// A gift of `gems` gems that ends at `endDate`, as the server sends it.
inline std::string GiftJson(int seq, const std::string& message, int gems, std::int64_t endDate) {
    return R"({"seq_user_gift":)" + std::to_string(seq) + R"(,"gift_type":"GOOD","message":")" +
           message + R"(","contents":"","end_date":)" + std::to_string(endDate) +
           R"(,"gift_item_key":"0","content_main_type":0,"gift_item":[{"item_category":"GOOD",)"
           R"("item_id":"1","item_qny":)" +
           std::to_string(gems) + "}]}";
}

/// The "datas" of a gift list: three gifts to receive and one that has expired, at `now`.
inline std::string GiftListJson(std::int64_t now) {
    return R"({"list_receivable":[)" + GiftJson(1, "Welcome to Quillmere", 50, now + 3 * 86'400) +
           "," + GiftJson(2, "Lantern festival gift", 20, now + 5 * 3'600 + 1'200) + "," +
           GiftJson(3, "For tonight only", 10, now + 40 * 60 + 30) + R"(],"list_passed":[)" +
           GiftJson(4, "Spring reading week", 15, now - 3'600) + "]}";
}

/// The "datas" of the roulette's wheel, one slot of gems for each value.
inline std::string RouletteJson(const std::vector<int>& values) {
    std::string list;
    for (int i = 0; i < std::ssize(values); ++i) {
        list += (i ? "," : "") + std::string(R"({"reward_index":)") + std::to_string(i) +
                R"(,"reward_type":"GEM","reward_desc":"roulette_gems","reward_value":)" +
                std::to_string(values[i]) + "}";
    }
    return R"({"list":[)" + list + "]}";
}

}  // namespace quillmere::test
