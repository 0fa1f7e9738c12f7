/*
 * Binds the keys of the gift box, attendance board, roulette and gem history to record members.
 * Every key goes straight to a member, with no setter in between, so the member's type decides the
 * form of the value. Nested records are described level by level: GiftListData leads to GiftData,
 * and that to GiftItem.
 */
#include "records/events/gift_data.h"

#include "records/binder.h"

namespace quillmere::records {

const FieldTable& GiftData::GiftItem::Fields() {
    using R = GiftItem;
    // item_id is text while the sequence numbers are integers, so the two kinds of id cannot be
    // compared directly.
    static const FieldTable kTable{
        Key<&R::reward_type>("reward_type"),   Key<&R::item_category>("item_category"),
        Key<&R::item_id>("item_id"),           Key<&R::item_qny>("item_qny"),
        Key<&R::seq_title>("seq_title"),       Key<&R::seq_product>("seq_product"),
        Key<&R::item_info_id>("item_info_id"),
    };
    return kTable;
}

const FieldTable& GiftData::Fields() {
    using R = GiftData;
    // spIcon has no key and has to be set by code. end_date fills an integer here, though the same
    // key fills a DateTime in GemHistoryData.
    static const FieldTable kTable{
        Key<&R::seqUserGift>("seq_user_gift"),
        Key<&R::gift_type>("gift_type"),
        Key<&R::message>("message"),
        Key<&R::contents>("contents"),
        Key<&R::endDate>("end_date"),
        Key<&R::gift_item_key>("gift_item_key"),
        Key<&R::gift_item>("gift_item"),
        Key<&R::receivable>("receivable"),
        Key<&R::localization_platform_message>("localization_platform_message"),
        Key<&R::content_main_type>("content_main_type"),
    };
    return kTable;
}

// Both lists hold GiftData, so a key added to that table applies to received and expired gifts as
// well.
const FieldTable& GiftListData::Fields() {
    using R = GiftListData;
    static const FieldTable kTable{
        Key<&R::videoGiftRemainCoolTime>("video_gift_remain_cool_time"),
        Key<&R::list_receivable>("list_receivable"),
        Key<&R::list_passed>("list_passed"),
    };
    return kTable;
}

const FieldTable& AteendanceUserInfo::Fields() {
    using R = AteendanceUserInfo;
    static const FieldTable kTable{
        Key<&R::regist_date>("regist_date"),
        Key<&R::attend_date>("attend_date"),
        Key<&R::reward_day>("reward_day"),
    };
    return kTable;
}

const FieldTable& AteendanceInfo::RewardItem::Fields() {
    using R = RewardItem;
    static const FieldTable kTable{
        Key<&R::reward_type>("reward_type"),
        Key<&R::reward_value>("reward_value"),
    };
    return kTable;
}

const FieldTable& AteendanceInfo::Fields() {
    using R = AteendanceInfo;
    // The key rewards_info fills attendance_item_info, the one member here whose name differs from
    // its key.
    static const FieldTable kTable{
        Key<&R::reward_index>("reward_index"),
        Key<&R::reward_desc>("reward_desc"),
        Key<&R::day>("day"),
        Key<&R::attendance_item_info>("rewards_info"),
    };
    return kTable;
}

// userAttendance_info is a pointer and stays null until a value is bound, so test it before use.
const FieldTable& AttendanceGroupData::Fields() {
    using R = AttendanceGroupData;
    static const FieldTable kTable{
        Key<&R::userAttendance_info>("userAttendance_info"),
        Key<&R::attendance_info>("attendance_info"),
    };
    return kTable;
}

// Slots and draw results share these keys, so a change here affects both.
const FieldTable& RouletteData::Fields() {
    using R = RouletteData;
    static const FieldTable kTable{
        Key<&R::rewardIndex>("reward_index"),
        Key<&R::rewardType>("reward_type"),
        Key<&R::rewardDesc>("reward_desc"),
        Key<&R::rewardValue>("reward_value"),
    };
    return kTable;
}

const FieldTable& RouletteGroupData::Fields() {
    using R = RouletteGroupData;
    static const FieldTable kTable{
        Key<&R::list>("list"),
    };
    return kTable;
}

const FieldTable& GemHistoryData::Fields() {
    using R = GemHistoryData;
    static const FieldTable kTable{
        Key<&R::gem>("gem"),
        Key<&R::desc>("desc"),
        Key<&R::registDate>("regist_date"),
        Key<&R::endDate>("end_date"),
        Key<&R::log_type>("log_type"),
        Key<&R::seq_title>("seq_title"),
        Key<&R::seq_chapter>("seq_chapter"),
    };
    return kTable;
}

// The totals are bound as they arrive and not computed from the list, which holds a single page;
// its size can therefore be smaller than totalCount. The gem here is separate from the gem of each
// line.
const FieldTable& GemHistoryGroupData::Fields() {
    using R = GemHistoryGroupData;
    static const FieldTable kTable{
        Key<&R::gem>("gem"),
        Key<&R::totalCount>("total_count"),
        Key<&R::totalPage>("total_page"),
        Key<&R::list>("list"),
    };
    return kTable;
}

}  // namespace quillmere::records
