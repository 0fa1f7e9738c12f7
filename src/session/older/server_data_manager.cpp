/*
 * Holds the server data of the older requests and answers look-ups by id, by kind or by sale. Most
 * setters just replace a table, but some also derive state: the video record feeds the inventory,
 * and the title list together with the held sales yields the categories on sale. Sales are filed
 * by content type and id, and GetSaleEvent picks among them by this store's own clock, which moves
 * only when set.
 */
#include "session/older/server_data_manager.h"

#include "engine/scene/world.h"
#include "records/service_time.h"
#include "ui/text/text_translator.h"

namespace quillmere::session {
namespace {

using records::SaleEvent;
using ContentType = SaleEvent::ContentType;

constexpr std::size_t kMostTitlesToDelete = 10;
/// The one key of the sales that hold for the whole service.
constexpr int kEverything = 0;

}  // namespace

ServerDataManager& ServerDataManager::Instance() {
    return engine::World::Current().Get<ServerDataManager>();
}

engine::DateTime ServerDataManager::serverTime() const {
    return records::ServiceTime(serverTimestamp());
}

// `data` must not be null, as it is read right away. The inventory gets its values only here:
// changing the record later, or assigning the public member directly, does not reach the
// observers.
void ServerDataManager::SetUserVideoAdData(Ptr<records::UserVideoAdData> data) {
    mUserVideoAdData = data;
    inventory.SetWaitForFreeTime(data->waitingRemainSec);
    inventory.shortenCooldownCount.Set(data->todayCount);
}

std::int64_t ServerDataManager::GetShopData(std::int64_t productId) const {
    for (const auto& product : mShopData) {
        if (product->seq_product == productId) return product->count;
    }
    // Zero stands both for a product without an entry and for one with a count of zero.
    return 0;
}

// The set is built from the sales held at this moment, so SetSaleEvents has to run first; by
// itself it does not touch the set. A sale on title 7 with main tags 3 and 5 marks categories 3
// and 5. The titles are stored before the loop because GetTitleData reads them there, and a title
// missing from the list adds nothing. Whether a sale is running is not checked.
void ServerDataManager::SetListTitleData(ById<records::ResourceTitleData> titles) {
    mListTitleData = std::move(titles);
    mHasSaleEventCategorySet.clear();
    for (const auto& [key, sales] : mSaleEventMapper) {
        const auto [type, id] = key;
        if (type == ContentType::Category) mHasSaleEventCategorySet.insert(id);
        if (type != ContentType::Title) continue;
        if (const auto title = GetTitleData(id)) {
            mHasSaleEventCategorySet.insert(title->mainTag.begin(), title->mainTag.end());
        }
    }
}

void ServerDataManager::SetTitleDetail(Ptr<TitleDetail> detail) {
    if (mListTitleDetail && detail) (*mListTitleDetail)[detail->seq_title] = detail;
}

Ptr<ServerDataManager::TitleDetail> ServerDataManager::GetListTitleDetail(int titleId) const {
    return mListTitleDetail ? mListTitleDetail->ValueOr(titleId) : nullptr;
}

auto ServerDataManager::GetListTitleDetailAll() -> const ById<TitleDetail>& {
    // Making the empty map here also opens the way for SetTitleDetail, which drops details while
    // there is none.
    if (!mListTitleDetail) mListTitleDetail.emplace();
    return *mListTitleDetail;
}

void ServerDataManager::SetChapterData(List<records::ChapterData> chapters) {
    mChapterDataList = std::move(chapters);
    // Replaces the initial -1, even when the new list is empty.
    mOpenChapterCount = 0;
}

Ptr<records::ChapterData> ServerDataManager::GetChapterData(int chapter) const {
    for (const auto& data : mChapterDataList) {
        if (data->seqChapter == chapter) return data;
    }
    // The record is new and not put into the list, so changes made to it are not kept.
    return std::make_shared<records::ChapterData>();
}

Ptr<records::TitleAssetBundleData> ServerDataManager::GetBundleData(
    const List<records::ResourceBundleData>& bundles, Enums::TitleAssetBundleType kind) {
    const std::string type = engine::EnumName(kind);
    for (const auto& bundle : bundles) {
        if (bundle->resource_type != type) continue;
        return std::make_shared<records::TitleAssetBundleData>(bundle->url, bundle->version, type,
                                                               bundle->size);
    }
    return std::make_shared<records::TitleAssetBundleData>();
}

std::string ServerDataManager::GetDay(const std::string& dayKey, bool longForm) {
    // The key "mon" becomes "{mon}", or "{mon_long}" in the long form.
    return ui::TextTranslator::Translate("{" + dayKey + (longForm ? "_long}" : "}"));
}

bool ServerDataManager::SetResReleteSeqTitle(int titleId) {
    // Tested before the insert, so with ten marked the answer is false even for a title among
    // them. Below ten, marking a title twice gives true and takes up one place.
    if (ResReleteSeqTitle.size() >= kMostTitlesToDelete) return false;
    ResReleteSeqTitle.insert(titleId);
    return true;
}

bool ServerDataManager::GetIllustRedot(int titleId, const std::string& name) const {
    // Looking up must not create an entry, since GetIllustTitleRedot takes the mere presence of
    // the title as a mark.
    const auto names = mIllistRedot.find(titleId);
    return names != mIllistRedot.end() && names->second.contains(name);
}

void ServerDataManager::SetSaleEvents(const List<SaleEvent>& events) {
    mSaleEventMapper.clear();
    for (const auto& event : events) {
        const bool isTotal = event->contentType == ContentType::Total;
        // A sale for the whole service is filed once under kEverything, whatever its ids say. A
        // title sale with ids 4 and 9 is filed under both, sharing one record.
        for (const int id : isTotal ? std::vector{kEverything} : event->contentIds) {
            List<SaleEvent>& sales = mSaleEventMapper[{event->contentType, id}];
            // Compares pointers, so an id repeated within one event does not list that event
            // twice.
            if (std::ranges::find(sales, event) == sales.end()) sales.push_back(event);
        }
    }
}

List<SaleEvent> ServerDataManager::SalesUnder(SaleKey key) const {
    const auto sales = mSaleEventMapper.find(key);
    // Returned as a copy, so an observer may replace the sales while SubscribeSaleEvent is still
    // going through them.
    return sales == mSaleEventMapper.end() ? List<SaleEvent>() : sales->second;
}

void ServerDataManager::SubscribeSaleEvent(ContentType type, int key,
                                           const SaleObserver& addObserver) const {
    if (!addObserver) return;
    for (const auto& sale : SalesUnder({type, key})) addObserver(sale);
}

Ptr<SaleEvent> ServerDataManager::GetSaleEvent(
    int titleId, const std::function<bool(const SaleEvent&)>& predicate) const {
    Ptr<SaleEvent> chosen;
    for (const SaleKey& key :
         {SaleKey{ContentType::Total, kEverything}, SaleKey{ContentType::Title, titleId}}) {
        for (const auto& sale : SalesUnder(key)) {
            if (!predicate(*sale) || !sale->isActive(serverTime())) continue;
            // The strict comparison keeps the first of equals, and the whole service is searched
            // first. Indexes 5 for the service and 2 for the title choose the title's sale; 2 and
            // 2 choose the service's.
            if (!chosen || sale->eventIndex < chosen->eventIndex) chosen = sale;
        }
    }
    return chosen;
}

Ptr<SaleEvent> ServerDataManager::GetSaleEvent(int titleId, SaleEvent::SaleType saleType) const {
    return GetSaleEvent(titleId, [=](const SaleEvent& sale) { return sale.Matches(saleType); });
}

Ptr<SaleEvent> ServerDataManager::GetSaleEventAnyType(int titleId) const {
    return GetSaleEvent(titleId, [](const SaleEvent&) { return true; });
}

}  // namespace quillmere::session
