/*
 * Decides whether an invitation rule holds, turns it into percentages, and keeps a summoner's
 * invitation in the preferences. ConditionOf picks the kind of rule, and SummonHolds and
 * ProgressOf both branch on it, so they agree on what a rule asks for. The highest chapter and the
 * saved invitation depend on the store's current title.
 */
#include "titlehome/invite/summon_rule.h"

#include <algorithm>
#include <cmath>

#include "core/prefs/prefs.h"
#include "engine/base/format.h"
#include "records/content/character_data.h"
#include "records/content/title_data.h"
#include "session/store.h"
#include "titlehome/factor_values.h"

namespace quillmere::titlehome {

using core::Prefs;
using records::CharacterInvateData;
using session::Store;

namespace {

constexpr int kNoSummon = -1;

// The title is part of the key, so a save, load or delete reaches only the current title's entry.
std::string SummonKey(int summoner) {
    return engine::Format(Prefs::SUMMONE, Store().seqTitle, summoner);
}

// Without a title this is 0, so any chapter rule then holds.
int HighestChapter() {
    const auto title = Store().currentTitleData();
    return title ? title->playMaxChapter : 0;
}

}  // namespace

// The chapter wins when a rule sets both: chapter 3 with a trigger value of 50 is a Chapter rule.
SummonCondition ConditionOf(const CharacterInvateData& rule) {
    if (rule.invate_condition >= 1) return SummonCondition::Chapter;
    if (rule.trigger_value >= 1) return SummonCondition::Factor;
    return SummonCondition::None;
}

int SummonFactorTotal(const CharacterInvateData& rule) {
    int total = 0;
    for (const auto& member : rule.trigger_factor_group) {
        if (member) total += TotalFactorValue(member->id);
    }
    return total;
}

bool SummonHolds(const CharacterInvateData& rule, int highestChapter, int factorTotal) {
    switch (ConditionOf(rule)) {
        case SummonCondition::Chapter: return highestChapter < rule.invate_condition;
        case SummonCondition::Factor: return factorTotal >= rule.trigger_value;
        case SummonCondition::None: return false;
    }
    return false;
}

bool SummonHolds(const CharacterInvateData& rule) {
    return SummonHolds(rule, HighestChapter(), SummonFactorTotal(rule));
}

// A chapter rule of 6 with chapter 3 played shows 100 * 3 / 5 = 60. A factor rule of 30 out of 80
// has its target at 37.5, cut to 37, and a total of 60 (75 percent) is held down to that 37.
SummonProgress ProgressOf(const CharacterInvateData& rule, int highestChapter, int factorTotal) {
    double target = 100;
    double progress = 0;
    switch (ConditionOf(rule)) {
        case SummonCondition::None: progress = 100; break;
        case SummonCondition::Factor:
            if (rule.factor_group_value_max == 0) {
                target = 0;
                break;
            }
            target = 100.0 * rule.trigger_value / rule.factor_group_value_max;
            progress = 100.0 * factorTotal / rule.factor_group_value_max;
            break;
        case SummonCondition::Chapter:
            // Chapter 1 would make the divisor zero.
            progress = rule.invate_condition == 1
                           ? target
                           : 100.0 * highestChapter / (rule.invate_condition - 1);
            break;
    }
    const int cut = static_cast<int>(std::trunc(target));
    return {.shown = std::min(static_cast<int>(std::trunc(progress)), cut), .target = cut};
}

int SavedSummon(int summoner) {
    return Prefs::GetInt(SummonKey(summoner), kNoSummon);
}

void SaveSummon(int summoner, int invited) {
    Prefs::SetInt(SummonKey(summoner), invited);
}

void ForgetSummon(int summoner) {
    Prefs::DeleteKey(SummonKey(summoner));
}

}  // namespace quillmere::titlehome
