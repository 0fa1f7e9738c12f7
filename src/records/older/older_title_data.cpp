/*
 * Names the JSON keys for the older store's titles, their tickets, the user's standing in them and
 * the title rows of the product and personal pages. Most members are filled directly; a few title
 * numbers go through NumberText because they arrive as text, and the show time goes through a
 * setter that rounds it. ResourceTitleData is the widest record and draws in its bundles and
 * tickets as nested lists.
 */
#include "records/older/older_title_data.h"

#include "engine/base/numbers.h"
#include "records/binder.h"

namespace quillmere::records {

void ProductTitleData::SetShowTime(float value) {
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The result is whole but
    // stays a float, as the member is one.
    showTime = static_cast<float>(engine::RoundHalfEven(value));
}

const FieldTable& TitleInfoData::TitleDetail::Fields() {
    using R = TitleDetail;
    // favorite_yn is read as a number here, although keys with this ending carry text in other
    // records.
    static const FieldTable kTable{
        Key<&R::seq_title>("seq_title"),
        Key<&R::possible_play>("possible_play"),
        Key<&R::favorite_yn>("favorite_yn"),
        Key<&R::like_count>("like_count"),
        Key<&R::start_date>("start_date"),
        Key<&R::publish_day>("publish_day"),
        Key<&R::preview_play>("preview_play"),
        Key<&R::user_play_count>("user_play_count"),
        Key<&R::chapter_rental_end_date>("chapter_rental_end_date"),
        Key<&R::chapter_possession_date>("chapter_possession_date"),
    };
    return kTable;
}

const FieldTable& TitleInfoData::Fields() {
    using R = TitleInfoData;
    static const FieldTable kTable{
        Key<&R::title_info_list>("title_info_list"),
    };
    return kTable;
}

const FieldTable& TitlePurChaseTicketData::Fields() {
    using R = TitlePurChaseTicketData;
    // The type, the key and the way of paying are text, while the cost and both amounts are
    // numbers. The key is spelled ticket_qny, and a corrected spelling on this side alone would no
    // longer match it.
    static const FieldTable kTable{
        Key<&R::seq_title>("seq_title"),   Key<&R::ticket_type>("ticket_type"),
        Key<&R::pay_key>("pay_key"),       Key<&R::ticket_cost>("ticket_cost"),
        Key<&R::ticket_qny>("ticket_qny"), Key<&R::ticket_bonus_qny>("ticket_bonus_qny"),
        Key<&R::pay_type>("pay_type"),
    };
    return kTable;
}

const FieldTable& ResourceTitleData::Fields() {
    using R = ResourceTitleData;
    // Four numbers use NumberText, because they are sent as text but kept as integers:
    // possession_gem, discount_rate, total_turn and wait_free_time. seq_title uses the plain Key.
    // The tags, bundles and tickets come under keys in capitals, unlike the rest, and these must
    // be kept exactly.
    static const FieldTable kTable{
        Key<&R::seq_title>("seq_title"),
        Key<&R::title_old_type>("title_old_type"),
        Key<&R::name>("name"),
        Key<&R::label_type>("label_type"),
        Key<&R::thumb>("thumb"),
        Key<&R::crc_thumb>("crc_thumb"),
        NumberText<&R::possession_gem>("possession_gem"),
        NumberText<&R::discount_rate>("discount_rate"),
        NumberText<&R::total_turn>("total_turn"),
        Key<&R::release_date>("release_date"),
        Key<&R::active_flag>("active_flag"),
        Key<&R::title_color>("title_color"),
        Key<&R::full_length_novel>("full_length_novel"),
        Key<&R::author>("author"),
        Key<&R::drawer>("drawer"),
        Key<&R::self_product>("self_product"),
        Key<&R::view_rating>("view_rating"),
        Key<&R::original>("original"),
        Key<&R::publish_day>("publish_day"),
        Key<&R::summary>("summary"),
        Key<&R::short_summary>("short_summary"),
        Key<&R::closet_active_yn>("closet_active_yn"),
        Key<&R::spinoff_active_yn>("spinoff_active_yn"),
        Key<&R::mainTag>("MAIN_TAG"),
        Key<&R::subTag>("SUB_TAG_LIST"),
        Key<&R::ListBundleData>("RESOURCE_OF_TITLE"),
        Key<&R::ListPurchaseTicket>("TITLE_PURCHASE_TICKET"),
        Key<&R::new_image_url>("new_image_url"),
        Key<&R::new_image_crc>("new_image_crc"),
        Key<&R::how_to_play>("how_to_play"),
        NumberText<&R::wait_free_time>("wait_free_time"),
    };
    return kTable;
}

const FieldTable& ProductTitleData::Fields() {
    using R = ProductTitleData;
    // show_time goes to the setter and not to the member, so that a value read from JSON is
    // rounded as well. The key promotion_thumnail lacks a letter that the member's name has.
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::title>("title"),
        Key<&R::order>("order"),
        Key<&R::SetShowTime>("show_time"),
        Key<&R::promotionThumbnail>("promotion_thumnail"),
        Key<&R::promotionId>("promotion_id"),
    };
    return kTable;
}

const FieldTable& MyPageTitleData::Fields() {
    using R = MyPageTitleData;
    static const FieldTable kTable{
        Key<&R::seqTitle>("seq_title"),
        Key<&R::countTotal>("count_total"),
        Key<&R::countObtain>("count_obtain"),
    };
    return kTable;
}

const FieldTable& MyPageTitleGroupData::Fields() {
    using R = MyPageTitleGroupData;
    // count is stored as sent and is not derived from list, so take the number of entries from the
    // list itself.
    static const FieldTable kTable{
        Key<&R::count>("count"),
        Key<&R::list>("list"),
    };
    return kTable;
}

}  // namespace quillmere::records
