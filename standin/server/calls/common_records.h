#pragma once

#include "standin/server/calls/call.h"

namespace quillmere::standin {

inline constexpr const char* kClassicBundle = "common/classic";
inline constexpr const char* kActionBundle = "common/action";

/// "10,0,5".
std::string FactorList(const Progress& progress);
/// The player's route if their chapter has such a variant, else 0: the client keeps its old
/// chapter number when it is told of a route that it cannot find.
int RouteInChapter(const Title& title, const Progress& progress);
/// An entry of "title_info_list".
Json StandingRecord(const Title& title, const Progress& progress, std::int64_t now);
/// "seq_chapter", which must be a published chapter of the main story.
int RequestedChapter(Call& call, const Title& title);
/// "user_title_info_new".
Json PositionRecord(Call& call, const Title& title, const Progress& progress);
/// A character in the form that the title's engine reads.
Json CharacterRecordOf(Call& call, const Title& title, const Progress& progress,
                       const CastMember& member);
Json CastRecords(Call& call, const Title& title, const Progress& progress);

/// From the videos' feature: the last chapter whose end video has paid the player in this title.
int VideoRewardChapter(Call& call, const Title& title);
/// The gems that a chapter's end video brings.
int ChapterVideoGems(const Call& call);

/// Charges for the item unless the player owns it, and describes it in `datas`.
void BuyItem(Call& call, const SaleItem& item, Progress& progress, Json& datas);
/// From the story's dresses: the costume that a dress choice put on each slot of the character.
std::map<int, std::int64_t> WornCostumes(Call& call, const Title& title, int character);
/// Puts on the costume that a dress item sells, and tells the client so in `datas`.
void WearStoryDress(Call& call, const Title& title, const Progress& progress, const SaleItem& item,
                    Json& datas);
/// Puts the costume of that key on its character; other keys change nothing.
void WearIfCostume(const StoryMap& story, const std::string& key, Progress& progress);

}  // namespace quillmere::standin
