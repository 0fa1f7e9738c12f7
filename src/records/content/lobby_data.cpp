/*
 * Binds the lobby's data to records: the frame of tabs, rows and titles, then banners, tags,
 * recommendations and character cards. Each Fields() builds its table once, on the first call, and
 * returns a reference to that same static table afterwards. The key strings are the names used in
 * the data, and several differ from the member names, so a member can be renamed freely while its
 * key must stay. Apart from the tables, the one piece of logic is the test of whether a banner is
 * shown.
 */
#include "records/content/lobby_data.h"

#include "records/binder.h"

namespace quillmere::records {

// The end is exclusive so that banners can follow each other without overlap: if one ends at 1000
// and the next starts at 1000, only the second is shown at 1000. A banner whose end_date is left
// at 0 is not shown at any present-day time.
bool BannerData::Banner::IsShownAt(double now) const {
    return IsYes(active_yn) && static_cast<double>(start_date) <= now &&
           now < static_cast<double>(end_date);
}

const FieldTable& TitleListData::Fields() {
    using R = TitleListData;
    // Innermost level of the lobby frame, which nests as MainGroupData, MainTapData, SubGroupData
    // and then these titles.
    static const FieldTable kTable{
        Key<&R::order_main_title>("order_main_title"),
        Key<&R::seq_title>("seq_title"),
    };
    return kTable;
}

const FieldTable& SubGroupData::Fields() {
    using R = SubGroupData;
    // The member long_desc is read from "localization_long_desc". The active_yn flag is kept as
    // text here and not interpreted.
    static const FieldTable kTable{
        Key<&R::order_main_title>("order_main_title"),
        Key<&R::seq_sub_group>("seq_sub_group"),
        Key<&R::sub_group_id>("sub_group_id"),
        Key<&R::sub_group_type>("sub_group_type"),
        Key<&R::banner_display_type>("banner_display_type"),
        Key<&R::long_desc>("localization_long_desc"),
        Key<&R::display_type>("display_type"),
        Key<&R::active_yn>("active_yn"),
        Key<&R::title_list>("title_list"),
    };
    return kTable;
}

const FieldTable& MainTapData::Fields() {
    using R = MainTapData;
    // As with the row's description, the tab name's key has a "localization_" prefix that the
    // member lacks.
    static const FieldTable kTable{
        Key<&R::main_tab_group>("main_tab_group"),
        Key<&R::main_tab_name>("localization_main_tab_name"),
        Key<&R::info_list>("info_list"),
    };
    return kTable;
}

const FieldTable& MainGroupData::Fields() {
    using R = MainGroupData;
    // The key is "main_tab_info" in snake case, while the member is mainTabInfo.
    static const FieldTable kTable{
        Key<&R::mainTabInfo>("main_tab_info"),
    };
    return kTable;
}

// BannerData::Banner is an alias, so this defines the Fields() of the namespace-level Banner.
const FieldTable& BannerData::Banner::Fields() {
    using R = Banner;
    // The dates are bound as plain integers, which IsShownAt() compares with Unix seconds.
    static const FieldTable kTable{
        Key<&R::seq_banner>("seq_banner"),
        Key<&R::banner_group_id>("banner_group_id"),
        Key<&R::type>("type"),
        Key<&R::link_to>("link_to"),
        Key<&R::image_url>("image_url"),
        Key<&R::active_yn>("active_yn"),
        Key<&R::image_detail_crc>("image_detail_crc"),
        Key<&R::image_detail>("image_detail"),
        Key<&R::link_to_title>("link_to_title"),
        Key<&R::url>("url"),
        Key<&R::view_type>("view_type"),
        Key<&R::start_date>("start_date"),
        Key<&R::end_date>("end_date"),
    };
    return kTable;
}

const FieldTable& BannerData::Fields() {
    using R = BannerData;
    // The file's list sits under the general key "data", the same key TagData uses, so the key
    // alone does not tell the two files apart.
    static const FieldTable kTable{
        Key<&R::data>("data"),
    };
    return kTable;
}

const FieldTable& TagData::Tag::Fields() {
    using R = Tag;
    // Both flags are bound as text and start as "0", unlike the empty strings of the other lobby
    // records.
    static const FieldTable kTable{
        Key<&R::seq_category>("seq_category"),
        Key<&R::background_color>("background_color"),
        Key<&R::name>("name"),
        Key<&R::main_yn>("main_yn"),
        Key<&R::active_yn>("active_yn"),
        Key<&R::display_order>("display_order"),
    };
    return kTable;
}

const FieldTable& TagData::Fields() {
    using R = TagData;
    // The member is taglist but the key is "data".
    static const FieldTable kTable{
        Key<&R::taglist>("data"),
    };
    return kTable;
}

const FieldTable& TitleRecommendData::Fields() {
    using R = TitleRecommendData;
    // The auto_click_yn flag stays text and is read through IsAuto(), which decides whether
    // click_event has a meaning. Here "hashtag" is a single string, whereas CharacterData has a
    // list under "hash_tag".
    static const FieldTable kTable{
        Key<&R::seq_title_recommend>("seq_title_recommend"),
        Key<&R::seq_title>("seq_title"),
        Key<&R::image_url>("image_url"),
        Key<&R::hashtag>("hashtag"),
        Key<&R::display_order>("display_order"),
        Key<&R::click_event>("click_event"),
        Key<&R::auto_click_yn>("auto_click_yn"),
    };
    return kTable;
}

const FieldTable& SameRecommendData::Fields() {
    using R = SameRecommendData;
    // The spelling "discription" is part of the key names, so correcting it in the strings would
    // change which keys are looked up.
    static const FieldTable kTable{
        Key<&R::seq_title_list>("seq_title_list"),
        Key<&R::platform_type1_discription1>("platform_type1_discription1"),
        Key<&R::platform_type1_discription2>("platform_type1_discription2"),
        Key<&R::platform_type2_discription1>("platform_type2_discription1"),
        Key<&R::platform_type2_discription2>("platform_type2_discription2"),
        Key<&R::platform_category>("platform_category"),
    };
    return kTable;
}

const FieldTable& CharacterData::Fields() {
    using R = CharacterData;
    // The three lists of strings are hash_tag, battle_ment and victory_ment. Both tid and
    // seq_title start at -1, so a card that was never filled differs from one with the number 0.
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::seq_title>("seq_title"),
        Key<&R::title_name>("title_name"),
        Key<&R::character_spine_resource>("character_spine_resource"),
        Key<&R::character_number>("character_number"),
        Key<&R::character_name>("character_name"),
        Key<&R::character_tag>("character_tag"),
        Key<&R::character_summary>("character_summary"),
        Key<&R::funnel_id>("funnel_id"),
        Key<&R::hash_tag>("hash_tag"),
        Key<&R::battle_ment>("battle_ment"),
        Key<&R::victory_ment>("victory_ment"),
    };
    return kTable;
}

const FieldTable& CurationData::Fields() {
    using R = CurationData;
    // The card list is read from the key "resource", which does not resemble the member name.
    static const FieldTable kTable{
        Key<&R::curationList>("resource"),
    };
    return kTable;
}

}  // namespace quillmere::records
