#pragma once

#include "engine/base/date_time.h"
#include "records/record.h"

namespace quillmere::records {

/// One kind of goods that the user holds (`UserWealthData::UserGoods`), apart so that a header
/// can name it alone.
struct UserGoods {
    std::int64_t tid = 0;             ///< of the ItemGoodsData
    int count = 0;                    ///< in a TotalRewardData, the change
    std::int64_t remain_seconds = 0;  ///< until it is fully charged, from `countedFrom`
    std::string free_gem_min_expire;
    /// The server time at which the store took the entry in.
    std::optional<std::int64_t> countedFrom;

    std::int64_t FullChargeTime() const { return countedFrom.value_or(0) + remain_seconds; }

    static const FieldTable& Fields();
};

/// What the signed-in user owns.
struct UserWealthData {
    using UserGoods = records::UserGoods;

    /// An answer may carry only some of the lists and the daily record; the others stay as stored.
    struct UserInfo {
        struct UserSubscribeInfo {
            int seqProduct = 0;
            engine::DateTime startDate = engine::DateTime::MinValue();
            engine::DateTime endDate = engine::DateTime::MinValue();
            bool isAutoPlay = false;

            static const FieldTable& Fields();
        };

        struct UserBuffInfo {
            int seqUserBuffIdx = -1;
            std::string buffName;  ///< the name of a BuffType
            int buffId = -1;
            int seqTitleId = -1;  ///< 0: every title
            std::string buffType;
            int buffValue = 0;
            std::int64_t startTimestamp = 0;
            std::int64_t endTimestamp = 0;

            engine::DateTime startDate() const;
            engine::DateTime endDate() const;
            bool AppliesTo(int seqTitle) const { return seqTitleId == 0 || seqTitleId == seqTitle; }

            static const FieldTable& Fields();
        };

        /// Today's rewarded videos, and which milestone rewards were taken.
        struct UserDailyFreeGemInfo {
            int dailyShownCount = 0;
            bool isDailyComplete = false;
            std::string isDailyCompleteString_3;
            std::string isDailyCompleteString_6;
            std::string isDailyCompleteString_9;
            std::string isDailyCompleteString_12;
            std::string isDailyCompleteString_15;
            engine::DateTime latestShownTime = engine::DateTime::MinValue();

            std::string_view isDailyCompleteString() const { return YesNo(isDailyComplete); }

            static const FieldTable& Fields();
        };

        int videoGiftRemainCoolTime = 0;
        /// Gifts waiting in the gift box. Both counts are none when the answer leaves them out,
        /// as the answers about other things do, so that those do not empty the gift badge.
        std::optional<int> present;
        std::optional<int> userStoryFreeGem;
        std::string access_event_message;
        std::optional<std::vector<std::int64_t>> user_sns_event_list;
        std::optional<List<UserSubscribeInfo>> userSubscribeInfoList;
        std::optional<List<UserBuffInfo>> userBuffList;
        Ptr<UserDailyFreeGemInfo> userDailyFreeGemInfo;

        static const FieldTable& Fields();
    };

    Ptr<UserInfo> user_info = std::make_shared<UserInfo>();
    List<UserGoods> user_goods_list;

    /// The first entry of that goods id, or null.
    Ptr<UserGoods> GetUserGoods(std::int64_t tid) const;

    static const FieldTable& Fields();
};

/// The definition of a kind of goods.
struct ItemGoodsData {
    std::int64_t tid = 0;
    std::string json_property;  ///< the name of a GoodsType
    int seq_title = 0;          ///< 0: common goods; else that title's own tickets
    int max_count = 0;
    std::string charge_type;
    int charge_count = 0;
    int charge_max_count = 0;  ///< automatic charging stops here
    int charge_time = 0;       ///< seconds for one charge
    std::string icon_thumnail;

    static const FieldTable& Fields();
};

/// The changes to the user's goods that an answer brings.
struct TotalRewardData {
    List<UserWealthData::UserGoods> goods_list;

    static const FieldTable& Fields();
};

struct GoodsInfo {
    std::string item_id;
    int item_qny = 0;

    static const FieldTable& Fields();
};

struct RewardInfo {
    List<GoodsInfo> goods_info;

    static const FieldTable& Fields();
};

/// An item of the catalogue of rewards and gifts.
struct TotalItemInfo {
    std::int64_t tid = 0;
    int seq_title = 0;
    int item_type = 0;
    std::string localization_item_info;
    std::string post_icon_image;

    static const FieldTable& Fields();
};

/// The rewarded-video state of the older user store.
struct UserVideoAdData {
    int remainView = 0;
    int remainCoolTime = 0;
    int waitingRemainSec = 0;
    int todayCount = 0;
    engine::DateTime ableStartDate = engine::DateTime::MinValue();

    static const FieldTable& Fields();
};

}  // namespace quillmere::records
