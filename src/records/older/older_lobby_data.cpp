/*
 * Names the JSON keys for the older store's lobby rows, banners, categories, hash tags and search
 * topics. The tables nest as the records do: a lobby answer leads to its rows, and a row to its
 * titles. Each table is a function-local static, so it is built on first use, and the reference
 * returned stays valid while the program runs.
 */
#include "records/older/older_lobby_data.h"

#include "records/binder.h"

namespace quillmere::records {

const FieldTable& LobbyTitleData::Fields() {
    using R = LobbyTitleData;
    static const FieldTable kTable{
        Key<&R::seqTitle>("seq_title"),
        Key<&R::display_order>("display_order"),
    };
    return kTable;
}

const FieldTable& LobbyGroupData::Fields() {
    using R = LobbyGroupData;
    // There is no entry for display_order, because in this record it is a constant that cannot be
    // written to. The titles within the row do have an order of their own, and they come under the
    // plain key "list".
    static const FieldTable kTable{
        Key<&R::orderMainTitle>("order_main_title"),
        Key<&R::desc>("desc"),
        Key<&R::short_desc>("short_desc"),
        Key<&R::display_type>("display_type"),
        Key<&R::lobbyTitleList>("list"),
    };
    return kTable;
}

const FieldTable& LobbyData::Fields() {
    using R = LobbyData;
    // The rows come under group_sub_list, a key that ResourceData uses as well, so the same row
    // record serves both answers.
    static const FieldTable kTable{
        Key<&R::s3Url>("s3_url"),
        Key<&R::lobbyGroupSubList>("group_sub_list"),
    };
    return kTable;
}

const FieldTable& ResourceData::Fields() {
    using R = ResourceData;
    // group_main and group_recently each fill one shared row, while group_sub_list fills a list of
    // rows.
    static const FieldTable kTable{
        Key<&R::s3Url>("s3_url"),
        Key<&R::lobbyGroupMainData>("group_main"),
        Key<&R::lobbyGroupRecentlyData>("group_recently"),
        Key<&R::lobbyGroupSubList>("group_sub_list"),
    };
    return kTable;
}

const FieldTable& LobbyBannerData::LobbyBanner::Fields() {
    using R = LobbyBanner;
    static const FieldTable kTable{
        Key<&R::seq_banner>("seq_banner"),       Key<&R::link_to>("link_to"),
        Key<&R::link_to_title>("link_to_title"), Key<&R::type>("type"),
        Key<&R::image_url>("image_url"),         Key<&R::active_yn>("active_yn"),
        Key<&R::image_crc>("image_crc"),         Key<&R::image_detail_crc>("image_detail_crc"),
        Key<&R::image_detail>("image_detail"),   Key<&R::url>("url"),
    };
    return kTable;
}

const FieldTable& LobbyBannerData::Fields() {
    using R = LobbyBannerData;
    // The banners sit under the bare key "data", which CategoryData uses too for entries of
    // another type. The key alone therefore does not tell the two answers apart; the caller has to
    // pick the record type.
    static const FieldTable kTable{
        Key<&R::data>("data"),
    };
    return kTable;
}

const FieldTable& CategoryData::Category::Fields() {
    using R = Category;
    // seq_title_list holds bare title numbers, not title records, so a title's details have to be
    // looked up elsewhere.
    static const FieldTable kTable{
        Key<&R::seq_category>("seq_category"),
        Key<&R::display_order>("display_order"),
        Key<&R::seq_title_list>("seq_title_list"),
    };
    return kTable;
}

const FieldTable& CategoryData::Fields() {
    using R = CategoryData;
    static const FieldTable kTable{
        Key<&R::categoryList>("data"),
    };
    return kTable;
}

const FieldTable& HashTagGroupData::Fields() {
    using R = HashTagGroupData;
    static const FieldTable kTable{
        Key<&R::tid>("tid"), Key<&R::groupid>("groupid"), Key<&R::kr>("kr"),
        Key<&R::en>("en"),   Key<&R::jp>("jp"),
    };
    return kTable;
}

const FieldTable& SearchTopicData::Fields() {
    using R = SearchTopicData;
    // One topic carries a list of keywords, read as an array of strings and not as one joined
    // text.
    static const FieldTable kTable{
        Key<&R::seqTopic>("seq_topic"),
        Key<&R::name>("name"),
        Key<&R::keyword>("keyword"),
    };
    return kTable;
}

const FieldTable& SearchData::Fields() {
    using R = SearchData;
    static const FieldTable kTable{
        Key<&R::topicList>("topic_list"),
    };
    return kTable;
}

}  // namespace quillmere::records
