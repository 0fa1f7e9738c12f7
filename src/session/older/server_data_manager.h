#pragma once

#include <map>
#include <set>

#include "core/enums.h"
#include "engine/base/ordered_map.h"
#include "records/commerce/shop_data.h"
#include "records/commerce/wealth_data.h"
#include "records/content/chapter_data.h"
#include "records/content/lobby_data.h"
#include "records/content/resource_data.h"
#include "records/events/gift_data.h"
#include "records/events/notice_data.h"
#include "records/events/sale_event.h"
#include "records/older/older_lobby_data.h"
#include "records/older/older_title_data.h"
#include "records/user/progress_data.h"
#include "session/older/inventory.h"

namespace quillmere::session {

using records::List;
using records::Ptr;

/// The older store of server data, written by the older requests and read by the older popups.
/// Plain holders are data members. A look-up gives null unless it says otherwise.
class ServerDataManager final : public engine::Tracked {
public:
    template <class Record>
    using ById = engine::OrderedMap<int, Ptr<Record>>;
    using TitleDetail = records::TitleInfoData::TitleDetail;
    using SaleEvent = records::SaleEvent;
    using SaleObserver = engine::Observer<Ptr<SaleEvent>>;

    /// The world's one store, made on first use.
    static ServerDataManager& Instance();

    // ---- Server constants. No answer sets them any more.

    std::string ENERGY_EXCHANGE_RATE_GEM_PER_ENERGY = "0";
    std::string ENERGY_LIMIT_PER_DAY = "0";
    std::string COST_CHARACTER_NAME_CHANGE = "0";
    int VIDEO_COOL_TIME = 0;
    float VIDEO_COOL_TIME_GIFT = 0;
    int ENERGY_PURCHASE_REWARD = 0;
    int ENERGY_PURCHASE_GEM_PRICE = 0;
    int VIDEO_ENERGY_EXCHANGE_DAILY_LIMIT = 0;
    int VIDEO_ENERGY_EXCHANGE_REWARD = 0;
    int VIDEO_STORY_FREE_GEM_DAILY_LIMIT = 0;
    int VIDEO_STORY_FREE_GEM_REWARD = 0;
    int VIDEO_VIEW_LIMIT_PER_DAY = 0;
    int VIDEO_GIFT_FREE_GEM = 0;
    int VIDEO_DEDUCTION_TIME = 0;
    int AD_MISSION_FINAL_REWARD = 0;
    int AD_MISSION_MAX_VALUE = 0;
    int AD_MISSION_REWARD = 0;
    int FREE_CHARGE_STATUS = 1;

    // ---- Holders

    bool mCuratorRequired = false;
    std::string mNoticeGmsCrc;
    int curationTitle = 0;
    std::string CountryCode;
    int mSeqChapter = 0;
    int mOpenChapterCount = -1;
    Ptr<records::UserClosetData> mUserClosetData = std::make_shared<records::UserClosetData>();
    Ptr<records::UserVideoAdData> mUserVideoAdData = std::make_shared<records::UserVideoAdData>();
    Ptr<records::LobbyData> mLobbyData = std::make_shared<records::LobbyData>();
    Ptr<records::GiftListData> mGiftListData = std::make_shared<records::GiftListData>();
    List<records::UserEndListData::EndingData> mUserEndListData;
    Ptr<records::UserBranchData> mUserBranchData = std::make_shared<records::UserBranchData>();
    Ptr<records::RouletteGroupData> mRouletteGroupData =
        std::make_shared<records::RouletteGroupData>();
    Ptr<records::GemHistoryGroupData> mGemHistoryChargeGroupData =
        std::make_shared<records::GemHistoryGroupData>();
    Ptr<records::GemHistoryGroupData> mGemHistoryUseGroupData =
        std::make_shared<records::GemHistoryGroupData>();
    Ptr<records::SearchData> mSearchData = std::make_shared<records::SearchData>();
    Ptr<records::NoticeData> mNoticeData = std::make_shared<records::NoticeData>();
    Ptr<records::PromotionData> mPromotionData = std::make_shared<records::PromotionData>();
    Ptr<records::AttendanceGroupData> mAttendanceGroupData =
        std::make_shared<records::AttendanceGroupData>();
    Ptr<records::ShopProductData> mShopProductData = std::make_shared<records::ShopProductData>();
    List<records::LobbyBannerData::LobbyBanner> mLobbyBannerData;
    std::vector<int> mCategoryEpisodeList;
    List<records::AssetBundleData> mChapterResList;
    List<records::ResourceBundleData> mCommonResourceList;
    List<records::ResourceBundleData> mResourceList;  ///< the closet's bundles

    void SetCommonResource(List<records::ResourceBundleData> bundles) {
        mCommonResourceList = std::move(bundles);
    }

    // ---- Clock and wallet

    older::Inventory inventory;

    /// Unix seconds. This clock does not run: it changes only when it is set.
    double serverTimestamp() const { return mServerTimestamp.Get(); }
    void SetServerTimestamp(double seconds) { mServerTimestamp.Set(seconds); }
    const engine::Property<double>& reactiveServerTime() const { return mServerTimestamp; }
    engine::DateTime serverTime() const;

    /// Also mirrors the wait and today's count into the inventory.
    void SetUserVideoAdData(Ptr<records::UserVideoAdData> data);

    // ---- Tables by id

    List<records::ShopData> mShopData;
    ById<records::TagData::Tag> mTagList;
    ById<records::CategoryData::Category> mCategoryList;
    ById<records::NoticeData::NoticeList> mNoitceList;
    ById<records::EventData::EventList> mEventList;
    ById<records::EventData::EventList> mEventCategoryList;

    /// How often the player has bought the product.
    std::int64_t GetShopData(std::int64_t productId) const;
    auto GetTagData(int id) const { return mTagList.ValueOr(id); }
    auto GetCategoryData(int id) const { return mCategoryList.ValueOr(id); }
    auto GetNoticeData(int id) const { return mNoitceList.ValueOr(id); }
    auto GetEventData(int titleId) const { return mEventList.ValueOr(titleId); }
    auto GetEventCategoryData(int categoryId) const {
        return mEventCategoryList.ValueOr(categoryId);
    }

    // ---- Titles and chapters

    /// Also works out which categories are on sale.
    void SetListTitleData(ById<records::ResourceTitleData> titles);
    const ById<records::ResourceTitleData>& GetListTitleData() const { return mListTitleData; }
    auto GetTitleData(int titleId) const { return mListTitleData.ValueOr(titleId); }

    void SetListTitleDetail(ById<TitleDetail> details) { mListTitleDetail = std::move(details); }
    /// Ignored until a map has been set or asked for.
    void SetTitleDetail(Ptr<TitleDetail> detail);
    Ptr<TitleDetail> GetListTitleDetail(int titleId) const;
    const ById<TitleDetail>& GetListTitleDetailAll();

    void SetChapterData(List<records::ChapterData> chapters);
    /// A default record when there is no such chapter.
    Ptr<records::ChapterData> GetChapterData(int chapter) const;
    const List<records::ChapterData>& GetChapterDataList() const { return mChapterDataList; }
    std::string GetChapterSummary() const { return {}; }

    /// An empty record when the list has no bundle of that kind.
    static Ptr<records::TitleAssetBundleData> GetBundleData(
        const List<records::ResourceBundleData>& bundles, Enums::TitleAssetBundleType kind);
    /// The translated name of a publishing day.
    static std::string GetDay(const std::string& dayKey, bool longForm = false);

    // ---- Marks

    void SetEventTost(int titleId) { mEventTost.insert(titleId); }
    bool GetEventTost(int titleId) const { return mEventTost.contains(titleId); }

    /// Marks a title for deletion; false when ten are marked already.
    bool SetResReleteSeqTitle(int titleId);
    const std::set<int>& GetResReleteSeqTitle() const { return ResReleteSeqTitle; }
    void RemoveResReleteSeqTitle(int titleId) { ResReleteSeqTitle.erase(titleId); }
    void ResetResReleteSeqTitle() { ResReleteSeqTitle.clear(); }

    void SetIllustRedot(int titleId, std::string name) {
        mIllistRedot[titleId].insert(std::move(name));
    }
    bool GetIllustRedot(int titleId, const std::string& name) const;
    bool GetIllustTitleRedot(int titleId) const { return mIllistRedot.contains(titleId); }
    void IllustRedotDelete(int titleId) { mIllistRedot.erase(titleId); }
    void IllustRedotReset() { mIllistRedot.clear(); }

    // ---- Sales

    void SetSaleEvents(const List<SaleEvent>& events);
    /// Tells the observer of the events held under the key now. It hears of no later change.
    void SubscribeSaleEvent(SaleEvent::ContentType type, int key,
                            const SaleObserver& addObserver) const;
    /// Of the running sales of the whole service or of the title, the one with the lowest index.
    Ptr<SaleEvent> GetSaleEvent(int titleId,
                                const std::function<bool(const SaleEvent&)>& predicate) const;
    Ptr<SaleEvent> GetSaleEvent(int titleId, SaleEvent::SaleType saleType) const;
    Ptr<SaleEvent> GetSaleEventAnyType(int titleId) const;
    bool HasSaleEvent(int categoryId) const {
        return mHasSaleEventCategorySet.contains(categoryId);
    }

private:
    using SaleKey = std::pair<SaleEvent::ContentType, int>;

    List<SaleEvent> SalesUnder(SaleKey key) const;

    engine::Property<double> mServerTimestamp;
    ById<records::ResourceTitleData> mListTitleData;
    std::optional<ById<TitleDetail>> mListTitleDetail;
    List<records::ChapterData> mChapterDataList;
    std::set<int> mEventTost;
    std::set<int> ResReleteSeqTitle;
    std::map<int, std::set<std::string>> mIllistRedot;
    std::map<SaleKey, List<SaleEvent>> mSaleEventMapper;
    std::set<int> mHasSaleEventCategorySet;
};

}  // namespace quillmere::session
