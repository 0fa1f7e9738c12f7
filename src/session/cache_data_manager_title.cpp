/*
 * Holds the state tied to the user and to the title being read: story data, progress, factors,
 * invitations, character speech and the in-game shop. Setters fill maps or lists, and getters
 * search them by id, with null as the usual answer for no match. Speech goes through two stages,
 * since GetSpeechDataList narrows the candidates and PickOne then draws one at random. Replacing
 * the user data also selects the current route again, so the route follows the new user's
 * position.
 */
#include <algorithm>

#include <fmt/format.h>

#include "core/debug.h"
#include "engine/scene/world.h"
#include "records/content/character_data.h"
#include "records/content/story_item.h"
#include "records/content/title_data.h"
#include "records/user/progress_data.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"

namespace quillmere::session {

using namespace records;

namespace {

/// A line in the form of the action engine's system log, which reads this content.
void LogSystem(std::string_view text, std::string_view color = "white") {
    Debug::Log(fmt::format("<color={0}>[{1}]:</color>{2}", color, "System", text));
}

std::string Describe(const Data_UniqueFactor& factor) {
    return fmt::format("seq_factor : {0}, seq_title : {1}, seq_character : {2}, init_value : {3}",
                       factor.seqFactor, factor.seqTitle, factor.seqCharacter, factor.initValue) +
           fmt::format(
               "max_value : {0}, link_tool_factor_id : {1}, name : {2}, icon_image : {3}, "
               "factor_image : {4}\n",
               factor.maxValue, factor.linkToolFactorId, factor.name, factor.iconImage,
               factor.factorImage);
}

Ptr<CharacterSpeechData> PickOne(const List<CharacterSpeechData>& speeches) {
    // Checked before the draw, because an empty list has no valid index to draw.
    if (speeches.empty()) return nullptr;
    return speeches[engine::World::Current().GetRandom().Range(0,
                                                               static_cast<int>(speeches.size()))];
}

}  // namespace

void CacheDataManager::SetUserData(Ptr<UserData> data) {
    // A null argument becomes an empty record, so mUserData can be dereferenced elsewhere in this
    // class without a check.
    mUserData = data ? std::move(data) : std::make_shared<UserData>();
    // Must come after the assignment, because the position is read from the new mUserData.
    SelectPlayersRoute();
}

// False while no title is open.
bool CacheDataManager::currentTitleIsClassic() const {
    return mCurrentTitleData && mCurrentTitleData->isOld();
}

void CacheDataManager::LeaveTitle() {
    OpenTitle(nullptr);
    seqTitle = 0;
}

// Releases the summon, speech and shop data together with the pooled assets. The user's own shop
// records are not among the lists that RemoveIngameShopData clears.
void CacheDataManager::ResetDataMemory() {
    SummonDataReset();
    SpeechDataaReset();
    RemoveIngameShopData();
    sameRecommendData = nullptr;
    AssetManager::Instance().unloadPoolAll();
}

void CacheDataManager::SetScenarioSubData(Ptr<ScenarioSubData> story) {
    // The key comes from the record itself, so the story must not be null. A second story for the
    // same chapter replaces the first.
    mScenarioSubDataMap.insert_or_assign(story->seq_chapter, story);
}

Ptr<ScenarioSubData> CacheDataManager::GetScenarioSubData(std::int64_t chapter) const {
    return mScenarioSubDataMap.ValueOr(chapter);
}

void CacheDataManager::SetProgressData(Ptr<TitleCharacterProgressData> gauge) {
    // A later gauge with the same tid replaces the earlier one, which is how an update takes
    // effect.
    mProgressDataMap.insert_or_assign(gauge->tid, gauge);
}

Ptr<TitleCharacterProgressData> CacheDataManager::GetProgressData(std::int64_t tid) const {
    return mProgressDataMap.ValueOr(tid);
}

void CacheDataManager::SetStoryItem(const List<StoryItem>& items) {
    mStoryItemList.clear();
    // Here the first item with a given id wins, unlike the progress and scenario setters, where
    // the last one does.
    for (const auto& item : items) mStoryItemList.try_emplace(item->id, item);
}

Ptr<StoryItem> CacheDataManager::GetStoryItem(const std::string& id) const {
    return mStoryItemList.ValueOr(id);
}

// Replaces the whole factor list and logs the factors that were kept.
void CacheDataManager::SetUniqueFactorData(const List<Data_UniqueFactor>& factors) {
    mUniqueFactorData.clear();
    std::string table = "======== Init Server Unique Factor Table ==========\n";
    for (const auto& factor : factors) {
        // The lookup scans the list being built, so a repeated seqFactor is dropped and does not
        // appear in the log. Input with ids 5, 7 and 5 leaves two factors, the first 5 and the 7.
        if (GetUniqueFactor(factor->seqFactor)) continue;
        mUniqueFactorData.push_back(factor);
        table += Describe(*factor);
    }
    LogSystem(table, "yellow");
}

Ptr<Data_UniqueFactor> CacheDataManager::GetUniqueFactor(std::int64_t seqFactor) const {
    return FindBy(mUniqueFactorData, &Data_UniqueFactor::seqFactor, seqFactor);
}

Ptr<Data_UniqueFactor> CacheDataManager::GetUniqueFactorByLink(int linkFactor) const {
    return FindBy(mUniqueFactorData, &Data_UniqueFactor::linkToolFactorId, linkFactor);
}

// Both conditions must hold on one factor; a character without a main factor gives null.
Ptr<Data_UniqueFactor> CacheDataManager::GetMainUniqueFactor(int characterId) const {
    return FindIf(mUniqueFactorData, [characterId](const Data_UniqueFactor& factor) {
        return factor.seqCharacter == characterId && factor.isMainUniqueFactor;
    });
}

// The first factor in the order received, since SetUniqueFactorData appends and does not sort.
Ptr<Data_UniqueFactor> CacheDataManager::GetFirstUniqueFactor() const {
    return mUniqueFactorData.empty() ? nullptr : mUniqueFactorData.front();
}

List<CharacterInvateData> CacheDataManager::GetSummonDataList(int summonerId) const {
    auto invitations =
        Filter(mCharacterInvateData, [summonerId](const CharacterInvateData& invitation) {
            return invitation.summoner == summonerId;
        });
    // A stable sort keeps invitations with equal order values in their stored sequence, so the
    // list does not shuffle between calls.
    std::ranges::stable_sort(invitations, {}, &CharacterInvateData::order);
    return invitations;
}

Ptr<CharacterInvateData> CacheDataManager::GetSummonData(int summonerId, int summonId) const {
    return FindIf(mCharacterInvateData, [&](const CharacterInvateData& invitation) {
        return invitation.summoner == summonerId && invitation.summon == summonId;
    });
}

// Collects the lines of one character and one speech type that are marked for random use. The
// result can be empty, which PickOne turns into null.
List<CharacterSpeechData> CacheDataManager::GetSpeechDataList(int characterId,
                                                              Enums::SpeechType type) const {
    const auto matching = Filter(mCharacterSpeechData, [&](const CharacterSpeechData& speech) {
        return speech.seq_character == characterId && IsYes(speech.speech_random_yn) &&
               speech.speech_type == static_cast<int>(type);
    });
    // A start date above 0 marks a timed line, and timed lines push out the others. If three lines
    // match with start dates 0, 0 and 500, only the third is returned. The date is compared with 0
    // here, not with the current time.
    const auto timed =
        Filter(matching, [](const CharacterSpeechData& speech) { return speech.start_date > 0; });
    return timed.empty() ? matching : timed;
}

Ptr<CharacterSpeechData> CacheDataManager::GetSpeechData(int characterId,
                                                         Enums::SpeechType type) const {
    return PickOne(GetSpeechDataList(characterId, type));
}

// Prefers lines aimed at the given target and falls back to those with target 0, which serve any
// partner. With lines for targets 0, 0 and 7, target 7 gets its own line, while target 9 gets one
// of the two general ones. The preference for timed lines has already been applied before targets
// are compared.
Ptr<CharacterSpeechData> CacheDataManager::GetSpeechCoupleData(int characterId,
                                                               int targetId) const {
    const auto couples = GetSpeechDataList(characterId, Enums::SpeechType::Couple);
    const auto aimedAt = [&](int target) {
        return Filter(couples, [target](const CharacterSpeechData& speech) {
            return speech.seq_character_target == target;
        });
    };
    const auto aimed = aimedAt(targetId);
    return PickOne(aimed.empty() ? aimedAt(0) : aimed);
}

// Ignores speech_random_yn, so a line kept out of the random draw can still be reached by its tid.
Ptr<CharacterSpeechData> CacheDataManager::GetSpeechLinkData(std::int64_t tid) const {
    return FindBy(mCharacterSpeechData, &CharacterSpeechData::tid, tid);
}

// Keeps one record per shop_tid by removing the old one before adding the new. A null argument is
// ignored.
void CacheDataManager::SetUserIngameShopInfo(Ptr<UserIngameShopInfo> info) {
    if (!info) return;
    if (const auto old = GetUserIngameShopInfo(info->shop_tid)) {
        // The local pointer keeps the old record alive after it leaves the list, so the log line
        // below can still print it.
        std::erase(mUserIngameShopInfoList, old);
        LogSystem("## Change UserIngameShopInfo.\n(A)\n" + old->ToString() +
                  "\n\n (A) =>>> (B) \n\n (B)\n" + info->ToString());
    } else {
        LogSystem("## Add UserIngameShopInfo.\n" + info->ToString());
    }
    // The move comes last because both log branches still read the record.
    mUserIngameShopInfoList.push_back(std::move(info));
}

Ptr<UserIngameShopInfo> CacheDataManager::GetUserIngameShopInfo(std::int64_t shopTid) const {
    return FindBy(mUserIngameShopInfoList, &UserIngameShopInfo::shop_tid, shopTid);
}

// Searches by shop_idx, a different key from the shop_tid that SetUserIngameShopInfo uses to
// replace records. No uniqueness is enforced for this key.
Ptr<UserIngameShopInfo> CacheDataManager::GetUserIngameShopInfoIdx(std::int64_t shopIdx) const {
    return FindBy(mUserIngameShopInfoList, &UserIngameShopInfo::shop_idx, shopIdx);
}

Ptr<Shop_Info> CacheDataManager::GetShopInfo(std::int64_t tid) const {
    return FindBy(mIngameShopList, &Shop_Info::tid, tid);
}

Ptr<Shop_Item> CacheDataManager::GetShopItem(std::int64_t tid) const {
    auto item = FindBy(mIngameItemList, &Shop_Item::tid, tid);
    // Each successful lookup writes a log line, so calling this in a tight loop floods the log.
    if (item) LogSystem("## Get IngameShopItem =>\n" + item->ToString());
    return item;
}

void CacheDataManager::RemoveIngameShopData() {
    mIngameShopList.clear();
    mIngameItemList.clear();
}

}  // namespace quillmere::session
