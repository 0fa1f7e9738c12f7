/*
 * Ties the fields of notices, ticker notices, promotions, sale events and social-network events to
 * the JSON keys they are read from. Each Fields() builds its table on the first call and hands out
 * a reference to that one table from then on. Where a record holds a list of inner records, its
 * own table names only the list, and the inner type has a separate table for its entries.
 */
#include "records/events/notice_data.h"

#include "records/binder.h"

namespace quillmere::records {

// NoticeData::NoticeList is an alias of the struct at namespace level, so this defines that
// struct's own Fields(), and both spellings reach the same table.
const FieldTable& NoticeData::NoticeList::Fields() {
    using R = NoticeList;
    static const FieldTable kTable{
        Key<&R::seq_notice>("seq_notice"),
        Key<&R::tag_type>("tag_type"),
        Key<&R::title>("title"),
        Key<&R::contents>("contents"),
        Key<&R::image>("image"),
        Key<&R::event_flag>("event_flag"),
        Key<&R::event_start_date>("event_start_date"),
        Key<&R::event_end_date>("event_end_date"),
        Key<&R::notice_end_date>("notice_end_date"),
        Key<&R::seq_title>("seq_title"),
        Key<&R::popup_flag>("popup_flag"),
        Key<&R::notice_flag>("notice_flag"),
        Key<&R::active_flag>("active_flag"),
        Key<&R::display_order>("display_order"),
        Key<&R::seq_product>("seq_product"),
        Key<&R::url_link>("url_link"),
    };
    return kTable;
}

const FieldTable& NoticeData::Fields() {
    using R = NoticeData;
    // total_count is read as it was sent and is not worked out from notice_list, so nothing here
    // keeps the two equal. Walk the list by its own size.
    static const FieldTable kTable{
        Key<&R::total_count>("total_count"),
        Key<&R::notice_list>("list"),
    };
    return kTable;
}

const FieldTable& NoticeGmsData::Lang::Fields() {
    using R = Lang;
    static const FieldTable kTable{
        Key<&R::lang_id>("lang_id"),
        Key<&R::content>("content"),
    };
    return kTable;
}

const FieldTable& NoticeGmsData::Fields() {
    using R = NoticeGmsData;
    // The texts come under "Lang" with a capital L, unlike the keys around it, though the member
    // is lang.
    static const FieldTable kTable{
        Key<&R::type>("type"),           Key<&R::start_date>("start_date"),
        Key<&R::end_date>("end_date"),   Key<&R::country>("country"),
        Key<&R::show_type>("show_type"), Key<&R::repeat_period_sec>("repeat_period_sec"),
        Key<&R::market>("market"),       Key<&R::lang>("Lang"),
    };
    return kTable;
}

const FieldTable& PromotionData::PromotionList::Fields() {
    using R = PromotionList;
    // registDate is filled from start_date, so it pairs with end_date as the start of the
    // promotion.
    static const FieldTable kTable{
        Key<&R::seq_event>("seq_event"),         Key<&R::link_url>("link_url"),
        Key<&R::registDate>("start_date"),       Key<&R::end_date>("end_date"),
        Key<&R::display_order>("display_order"),
    };
    return kTable;
}

const FieldTable& PromotionData::Fields() {
    using R = PromotionData;
    static const FieldTable kTable{
        Key<&R::total_count>("total_count"),
        Key<&R::promotionList>("list"),
    };
    return kTable;
}

const FieldTable& EventData::EventList::Fields() {
    using R = EventList;
    // The keys start_date and end_date also occur in PromotionList, but they fill whole numbers
    // here and date-times there, so the two lists cannot share date code.
    static const FieldTable kTable{
        Key<&R::seq_event>("seq_event"),         Key<&R::contents_id>("contents_id"),
        Key<&R::start_chapter>("start_chapter"), Key<&R::end_chapter>("end_chapter"),
        Key<&R::start_date>("start_date"),       Key<&R::end_date>("end_date"),
        Key<&R::sale_value>("sale_value"),       Key<&R::contents_type>("contents_type"),
        Key<&R::sale_type>("sale_type"),         Key<&R::active_yn>("active_yn"),
    };
    return kTable;
}

const FieldTable& EventData::Fields() {
    using R = EventData;
    static const FieldTable kTable{
        Key<&R::sale_event>("sale_event"),
    };
    return kTable;
}

const FieldTable& SnsEventData::Fields() {
    using R = SnsEventData;
    // Five members take keys of another name: view_onoff reads view_yn, and the description, tip,
    // name and reward description read keys that begin with platform_. The spelling "discription"
    // is part of the key, so changing it on this side alone would break the match.
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::sns_event_contents>("sns_event_contents"),
        Key<&R::seq_title>("seq_title"),
        Key<&R::sns_type>("sns_type"),
        Key<&R::event_type>("event_type"),
        Key<&R::contents_tid>("contents_tid"),
        Key<&R::reward_id>("reward_id"),
        Key<&R::display_order>("display_order"),
        Key<&R::view_onoff>("view_yn"),
        Key<&R::aos_link>("aos_link"),
        Key<&R::ios_link>("ios_link"),
        Key<&R::discription>("platform_discription"),
        Key<&R::illust_resource>("illust_resource"),
        Key<&R::hashtag_group>("hashtag_group"),
        Key<&R::image>("image"),
        Key<&R::tip>("platform_tip"),
        Key<&R::sns_event_name>("platform_event_name"),
        Key<&R::sns_event_reward_discription>("platform_reward_discription"),
    };
    return kTable;
}

}  // namespace quillmere::records
