/*
 * Binds JSON-like named values to the records for the user's goods, subscriptions, buffs, daily
 * videos and rewards. Each Fields() pairs the names used in the data with members of its record,
 * and a record that holds other records relies on their own Fields() for the inner values. The
 * tables are function-local statics, built once on the first call and returned by reference, so
 * callers share one table and must not expect it to vary by object. The remaining methods work on
 * values already bound: two turn buff timestamps into dates and one looks up goods by id.
 */
#include "records/commerce/wealth_data.h"

#include "records/binder.h"
#include "records/service_time.h"

namespace quillmere::records {

// Converts on each call, so the date follows startTimestamp when that changes. A double holds
// whole seconds exactly up to 2^53, so the cast does not round real dates. The default of 0 is
// converted like any other number, not reported as unset.
engine::DateTime UserWealthData::UserInfo::UserBuffInfo::startDate() const {
    return FromUnixSeconds(static_cast<double>(startTimestamp));
}

// Works as startDate() does, on the other end of the buff's period; nothing here checks that the
// end lies after the start.
engine::DateTime UserWealthData::UserInfo::UserBuffInfo::endDate() const {
    return FromUnixSeconds(static_cast<double>(endTimestamp));
}

// A null result means that the user has no entry for the id, which is not the same as an entry
// whose count is 0, so callers must test the pointer before reading the count.
Ptr<UserWealthData::UserGoods> UserWealthData::GetUserGoods(std::int64_t tid) const {
    return FindBy(user_goods_list, &UserGoods::tid, tid);
}

// UserWealthData::UserGoods is an alias, so this defines Fields() of the namespace-level
// UserGoods, and TotalRewardData uses the same table.
const FieldTable& UserWealthData::UserGoods::Fields() {
    using R = UserGoods;
    // countedFrom is left out because the store sets it, not the data. Until it is set,
    // FullChargeTime() counts from 0: with remain_seconds 90 it gives 90, and with countedFrom
    // 1000 it gives 1090.
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::count>("count"),
        Key<&R::remain_seconds>("remain_seconds"),
        Key<&R::free_gem_min_expire>("free_gem_min_expire"),
    };
    return kTable;
}

const FieldTable& UserWealthData::UserInfo::UserSubscribeInfo::Fields() {
    using R = UserSubscribeInfo;
    // Here start_date and end_date go into DateTime members, while UserBuffInfo binds the same two
    // names to integer timestamps.
    static const FieldTable kTable{
        Key<&R::seqProduct>("seq_product"),
        Key<&R::startDate>("start_date"),
        Key<&R::endDate>("end_date"),
        Key<&R::isAutoPlay>("is_auto_play"),
    };
    return kTable;
}

const FieldTable& UserWealthData::UserInfo::UserBuffInfo::Fields() {
    using R = UserBuffInfo;
    // The date names bind to the raw integer fields, since startDate and endDate are methods in
    // this record that compute from them.
    static const FieldTable kTable{
        Key<&R::seqUserBuffIdx>("user_buff_idx"),
        Key<&R::buffName>("buff_name"),
        Key<&R::buffId>("buff_id"),
        Key<&R::seqTitleId>("seq_title"),
        Key<&R::buffType>("buff_type"),
        Key<&R::buffValue>("buff_value"),
        Key<&R::startTimestamp>("start_date"),
        Key<&R::endTimestamp>("end_date"),
    };
    return kTable;
}

const FieldTable& UserWealthData::UserInfo::UserDailyFreeGemInfo::Fields() {
    using R = UserDailyFreeGemInfo;
    // The overall flag is a bool bound through Flag, and isDailyCompleteString() turns it back
    // into text. The five milestone flags are strings bound through Key, so code that reads them
    // has to compare text.
    static const FieldTable kTable{
        Key<&R::dailyShownCount>("today_count"),
        Flag<&R::isDailyComplete>("final_reward_receive_flag"),
        Key<&R::isDailyCompleteString_3>("reward_receive_flag_3"),
        Key<&R::isDailyCompleteString_6>("reward_receive_flag_6"),
        Key<&R::isDailyCompleteString_9>("reward_receive_flag_9"),
        Key<&R::isDailyCompleteString_12>("reward_receive_flag_12"),
        Key<&R::isDailyCompleteString_15>("reward_receive_flag_15"),
        Key<&R::latestShownTime>("update_date"),
    };
    return kTable;
}

const FieldTable& UserWealthData::UserInfo::Fields() {
    using R = UserInfo;
    // The optional members let a reader tell a value that was left out from one that is 0 or an
    // empty list; making them plain would lose that difference.
    static const FieldTable kTable{
        Key<&R::videoGiftRemainCoolTime>("video_gift_remain_cool_time"),
        Key<&R::present>("present"),
        Key<&R::userStoryFreeGem>("user_story_free_gem"),
        Key<&R::access_event_message>("access_event_message"),
        Key<&R::user_sns_event_list>("user_sns_event_list"),
        Key<&R::userSubscribeInfoList>("user_month_sub_list"),
        Key<&R::userBuffList>("user_buff_list"),
        Key<&R::userDailyFreeGemInfo>("user_daily_video_info"),
    };
    return kTable;
}

const FieldTable& UserWealthData::Fields() {
    using R = UserWealthData;
    static const FieldTable kTable{
        Key<&R::user_info>("user_info"),
        Key<&R::user_goods_list>("user_goods_list"),
    };
    return kTable;
}

const FieldTable& ItemGoodsData::Fields() {
    using R = ItemGoodsData;
    // tid is 64 bits wide here and in UserGoods, so matching a user's entry to its definition
    // needs no narrowing.
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::json_property>("json_property"),
        Key<&R::seq_title>("seq_title"),
        Key<&R::max_count>("max_count"),
        Key<&R::charge_type>("charge_type"),
        Key<&R::charge_count>("charge_count"),
        Key<&R::charge_max_count>("charge_max_count"),
        Key<&R::charge_time>("charge_time"),
        Key<&R::icon_thumnail>("icon_thumnail"),
    };
    return kTable;
}

const FieldTable& TotalRewardData::Fields() {
    using R = TotalRewardData;
    // The elements are UserGoods records, but their count is a change to apply, not a total to
    // store.
    static const FieldTable kTable{
        Key<&R::goods_list>("goods_list"),
    };
    return kTable;
}

const FieldTable& GoodsInfo::Fields() {
    using R = GoodsInfo;
    // item_id is text, unlike the integer tid of the goods records, so the two cannot be compared
    // directly.
    static const FieldTable kTable{
        Key<&R::item_id>("item_id"),
        Key<&R::item_qny>("item_qny"),
    };
    return kTable;
}

const FieldTable& RewardInfo::Fields() {
    using R = RewardInfo;
    // The name goods_list also occurs in TotalRewardData, where its elements carry tid and count;
    // here they carry item_id and item_qny.
    static const FieldTable kTable{
        Key<&R::goods_info>("goods_list"),
    };
    return kTable;
}

const FieldTable& TotalItemInfo::Fields() {
    using R = TotalItemInfo;
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::seq_title>("seq_title"),
        Key<&R::item_type>("item_type"),
        Key<&R::localization_item_info>("localization_item_info"),
        Key<&R::post_icon_image>("post_icon_image"),
    };
    return kTable;
}

const FieldTable& UserVideoAdData::Fields() {
    using R = UserVideoAdData;
    // today_count is also a name in UserDailyFreeGemInfo, but the two records keep separate
    // counters.
    static const FieldTable kTable{
        Key<&R::remainView>("remain_view"),
        Key<&R::remainCoolTime>("remain_cool_time"),
        Key<&R::waitingRemainSec>("waiting_remain_sec"),
        Key<&R::todayCount>("today_count"),
        Key<&R::ableStartDate>("able_start_date"),
    };
    return kTable;
}

}  // namespace quillmere::records
