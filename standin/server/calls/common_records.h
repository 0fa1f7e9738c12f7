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

/// "new_title_item_list": the costume pieces that the player has in a title with skeleton
/// figures, those that cost nothing included.
Json OwnedDressRecords(Call& call, const Title& title);

/// From the videos' feature: the last chapter whose end video has paid the player in this title.
int VideoRewardChapter(Call& call, const Title& title);
/// How many of the story's videos count each day in a title.
int WaitVideosPerDay(const Call& call);
/// The gems that a chapter's end video brings.
int ChapterVideoGems(const Call& call);

/// From the collection's feature: the ids of the title's items that the player holds, and
/// "user_unique_factor_list", what those items and the costumes that the player has bought have
/// added to the factors.
Json OwnedCollection(Call& call, const Title& title);
Json UniqueFactorRecords(Call& call, const Title& title);

/// From the album's feature: what a name change costs that is not free, and charging it.
int RenameGems(const Call& call);
void ChargeRename(Call& call);

/// From the sales' feature: "event_info_list" of the title information, from the "sales" section.
Json SaleRecords(const Call& call);

/// From the social events' feature: the events that have paid the player.
Json SnsClaimed(Call& call);

/// From the gift box's feature: how many gifts wait to be received.
int ReceivableGifts(Call& call);

/// From the messenger's feature: whether the reader has waited out that locked reply of a chapter.
bool LockIsOver(Call& call, const Title& title, int chapter, const std::string& id);

/// From the shop's feature: "user_daily_video_info" and "user_month_sub_list" of the wealth.
Json DailyVideoInfo(Call& call);
Json SubscriptionList(Call& call);
/// The buffs that the player's subscriptions bring while they last, as the wallet lists them.
Json BuffList(Call& call);
/// The sum of the values of the running buffs of that name.
int BuffValue(Call& call, std::string_view name);
/// The daily video mission's "AD_MISSION_…" constants, as decimal texts.
Json VideoMissionConstants(const Call& call);

/// From the shop's feature: gives the goods of a product of the catalogue as a reward, without
/// charging for it.
void GiveProductReward(Call& call, std::int64_t product);

/// What a mission counts; the missions' feature counts it for each running mission of that kind.
enum class Quest { Videos = 2, Chapters = 4, NewChapters = 5, Choices = 7 };
void CountMission(Call& call, Quest quest);

/// Charges for the item unless the player owns it, and describes it in `datas`. Costumes and looks
/// are kept in the "dress" document, the other items in the title's progress. The gems go into the
/// gem history under the kind of `filedAs`, or of the request's own path.
void BuyItem(Call& call, const Title& title, const SaleItem& item, Progress& progress, Json& datas,
             std::string_view filedAs = {});
bool OwnsItem(Call& call, const Title& title, const Progress& progress, const SaleItem& item);
/// The keys of every item that the player owns in the title.
std::set<std::string> OwnedItems(Call& call, const Title& title, const Progress& progress);
/// Puts on the piece that a dress item of the action engine sells, and tells the client so in
/// `datas`.
void WearStoryDress(Call& call, const Title& title, const Progress& progress, const SaleItem& item,
                    Json& datas);
/// Puts the costume of that key on its character; other keys change nothing.
void WearIfCostume(Call& call, const Title& title, const std::string& key);

}  // namespace quillmere::standin
