/*
 * Computes what a factor row is worth and how it reads on screen. A row may be linked to an
 * account-wide factor, whose value for this player is looked up in the session cache on each call
 * and never stored in the row. The percentage texts leave that share out and use the row's own
 * value and maximum.
 */
#include "story/tables/factors/story_factor_table.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "records/content/character_data.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"

namespace quillmere::tables {

namespace {

/// The account-wide factor that is linked to one of the title's own, or null.
std::shared_ptr<records::Data_UniqueFactor> LinkedFactor(int idx) {
    return session::CacheDataManager::Instance().GetUniqueFactorByLink(idx);
}

// Counts as 0 when no user is loaded or the user does not hold the factor.
int UserValueOf(const records::Data_UniqueFactor& unique) {
    const auto& user = session::CacheDataManager::Instance().userData();
    const auto held = user ? user->GetUniqueFactor(unique.seqFactor) : nullptr;
    return held ? held->value : 0;
}

}  // namespace

QM_ROW(StoryFactorTable, QM_CELL(idx), QM_CELL(value), QM_CELL(maxValue), QM_CELL(initValue),
       QM_CELL(isReset), QM_CELL(name), QM_CELL(isVisible), QM_CELL(visibleType),
       QM_CELL(vcUIFileName), QM_CELL(vcIconFileName), QM_CELL(vcTextColor));

int StoryFactorTable::GetValue() const {
    const auto unique = LinkedFactor(idx);
    if (!unique) {
        engine::LogInfo(engine::Format("Factor {0}: {1}", idx, value));
        return value;
    }
    const int shared = UserValueOf(*unique);
    engine::LogInfo(engine::Format("Factor {0}: {1} + account-wide {2}", idx, value, shared));
    // With a value of 40 and a share of 5 this returns 45, and `value` stays 40. The sum is made
    // in 64 bits because overflowing an int is undefined.
    return static_cast<int>(std::int64_t{value} + shared);
}

std::string StoryFactorTable::ToString() const {
    if (const auto unique = LinkedFactor(idx)) {
        return engine::Format(
            "Idx:{0}, Name:{1}, Reset({2})\n"
            "<color=#00FF00>TValue : {3} / {4}, SValue : {5} / {6}</color>",
            idx, name, isReset != 0, value, maxValue, UserValueOf(*unique), unique->maxValue);
    }
    return engine::Format(
        "Idx:{0}, Name:{1}, Reset({2})\n<color=#00FF00>Value: {3} / {4}</color> (default : {5})",
        idx, name, isReset != 0, value, maxValue, initValue);
}

float StoryFactorTable::Fraction(float amount) const {
    return maxValue == 0 ? 0 : amount / static_cast<float>(maxValue);
}

std::string StoryFactorTable::ProgressText() const {
    // The value becomes a float before it is multiplied, so a large one cannot overflow. Nothing
    // is clamped: 12 of 8 reads "150%", where NormalText stops at "100.0%". Without a maximum the
    // text is "0%".
    return engine::Format("{0}%", engine::RoundToInt(Fraction(static_cast<float>(value) * 100)));
}

std::string StoryFactorTable::NormalText() const {
    return engine::Format("{0:F1}%", Fraction(static_cast<float>(std::min(value, maxValue)) * 100));
}

}  // namespace quillmere::tables
