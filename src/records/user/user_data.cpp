/*
 * Holds what the player owns and has reached, such as chapters, side stories, endings, characters,
 * items and factors, and works out buff values and icons from CacheDataManager. Records are shared
 * through Ptr and looked up by id. The kinds that Subscribe offers sit in reactive maps that
 * report changes. EnterTitle drops the title-bound part when the title changes, so it has to run
 * before the new title's records are set.
 */
#include "records/user/user_data.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/debug.h"
#include "core/ports/ports.h"
#include "core/ports/story_tables_port.h"
#include "engine/base/numbers.h"
#include "engine/gfx/sprite.h"
#include "records/commerce/wealth_data.h"
#include "records/content/character_data.h"
#include "records/content/dress_data.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"

namespace quillmere::records {

using session::CacheDataManager;

namespace {

template <class Key, class Record>
Ptr<Record> Lookup(const engine::ReactiveMap<Key, Ptr<Record>>& map, Key key) {
    const Ptr<Record>* record = map.Find(key);
    return record ? *record : nullptr;
}

template <class Key, class Record>
List<Record> ValuesOf(const engine::ReactiveMap<Key, Ptr<Record>>& map) {
    List<Record> values;
    for (const auto& [key, record] : map) values.push_back(record);
    return values;
}

template <class Key, class Value>
void ObserveAdditions(const engine::ReactiveMap<Key, Value>& map, const engine::Tracked& owner,
                      const engine::Observer<Key, Value>& observer,
                      engine::CompositeDisposables& handle) {
    if (observer) handle.Add(map.onAdd.Add(owner, observer));
}

/// An addition is delivered as a replacement without an old value.
template <class Key, class Value>
void ObserveChanges(const engine::ReactiveMap<Key, Value>& map, const engine::Tracked& owner,
                    const engine::Observer<Key, Value, Value>& observer,
                    engine::CompositeDisposables& handle) {
    // An empty observer has to be turned away here, since the lambda below would wrap it into one
    // that looks callable.
    if (!observer) return;
    handle.Add(map.onReplace.Add(owner, observer));
    // The missing old value is a default one: a null Ptr in a map of records. The lambda keeps its
    // own copy of the observer because it outlives this call.
    handle.Add(map.onAdd.Add(
        owner, [observer](const Key& key, const Value& value) { observer(key, Value{}, value); }));
}

int LocalizedNumber(const std::string& id) {
    return engine::TryParseInt(CacheDataManager::Instance().GetLocalizationData(id)).value_or(0);
}

}  // namespace

void UserData::EnterTitle(int seqTitle) {
    // Entering the same title again keeps its progress; a change clears first and then takes the
    // new number.
    if (seqTitle != mSeqTitle) ClearTitleProgress();
    mSeqTitle = seqTitle;
}

// Characters, unique factors, choice keys and costume set keys are left as they are.
// SetUserTitleCharacterList and the two key list setters clear their own map before filling it,
// while unique factors are only added or replaced.
void UserData::ClearTitleProgress() {
    mUserChapterListNewDataList.clear();
    mUserScenarioSubs.Clear();
    mUserEndings.clear();
    mUserTitleItems.Clear();
}

engine::CompositeDisposables UserData::Subscribe(const engine::Tracked& owner,
                                                 Observers observers) const {
    engine::CompositeDisposables handle;
    ObserveAdditions(mUserTitleItems, owner, observers.userTitleItemObserver, handle);
    ObserveChanges(mUserScenarioSubs, owner, observers.userScenarioSubObserver, handle);
    ObserveChanges(mUserUniqueFactorData, owner, observers.uniqueFactorObserver, handle);
    ObserveAdditions(mObtainCostumeSetKeys, owner, observers.legacyCostumeSetObserver, handle);
    ObserveChanges(mObtainChoiceKeys, owner, observers.legacyChoiceObserver, handle);
    return handle;
}

void UserData::SetUserChapterInfo(Ptr<UserChapterListNewData> data) {
    if (data) mUserChapterListNewDataList[data->seq_chapter] = data;
}

Ptr<UserChapterListNewData> UserData::GetUserChapterInfo(int seqChapter) const {
    return FindIn(mUserChapterListNewDataList, seqChapter);
}

void UserData::SetUserScenarioSubData(Ptr<UserScenarioSubData> data) {
    if (data) mUserScenarioSubs.Set(data->seq_chapter, data);
}

Ptr<UserScenarioSubData> UserData::GetUserScenarioSubData(int chapter) const {
    return Lookup(mUserScenarioSubs, chapter);
}

List<UserScenarioSubData> UserData::userScenarioSubs() const {
    return ValuesOf(mUserScenarioSubs);
}

void UserData::SetUserEndData(Ptr<UserEndListData::EndingData> data) {
    if (data) mUserEndings[data->id] = data;
}

Ptr<UserEndListData::EndingData> UserData::GetUserEndData(const std::string& key) const {
    return FindIn(mUserEndings, key);
}

void UserData::SetUniqueFactorData(Ptr<UserUniqueFactor> data) {
    if (!data) return;
    const auto held = GetUniqueFactor(data->seq_factor);
    // An equal value is not stored again, so observers hear only real changes. The test reads the
    // held record: one altered in place and passed in again counts as unchanged and goes
    // unreported.
    if (!held || held->value != data->value) mUserUniqueFactorData.Set(data->seq_factor, data);
}

void UserData::SetUniqueFactors(const List<UserUniqueFactor>& factors) {
    for (const auto& factor : factors) SetUniqueFactorData(factor);
}

Ptr<UserUniqueFactor> UserData::GetUniqueFactor(std::int64_t seqFactor) const {
    return Lookup(mUserUniqueFactorData, seqFactor);
}

int UserData::GetTotalFactorValue(std::int64_t seqFactor) const {
    const auto definition = CacheDataManager::Instance().GetUniqueFactor(seqFactor);
    if (!definition) {
        Debug::LogError("UserData : " + fmt::format("유니크 팩터 접근 실패 (ID: {0})", seqFactor) +
                        "\n");
        return 0;
    }
    const auto held = GetUniqueFactor(seqFactor);
    // The total is the user's held value plus the story tables' value, each 0 when absent: 4 held
    // and 3 in the tables give 7. Without a StoryTablesPort only the held part counts. The sum
    // runs in 64 bits and must fit an int when returned.
    std::int64_t total = held ? held->value : 0;
    if (const auto* tables = core::FindPort<core::StoryTablesPort>()) {
        total += tables->GetStoryFactorValue(definition->linkToolFactorId).value_or(0);
    }
    return static_cast<int>(total);
}

void UserData::SetUserTitleCharacterList(List<UserTitleCharacterData> characters) {
    mUserTitleCharacterData = std::move(characters);
    mUserTitleCharacters.clear();
    // The loop reads the member because the parameter has been moved from. The list keeps null and
    // duplicate entries; the index skips nulls, and the last record with an id wins.
    for (const auto& character : mUserTitleCharacterData) SetUserTitleCharacterData(character);
}

// Updates the index alone; the list set by SetUserTitleCharacterList does not change.
void UserData::SetUserTitleCharacterData(Ptr<UserTitleCharacterData> data) {
    if (data) mUserTitleCharacters[data->id] = data;
}

Ptr<UserTitleCharacterData> UserData::GetUserTitleCharacterData(int characterId) const {
    return FindIn(mUserTitleCharacters, characterId);
}

void UserData::SetUserTitleItemData(std::int64_t tid, Ptr<UserTitleItemData> itemData) {
    mUserTitleItems.Set(tid, std::move(itemData));
}

Ptr<UserTitleItemData> UserData::GetUserTitleItemData(std::int64_t tid) const {
    return Lookup(mUserTitleItems, tid);
}

bool UserData::HasDressRoomData(const DressRoomData& dressRoomData) const {
    // A set without items counts as owned, since all_of is true for an empty range.
    return std::ranges::all_of(dressRoomData.items(), [this](const auto& item) {
        return HasUserTitleItemData(item->tid);
    });
}

List<UserTitleItemData> UserData::userTitleItems() const {
    return ValuesOf(mUserTitleItems);
}

void UserData::SetObtainChoiceKeys(const std::vector<std::string>& keys) {
    // Clearing first drops keys that are not in the new list. The rest go through
    // AddObtainChoiceKey, which passes over a key already held.
    mObtainChoiceKeys.Clear();
    for (const std::string& key : keys) AddObtainChoiceKey(key);
}

void UserData::AddObtainChoiceKey(const std::string& key) {
    if (!HasObtainChoiceKey(key)) mObtainChoiceKeys.Set(key, true);
}

void UserData::SetObtainCostumeSetKeys(const std::vector<std::string>& keys) {
    mObtainCostumeSetKeys.Clear();
    for (const std::string& key : keys) AddObtainCostumeSetKey(key);
}

void UserData::AddObtainCostumeSetKey(const std::string& key) {
    if (!HasObtainCostumeSetKey(key)) mObtainCostumeSetKeys.Set(key, true);
}

int UserData::GetBuffValue(std::string_view buffName, int seqTitle) const {
    const auto& store = CacheDataManager::Instance();
    const auto& info = store.userWealthData->user_info;
    if (!info || !info->userBuffList) return 0;

    std::int64_t total = 0;
    for (const auto& buff : *info->userBuffList) {
        // A buff that ends exactly now no longer counts. Running buffs of the same name add up: 10
        // and 5 that both apply give 15.
        const bool running = static_cast<double>(buff->endTimestamp) > store.serverTimestamp();
        if (running && buff->buffName == buffName && buff->AppliesTo(seqTitle))
            total += buff->buffValue;
    }
    return static_cast<int>(total);
}

int UserData::GetChoiceBuffValue() const {
    const auto& store = CacheDataManager::Instance();
    // The inventory flag picks the source. While it is on, the sum from GetBuffValue is used even
    // if that is 0; otherwise the default is a localization text read as a number, or 0 when it
    // does not parse.
    return store.inventory.buff_choice.Get() ? GetBuffValue("CHOICE_DISCOUNT", store.seqTitle)
                                             : LocalizedNumber("ui_choice_discount_default");
}

int UserData::GetAttendBuffValue() const {
    return CacheDataManager::Instance().inventory.buff_attend_reward.Get()
               ? GetBuffValue("ATTENDANCE_REWARD_ADDRATIO", 0)
               : LocalizedNumber("ui_attendance_reward_default");
}

std::shared_ptr<engine::Sprite> UserData::GetBuffImage(Enums::BuffType buffType) const {
    const auto& inventory = CacheDataManager::Instance().inventory;
    // An active choice discount gives "icon_pp_down", an inactive one "icon_pp_down_off". The
    // inventory flag decides, not the end times that GetBuffValue checks.
    std::string name = "icon_pp_";
    if (buffType == Enums::BuffType::CHOICE_DISCOUNT) {
        name += inventory.buff_choice.Get() ? "down" : "down_off";
    } else if (buffType == Enums::BuffType::ATTENDANCE_REWARD_ADDRATIO) {
        name += inventory.buff_attend_reward.Get() ? "up" : "up_off";
    }
    return session::AssetManager::Instance().getObject<engine::Sprite>(name);
}

}  // namespace quillmere::records
