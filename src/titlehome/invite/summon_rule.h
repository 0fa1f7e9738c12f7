#pragma once

namespace quillmere::records {
struct CharacterInvateData;
}

namespace quillmere::titlehome {

/// What an invitation rule asks for. A rule that asks for nothing never holds.
enum class SummonCondition { Chapter = 1, Factor = 2, None = 3 };

SummonCondition ConditionOf(const records::CharacterInvateData& rule);
/// The sum of the factors that the rule's group names.
int SummonFactorTotal(const records::CharacterInvateData& rule);
/// A chapter rule holds while the highest chapter played is below its chapter; a factor rule once
/// the factors reach its value.
bool SummonHolds(const records::CharacterInvateData& rule, int highestChapter, int factorTotal);
/// For the current title and the player's factors.
bool SummonHolds(const records::CharacterInvateData& rule);

/// The percentages that an invitation row shows: how far the player is, and where the rule is met.
struct SummonProgress {
    int shown = 0;
    int target = 0;
};
/// A rule whose share cannot be reckoned (a chapter rule of chapter 1, a factor rule without a
/// maximum) shows its target for the chapter rule, and 0 otherwise.
SummonProgress ProgressOf(const records::CharacterInvateData& rule, int highestChapter,
                          int factorTotal);

/// The invitation kept for a summoner of the current title across visits: the invited character's
/// id, -1 when none.
int SavedSummon(int summoner);
void SaveSummon(int summoner, int invited);
void ForgetSummon(int summoner);

}  // namespace quillmere::titlehome
