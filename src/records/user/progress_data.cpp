/*
 * Binds the user's progress records to the keys of the data that fills them, and prints shops and
 * their items as text. Each Fields() builds one static table on its first call and returns that
 * same table afterwards. Records nest through their members: a shop holds items, a branch record
 * holds scenarios and endings, and these nested types have tables of their own. Key texts and
 * member names often differ, so renaming a member must leave its key text alone.
 */
#include "records/user/progress_data.h"

#include <fmt/format.h>

#include "records/binder.h"
#include "records/user/character_server_table.h"

namespace quillmere::records {

// The text starts with a line break because the shop's ToString appends items with no separator of
// its own.
std::string UserItemListInfo::ToString() const {
    return fmt::format("\ntid : {}\ncount : {}", tid, count);
}

std::string UserIngameShopInfo::ToString() const {
    std::string text = fmt::format("shop_idx : {}\nshop_tid : {}", shop_idx, shop_tid);
    // A shop with index 3 and tid 70 that offers two of item 5 reads "shop_idx : 3", "shop_tid :
    // 70", "tid : 5", "count : 2" on four lines. With no items the text ends after the shop_tid
    // value, without a line break. The entries are dereferenced directly, so none may be null.
    for (const auto& item : ingame_shop_item_list) text += item->ToString();
    return text;
}

const FieldTable& UserChapterListNewData::Fields() {
    using R = UserChapterListNewData;
    // The member route_index is filled from "root_index", the same key that UserTitleInfoNewData
    // uses for its routeIndex.
    static const FieldTable kTable{
        Key<&R::seq_chapter>("seq_chapter"),         Key<&R::rental_date>("rental_date"),
        Key<&R::rental_end_date>("rental_end_date"), Key<&R::end_count>("end_count"),
        Key<&R::possession_date>("possession_date"), Key<&R::route_index>("root_index"),
    };
    return kTable;
}

// A fresh record has chapter -1, not 0, and UserData stores these records under that number.
const FieldTable& UserScenarioSubData::Fields() {
    using R = UserScenarioSubData;
    static const FieldTable kTable{
        Key<&R::seq_chapter>("seq_chapter"),
        Key<&R::isObtain>("is_obtain"),
        Key<&R::isPossiblePlay>("is_possible_play"),
    };
    return kTable;
}

const FieldTable& UserEndListData::EndingData::Fields() {
    using R = EndingData;
    // The advice text is bound to "condition_error" and the ending's time to "end_date";
    // UserBranchData::EndingData binds the same five keys.
    static const FieldTable kTable{
        Key<&R::id>("id"),
        Key<&R::name>("name"),
        Key<&R::adviceDescription>("condition_error"),
        Key<&R::summary>("summary"),
        Key<&R::endDateTime>("end_date"),
    };
    return kTable;
}

const FieldTable& UserEndListData::Fields() {
    using R = UserEndListData;
    static const FieldTable kTable{
        Key<&R::endingList>("ending_list"),
    };
    return kTable;
}

const FieldTable& UserBranchData::UserAchievedScenarioData::Fields() {
    using R = UserAchievedScenarioData;
    static const FieldTable kTable{
        Key<&R::scenarioName>("name"),
        Key<&R::isEnd>("is_end"),
    };
    return kTable;
}

const FieldTable& UserBranchData::UserAchievedBranchData::Fields() {
    using R = UserAchievedBranchData;
    // The key is "archieved" as this table spells it; the member's own spelling plays no part in
    // the binding.
    static const FieldTable kTable{
        Key<&R::currentScenario>("current"),
        Key<&R::achievedScenarios>("archieved"),
    };
    return kTable;
}

const FieldTable& UserBranchData::EndingData::Fields() {
    using R = EndingData;
    static const FieldTable kTable{
        Key<&R::id>("id"),
        Key<&R::name>("name"),
        Key<&R::adviceDescription>("condition_error"),
        Key<&R::summary>("summary"),
        Key<&R::endDate>("end_date"),
    };
    return kTable;
}

const FieldTable& UserBranchData::Fields() {
    using R = UserBranchData;
    static const FieldTable kTable{
        Key<&R::achievedBranchData>("branch"),
        Key<&R::achievedIllustList>("archieved_illust"),
        Key<&R::endingList>("ending_list"),
    };
    return kTable;
}

const FieldTable& UserIllustInfoData::IllustInfo::Fields() {
    using R = IllustInfo;
    // The value of "is_obtain" stays text here, with "Y" for obtained, unlike the boolean bound to
    // the same key in UserScenarioSubData.
    static const FieldTable kTable{
        Key<&R::is_obtain>("is_obtain"),
        Key<&R::id>("id"),
    };
    return kTable;
}

const FieldTable& UserIllustInfoData::Fields() {
    using R = UserIllustInfoData;
    static const FieldTable kTable{
        Key<&R::seq_chapter>("seq_chapter"),
        Key<&R::illusts>("illusts"),
    };
    return kTable;
}

const FieldTable& UserIllustData::Fields() {
    using R = UserIllustData;
    static const FieldTable kTable{
        Key<&R::id>("id"),
        Key<&R::url>("url"),
        Key<&R::version>("version"),
    };
    return kTable;
}

const FieldTable& UserItemListInfo::Fields() {
    using R = UserItemListInfo;
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::count>("count"),
    };
    return kTable;
}

const FieldTable& UserIngameShopInfo::Fields() {
    using R = UserIngameShopInfo;
    static const FieldTable kTable{
        Key<&R::shop_idx>("shop_idx"),
        Key<&R::shop_tid>("shop_tid"),
        Key<&R::ingame_shop_item_list>("ingame_shop_item_list"),
    };
    return kTable;
}

const FieldTable& UserClosetData::Fields() {
    using R = UserClosetData;
    // The header only declares CharacterServerTable, so the include above supplies the definition
    // of this list's element type.
    static const FieldTable kTable{
        Key<&R::itemList>("obtain_item_list"),
        Key<&R::characterList>("character_list"),
        Key<&R::resourceList>("closet_resource_list"),
    };
    return kTable;
}

const FieldTable& UserGameProcessInfoData::Fields() {
    using R = UserGameProcessInfoData;
    static const FieldTable kTable{
        Key<&R::processStatus>("process_status"),
        Key<&R::waitingRemainSec>("waiting_remain_sec"),
        Key<&R::total_turn>("total_turn"),
        Key<&R::seq_chapter>("seq_chapter"),
        Key<&R::chapterallrental_gem>("chapterallrental_gem"),
        Key<&R::preview_possible_chapter>("preview_possible_chapter"),
    };
    return kTable;
}

const FieldTable& UserIdData::Fields() {
    using R = UserIdData;
    static const FieldTable kTable{
        Key<&R::quib>("quib"),         Key<&R::google>("google"),         Key<&R::ios>("ios"),
        Key<&R::facebook>("facebook"), Key<&R::quib_guest>("quib_guest"), Key<&R::guest>("guest"),
    };
    return kTable;
}

}  // namespace quillmere::records
