/*
 * Serves reads from the content tables held by the cache, such as titles, tags, localized text,
 * goods and collections, and sends first-run analytics events. The lookups differ in what a miss
 * gives, and callers depend on the difference. Goods looked up by type and item totals give an
 * empty record, localized text gives its own key, and goods looked up by tid can give null.
 */
#include <algorithm>

#include "core/debug.h"
#include "core/ports/analytics_port.h"
#include "core/ports/ports.h"
#include "core/prefs/prefs.h"
#include "records/commerce/wealth_data.h"
#include "records/content/character_data.h"
#include "records/content/lobby_data.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"

namespace quillmere::session {

using namespace records;

namespace {

template <class Record>
Ptr<Record> OrEmpty(Ptr<Record> record) {
    // The substitute belongs to no table, so changes made to it are not stored.
    return record ? record : std::make_shared<Record>();
}

}  // namespace

Ptr<TitleData> CacheDataManager::GetTitleData(int titleId) const {
    return titleListData.ValueOr(titleId);
}

void CacheDataManager::SetTitleData(int titleId, Ptr<TitleData> title) {
    titleListData.insert_or_assign(titleId, std::move(title));
}

Ptr<TagData::Tag> CacheDataManager::GetTagData(int categoryId) const {
    return tagListData.ValueOr(categoryId);
}

std::string CacheDataManager::GetLocalizationData(const std::string& id) const {
    if (const auto entry = localizationData.find(id); entry != localizationData.end())
        return entry->second;
    Debug::LogError("CacheDataManager : 없는 로컬라이제이션 키 - " + id);
    return id;
}

std::string CacheDataManager::GetImageCrcData(const std::string& url) const {
    const auto entry = imageData.find(url);
    return entry != imageData.end() ? entry->second : "";
}

// The type is matched through its EnumName text against json_property, so the enumerator names
// have to stay equal to the stored property names. HeldGoods dereferences the result without a
// check and relies on it not being null.
Ptr<ItemGoodsData> CacheDataManager::GetItemGoods(int titleId, Enums::GoodsType type) const {
    const std::string name = engine::EnumName(type);
    return OrEmpty(FindIf(itemGoodsData, [&](const ItemGoodsData& goods) {
        return goods.seq_title == titleId && goods.json_property == name;
    }));
}

Ptr<ItemGoodsData> CacheDataManager::GetItemGoods(std::int64_t tid) const {
    return FindBy(itemGoodsData, &ItemGoodsData::tid, tid);
}

Ptr<TotalItemInfo> CacheDataManager::GetTotalItemInfData(std::int64_t tid) const {
    return OrEmpty(FindBy(totalItemInfoData, &TotalItemInfo::tid, tid));
}

Ptr<CollectionData> CacheDataManager::GetCollectionData(std::int64_t tid) const {
    return FindBy(collectionData, &CollectionData::tid, tid);
}

// Without title info for the user, nothing counts as collected.
bool CacheDataManager::CollectionCheck(std::int64_t tid) const {
    const auto& info = mUserData->userTitleInfoNewData;
    return info && std::ranges::count(info->collection_item_list, tid) > 0;
}

void CacheDataManager::SetQuibLog(const std::string& key) const {
    // An unset flag counts as a first run. The key is logged even before quibInit is set, but it
    // is sent only once that is set and an analytics port is found.
    if (!core::Prefs::GetBool(core::Prefs::IS_FIRST_RUN, true)) return;
    Debug::Log("Analytics event: " + key);
    if (!quibInit) return;
    if (auto* analytics = core::FindPort<core::AnalyticsPort>()) analytics->SendEvent(key);
}

}  // namespace quillmere::session
