#pragma once

#include "engine/base/date_time.h"
#include "records/record.h"

namespace quillmere::engine {
class Sprite;
}

namespace quillmere::records {

/// One gift of the gift box.
struct GiftData {
    struct GiftItem {
        std::string reward_type = "0";
        std::string item_category = "0";
        std::string item_id = "0";
        int item_qny = 0;
        int seq_title = 0;
        std::int64_t seq_product = 0;
        std::int64_t item_info_id = 0;  ///< the tid of a TotalItemInfo

        static const FieldTable& Fields();
    };

    int seqUserGift = 0;
    std::string gift_type;  ///< "PACKAGE", "MONTH_SUB" and "PRODUCT" are gifts of a shop product
    std::string message;
    std::string contents;
    std::int64_t endDate = 0;
    std::string gift_item_key = "0";  ///< the product's id; a key containing "/" names none
    List<GiftItem> gift_item;
    bool receivable = true;
    std::shared_ptr<engine::Sprite> spIcon;
    std::optional<std::string>
        localization_platform_message;  ///< when present, shown in place of `message`
    int content_main_type = 0;          ///< 3: the contents are the product of gift_item_key

    static const FieldTable& Fields();
};

/// The gift box.
struct GiftListData {
    int videoGiftRemainCoolTime = 0;
    List<GiftData> list_receivable;
    List<GiftData> list_passed;  ///< received or expired

    static const FieldTable& Fields();
};

struct AteendanceUserInfo {
    std::string regist_date;
    engine::DateTime attend_date = engine::DateTime::MinValue();
    int reward_day = 0;  ///< days rewarded so far; negative: the lobby skips its attendance check

    static const FieldTable& Fields();
};

/// One day of the attendance board.
struct AteendanceInfo {
    struct RewardItem {
        std::string reward_type;
        int reward_value = 0;

        static const FieldTable& Fields();
    };

    int reward_index = 0;
    std::string reward_desc;
    int day = 0;
    List<RewardItem> attendance_item_info;

    static const FieldTable& Fields();
};

/// The attendance board and the user's place on it.
struct AttendanceGroupData {
    Ptr<AteendanceUserInfo> userAttendance_info;
    List<AteendanceInfo> attendance_info;

    static const FieldTable& Fields();
};

/// A slot of the roulette, or the result of a draw.
struct RouletteData {
    int rewardIndex = 0;
    std::string rewardType;
    std::string rewardDesc;
    int rewardValue = 0;

    static const FieldTable& Fields();
};

struct RouletteGroupData {
    List<RouletteData> list;

    static const FieldTable& Fields();
};

/// One line of the gem history.
struct GemHistoryData {
    int gem = 0;
    std::string desc;
    engine::DateTime registDate = engine::DateTime::MinValue();
    engine::DateTime endDate = engine::DateTime::MinValue();
    int log_type = 0;
    int seq_title = 0;
    int seq_chapter = 0;

    static const FieldTable& Fields();
};

/// One page of the gem history.
struct GemHistoryGroupData {
    int gem = 0;
    int totalCount = 0;
    int totalPage = 0;
    List<GemHistoryData> list;

    static const FieldTable& Fields();
};

}  // namespace quillmere::records
