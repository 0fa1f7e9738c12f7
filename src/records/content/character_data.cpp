/*
 * Holds the logic and field tables for character speech, progress gauges, collection items, side
 * stories and in-story shops. Two small templates handle milestone positions counted from 1: reads
 * settle on the nearest entry, while writes extend the list. Speech lines are chosen by comparing
 * a factor sum with thresholds, and collection items and side stories decide their visibility from
 * release dates. The Fields() functions pair names in the data with members through tables that
 * are built once and shared.
 */
#include "records/content/character_data.h"

#include <fmt/format.h>
#include <algorithm>

#include "records/binder.h"
#include "records/service_time.h"

namespace quillmere::records {

namespace {

/// The element at a position counted from 1, or the nearest one.
template <class T>
const T& Nearest(const std::vector<T>& list, int position) {
    // The list must not be empty, since clamp needs its upper bound to be at least 1; GetValue and
    // GetPlate test for that first. With three entries, position 5 becomes 3 and reads index 2,
    // and position 0 becomes 1 and reads index 0.
    return list.at(std::clamp(position, 1, static_cast<int>(list.size())) - 1);
}

/// The element at a position counted from 1; a shorter list grows.
template <class T>
T& Grown(std::vector<T>& list, int position) {
    // std::ssize is signed, so a negative position compares as smaller and does not trigger a huge
    // resize. Slots added on the way are 0 or empty text.
    if (position > std::ssize(list)) list.resize(position);
    // Position 1 maps to index 0. A position of 0 or less wraps to a huge index, and at() throws
    // std::out_of_range, so writers must count from 1.
    return list.at(static_cast<std::size_t>(position) - 1);
}

}  // namespace

// Relies on position and not on size of threshold: the lists are not sorted here. Thresholds 0,
// 20, 10 with a sum of 25 give the third line, so they should ascend if the highest one reached is
// to win.
std::string CharacterSpeechData::LineFor(std::int64_t factorSum) const {
    // The shorter list sets the limit, so a threshold without a line, or a line without a
    // threshold, is ignored. The test compares before it decrements, which lets the unsigned index
    // reach 0 and stop without wrapping.
    for (std::size_t i = std::min(trigger_value_list.size(), speech.size()); i-- > 0;) {
        // Equality counts as reached. For thresholds 0, 10, 20 and a sum of 15, 20 fails and 10
        // passes, so the second line is returned.
        if (factorSum >= trigger_value_list[i]) return speech[i];
    }
    // Reached when either list is empty or the sum lies below every paired threshold.
    return {};
}

int TitleCharacterProgressData::GetValue(int index) const {
    // The empty case is handled here because Nearest cannot take an empty list. Unlike GetPlate,
    // an index of 0 or less reads the first milestone's value.
    return values.empty() ? kDefaultValue : Nearest(values, index);
}

// Writing past the end also changes what later reads find: with values 10 and 20, setting index 4
// to 50 leaves 10, 20, 0, 50, so GetValue(3) turns from 20 into 0. valueCount() grows too, but
// plates and valueMax do not.
void TitleCharacterProgressData::SetValue(int index, int value) {
    Grown(values, index) = value;
}

std::string TitleCharacterProgressData::GetPlate(int index) const {
    // This test comes before the index is looked at, so a gauge without plates gives empty text
    // for index 0 as well.
    if (plates.empty()) return {};
    // With plates A and B, index 0 gives plateBase, 1 gives A, and 5 gives B.
    return index <= 0 ? plateBase : Nearest(plates, index);
}

// Extends only plates, so it can become longer than values. The text is taken by value and moved
// into its slot.
void TitleCharacterProgressData::SetPlate(int index, std::string value) {
    Grown(plates, index) = std::move(value);
}

bool CollectionData::displayOnOff() const {
    // Both arguments are strings, so swapping them would still compile; the Korean date goes first
    // and the global one second.
    return IsReleased(release_date, release_date2);
}

bool ScenarioSubData::displayOnOff() const {
    // Both conditions must hold. When display_yn is not a yes, the release dates are not examined
    // at all.
    return IsYes(display_yn) && IsReleased(release_date, release_date2);
}

// Gives a multi-line dump that begins with a line break. An item without a tip prints the same as
// one with an empty tip, so the text cannot show whether a tip box exists.
std::string Shop_Item::ToString() const {
    return fmt::format(
        "\ntid : {}\nseq_title : {}\nname : {}\nicon : {}\ncost : {}\ndesc : {}"
        "\nfactor_id_list : {}\nfactor_value_list : {}\ntip : {}",
        tid, SeqTitle, name, icon, cost, desc, factor_id_list, factor_value_list, tip.value_or(""));
}

const FieldTable& TitleCharacterProgressFactorData::Fields() {
    using R = TitleCharacterProgressFactorData;
    // factor_group is a single number here, but in TitleCharacterProgressData the same name holds
    // a list of these records.
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::factorGroup>("factor_group"),
        Key<&R::id>("id"),
    };
    return kTable;
}

const FieldTable& CharacterInvateData::Fields() {
    using R = CharacterInvateData;
    // Spellings such as dapth and thumnail are the names bound to the data; correcting one here
    // alone would break the match.
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::summoner>("seq_character_summoner"),
        Key<&R::summon>("seq_character_summon"),
        Key<&R::order>("display_order"),
        Key<&R::invate_condition>("invate_condition"),
        Key<&R::trigger_factor_group>("trigger_factor_group"),
        Key<&R::trigger_value>("trigger_value"),
        Key<&R::summon_name>("summon_name"),
        Key<&R::thumnail>("thumnail"),
        Key<&R::thumnail_fail>("thumnail_fail"),
        Key<&R::depth>("dapth"),
        Key<&R::summon_fail_tip>("summon_fail_tip"),
        Key<&R::factor_group_value_max>("factor_group_value_max"),
        Key<&R::character_distance>("character_distance"),
        Key<&R::invate_fail_btn_type>("invate_fail_btn_type"),
        Key<&R::summon_fail>("summon_fail"),
    };
    return kTable;
}

const FieldTable& CharacterSpeechData::Fields() {
    using R = CharacterSpeechData;
    // trigger_value_list and speech are bound separately, so nothing at this point makes their
    // lengths equal; LineFor copes with a difference.
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::seq_character>("seq_character"),
        Key<&R::speech_type>("speech_type"),
        Key<&R::seq_character_target>("seq_character_target"),
        Key<&R::speech_random_yn>("speech_random_yn"),
        Key<&R::speech_same_view_yn>("speech_same_view_yn"),
        Key<&R::speech_condition>("speech_condition"),
        Key<&R::skip_delaytime_ms>("skip_delaytime_ms"),
        Key<&R::view_time_ms>("view_time_ms"),
        Key<&R::next_delaytime_ms>("next_delaytime_ms"),
        Key<&R::link_speech>("link_speech"),
        Key<&R::start_date>("start_date"),
        Key<&R::end_date>("end_date"),
        Key<&R::trigger_value_list>("trigger_value_list"),
        Key<&R::speech>("speech"),
        Key<&R::trigger_factor_group>("trigger_factor_group"),
    };
    return kTable;
}

const FieldTable& LocalizationCharacterSpeechData::Fields() {
    using R = LocalizationCharacterSpeechData;
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::labelType>("label_type"),
    };
    return kTable;
}

const FieldTable& Data_UniqueFactor::Fields() {
    using R = Data_UniqueFactor;
    // Two names feed the same bool: isMainUniqueFactor writes it directly, and main_unique_factor
    // goes through a setter that takes a number. Only 1 sets it; 0 or 2 clears it.
    static const FieldTable kTable{
        Key<&R::seqFactor>("seq_factor"),
        Key<&R::seqTitle>("seq_title"),
        Key<&R::seqCharacter>("seq_character"),
        Key<&R::initValue>("init_value"),
        Key<&R::maxValue>("max_value"),
        Key<&R::isMainUniqueFactor>("isMainUniqueFactor"),
        Key<&R::SetMainUniqueFactor>("main_unique_factor"),
        Key<&R::linkToolFactorId>("link_tool_factor_id"),
        Key<&R::name>("name"),
        Key<&R::iconImage>("icon_image"),
        Key<&R::factorImage>("factor_image"),
    };
    return kTable;
}

const FieldTable& TitleCharacterProgressData::Fields() {
    using R = TitleCharacterProgressData;
    // type starts as 0, which isLegacy() reports as legacy, so a gauge built in code needs another
    // type to count as a newer one.
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::title>("seq_title"),
        Key<&R::type>("type"),
        Key<&R::category>("category"),
        Key<&R::valueMax>("value_max"),
        Key<&R::thumbnail>("thumnail"),
        Key<&R::progress>("progress"),
        Key<&R::plateBase>("plate_base"),
        Key<&R::values>("value_list"),
        Key<&R::plates>("plate_list"),
        Key<&R::factorGroup>("factor_group"),
    };
    return kTable;
}

const FieldTable& CollectionData::EffectGroup::Fields() {
    using R = EffectGroup;
    // Within an element effect_group is a number, while in the enclosing CollectionData that name
    // is the list of elements.
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::effect_group>("effect_group"),
        Key<&R::seq_title>("seq_title"),
        Key<&R::seq_factor>("seq_factor"),
        Key<&R::effect_type>("effect_type"),
        Key<&R::effect_value>("effect_value"),
    };
    return kTable;
}

const FieldTable& CollectionData::Fields() {
    using R = CollectionData;
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::title_id>("title_id"),
        Key<&R::collection_order>("collection_order"),
        Key<&R::thumnail>("thumnail"),
        Key<&R::thumnail_x>("thumnail_x"),
        Key<&R::thumnail_y>("thumnail_y"),
        Key<&R::thumnail_list>("thumnail_list"),
        Key<&R::collection_title>("collection_title"),
        Key<&R::collection_desc>("collection_desc"),
        Key<&R::collection_tip>("collection_tip"),
        Key<&R::release_date>("release_date"),
        Key<&R::release_date2>("release_date2"),
        Key<&R::acquisition_type>("acquisition_type"),
        Key<&R::price>("price"),
        Key<&R::seq_chapter>("seq_chapter"),
        Key<&R::effect_group>("effect_group"),
        Key<&R::purchase_condition>("purchase_condition"),
    };
    return kTable;
}

const FieldTable& ScenarioSubData::Fields() {
    using R = ScenarioSubData;
    // The data spells the filter names filiter_type and filiter_id, and this record uses thumbnail
    // where others use thumnail. price and sale are stored as given; finalPrice() combines them
    // when called.
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::seqTitle>("seq_title"),
        Key<&R::seq_chapter>("seq_chapter"),
        Key<&R::ending_id>("ending_id"),
        Key<&R::category>("category"),
        Key<&R::filterType>("filiter_type"),
        Key<&R::filterId>("filiter_id"),
        Key<&R::thumbnailFilter>("thumbnail_filter"),
        Key<&R::scenarioOrder>("scenario_order"),
        Key<&R::scenarioSub>("scenario_sub"),
        Key<&R::scenarioSubPreview>("scenario_sub_preview"),
        Key<&R::thumbnail>("thumbnail"),
        Key<&R::thumbnailCover>("thumbnail_cover"),
        Key<&R::scenarioSubTitle>("scenario_sub_title"),
        Key<&R::scenarioSubDesc>("scenario_sub_desc"),
        Key<&R::scenarioSubDescShort>("scenario_sub_desc_short"),
        Key<&R::scenarioSubInfo>("scenario_sub_info"),
        Key<&R::scenarioSubDetail>("scenario_sub_detail"),
        Key<&R::acquisitionType>("acquisition_type"),
        Key<&R::price>("price"),
        Key<&R::tag>("tag"),
        Key<&R::sale>("sale"),
        Key<&R::giftIllust>("gift_illust"),
        Key<&R::giftMinicut>("gift_minicut"),
        Key<&R::giftDress>("gift_dress"),
        Key<&R::giftCollection>("gift_collection"),
        Key<&R::purchaseCondition>("purchase_condition"),
        Key<&R::release_date>("release_date"),
        Key<&R::release_date2>("release_date2"),
        Key<&R::display_yn>("display_yn"),
    };
    return kTable;
}

const FieldTable& Shop_Info::Fields() {
    using R = Shop_Info;
    // tip is a plain string for a shop, so an absent tip and an empty one look alike, unlike in
    // Shop_Item.
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::SeqTitle>("seq_title"),
        Key<&R::shopType>("shop_type"),
        Key<&R::tip>("tip"),
        Key<&R::shop_bg_prefab>("shop_bg_prefab"),
    };
    return kTable;
}

const FieldTable& Shop_Item::Fields() {
    using R = Shop_Item;
    // The factor lists stay as comma-separated text and are not split or checked for equal length
    // here. The member desc is filled from the name description.
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::SeqTitle>("seq_title"),
        Key<&R::name>("name"),
        Key<&R::icon>("icon"),
        Key<&R::cost>("cost"),
        Key<&R::desc>("description"),
        Key<&R::factor_id_list>("factor_id_list"),
        Key<&R::factor_value_list>("factor_value_list"),
        Key<&R::tip>("tip"),
    };
    return kTable;
}

}  // namespace quillmere::records
