/*
 * Decides whether the player meets a list of purchase conditions, using the state held by
 * CacheDataManager. Each condition is sent by its type to a check on story progress, factor
 * values, endings or owned costumes, and the results are joined with a logical and. The numeric
 * checks share one comparison, which parses the wanted value from text. Nothing is stored here, so
 * an answer is only as current as that cache.
 */
#include "session/condition_manager.h"

#include <algorithm>

#include "core/debug.h"
#include "engine/base/numbers.h"
#include "records/content/title_data.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"

namespace quillmere::session::ConditionManager {

using Enums::ConditionStoryType;
using Enums::ConditionType;
using records::PurchaseConditionData;

namespace {

constexpr std::int64_t kGreater = 1;  // of an ending: seen
constexpr std::int64_t kSmaller = 2;  // of an ending: not seen

template <class Kind>
bool Is(std::int64_t code, Kind kind) {
    return code == static_cast<std::int64_t>(kind);
}

// With the wanted value 3 and the code kGreater, 4 passes and 3 does not; text that is no number
// fails under either code.
bool Compare(std::int64_t actual, const PurchaseConditionData& condition) {
    const auto wanted = engine::TryParseLong(condition.conditionFilterValue);
    if (!wanted) return false;
    if (condition.conditionConfigFilter == kGreater) return actual > *wanted;
    return condition.conditionConfigFilter == kSmaller && actual < *wanted;
}

bool Holds(const PurchaseConditionData& condition) {
    const std::int64_t kind = condition.conditionType;
    if (Is(kind, ConditionType::STORY)) return ConditionStroy(condition);
    if (Is(kind, ConditionType::FACTOR)) return ConditionFactor(condition);
    if (Is(kind, ConditionType::ENDDING)) return ConditionEnding(condition);
    if (Is(kind, ConditionType::DRESS)) {
        return CacheDataManager::Instance().userData()->HasUserTitleItemData(
            condition.conditionTypeConfig);
    }
    return true;
}

}  // namespace

// An empty list holds. A null entry fails the whole list at once, while a false condition does not
// end the loop, so the checks after it still run.
bool PurchaseConditionCheck(const records::PurchaseConditions& conditions) {
    bool allHold = true;
    for (const auto& condition : conditions) {
        if (!condition) return false;
        allHold &= Holds(*condition);
    }
    return allHold;
}

bool ConditionStroy(const PurchaseConditionData& condition) {
    const auto& store = CacheDataManager::Instance();
    const std::int64_t kind = condition.conditionTypeConfig;
    if (Is(kind, ConditionStoryType::MAIN)) {
        return store.currentTitleData() &&
               Compare(store.currentTitleData()->playMaxChapter, condition);
    }
    // The comparison code plays no part here: the condition holds when the chapter number is in
    // side_chapter_info.
    if (Is(kind, ConditionStoryType::DATE) || Is(kind, ConditionStoryType::SPINOFF)) {
        const auto chapter = engine::TryParseLong(condition.conditionFilterValue);
        return chapter && std::ranges::count(store.side_chapter_info, *chapter) > 0;
    }
    return false;
}

bool ConditionFactor(const PurchaseConditionData& condition) {
    const int value =
        CacheDataManager::Instance().userData()->GetTotalFactorValue(condition.conditionTypeConfig);
    Debug::Log("팩터 : " + std::to_string(value));
    return Compare(value, condition);
}

bool ConditionEnding(const PurchaseConditionData& condition) {
    const bool seen = std::ranges::count(CacheDataManager::Instance().ending_list,
                                         condition.conditionFilterValue) > 0;
    // A seen ending holds only under code 1 and an unseen one only under code 2, so any other code
    // gives false.
    return condition.conditionConfigFilter == (seen ? kGreater : kSmaller);
}

int TotalFactorValue(const records::List<records::TitleCharacterProgressFactorData>& group) {
    const auto& user = CacheDataManager::Instance().userData();
    std::int64_t total = 0;
    // Summed in 64 bits and narrowed once at the end. An empty group gives 0, and each entry must
    // be non-null.
    for (const auto& factor : group) total += user->GetTotalFactorValue(factor->id);
    return static_cast<int>(total);
}

}  // namespace quillmere::session::ConditionManager
