#pragma once

#include "records/content/character_data.h"

/// Evaluates the purchase conditions of side stories, costumes and collections against the player's
/// state in the current title. Both comparisons are strict; an unknown comparison is false.
namespace quillmere::session::ConditionManager {

/// True when every condition holds. Kinds that the client cannot judge are passed over.
bool PurchaseConditionCheck(const records::PurchaseConditions& conditions);

bool ConditionStroy(const records::PurchaseConditionData& condition);
bool ConditionFactor(const records::PurchaseConditionData& condition);
bool ConditionEnding(const records::PurchaseConditionData& condition);

/// The sum of the player's total values of the group's factors.
int TotalFactorValue(const records::List<records::TitleCharacterProgressFactorData>& group);

}  // namespace quillmere::session::ConditionManager
