#pragma once

#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "core/enums.h"
#include "engine/base/date_time.h"
#include "engine/base/ordered_map.h"
#include "engine/base/system_language.h"
#include "records/record.h"
#include "session/inventory.h"
#include "session/timer.h"

namespace quillmere::quib::AuthV4 {
enum class ProviderType : int;
}

// The records are named here only: a unit that reads one includes its header, so that a change in
// a record rebuilds what reads it and not everything that reaches the store.
namespace quillmere::records {
struct Banner;
struct ChapterData;
struct ChapterRouteData;
struct CharacterInvateData;
struct CharacterServerTable;
struct CharacterSpeechData;
struct CollectionData;
struct CommonResourceData;
struct Data_UniqueFactor;
struct ItemGoodsData;
struct LogdefData;
struct MainGroupData;
struct NoticeData;
struct PopupInfo;
struct ResourceBundleData;
struct SameRecommendData;
struct ScenarioSubData;
struct Shop_Info;
struct Shop_Item;
struct SnsEventData;
struct StoryItem;
struct Tag;
struct TitleCharacterProgressData;
struct TitleData;
struct TitleRecommendData;
struct TotalItemInfo;
class UserData;
struct UserClosetData;
struct UserGoods;
struct UserIngameShopInfo;
struct UserWealthData;
}  // namespace quillmere::records

namespace quillmere::session {

class ClosetState;
class EventState;
class ShopState;

using records::List;
using records::Ptr;

/// Everything the client knows about the player and the service between two answers. Request
/// handlers, the data-file parser and title entry write to it; screens read it. Plain holders are
/// data members. A look-up never fails: it gives null unless it says otherwise.
class CacheDataManager final : public engine::Tracked {
public:
    /// The world's one store, made on first use.
    static CacheDataManager& Instance();

    CacheDataManager();
    ~CacheDataManager() override;
    CacheDataManager(const CacheDataManager&) = delete;
    CacheDataManager& operator=(const CacheDataManager&) = delete;

    // ---- Identity

    std::optional<std::string> sessionID;  ///< none until the login answer
    std::string countryCode;
    std::string playerId;
    std::string did;
    std::string playerToken;
    std::vector<quib::AuthV4::ProviderType>
        providerType;  ///< the sign-in providers linked to the account

    // ---- Flags, counters and the current position

    bool migrationToUlvo = false;  ///< the intro offers the service transfer
    std::string migration_check_yn = "n";
    bool quibInit = true;  ///< the platform SDK is in use
    bool isStart = false;  ///< the intro's first download has completed
    int popupWaitCount = 0;
    int popupCount = 0;
    std::string noticeGmsCrc;
    bool offerwallRedot = true;
    bool giftCheck = false;  ///< the gifts have changed since the gift box last asked
    int seqTitle = 0;        ///< the title whose data was read last; 0 once back in the lobby
    int seq_chapter = 0;
    bool all_show_title = false;  ///< titles show before their release
    bool check_stroy_ticket = true;
    int offerwallMissionType = 1;
    std::map<int, bool> offerwallActiveData;
    int storyType = 0;                    ///< an Enums::StoryType
    std::int64_t release_lock_date = -1;  ///< the end of a story lock; -1 none, -2 asked for

    // ---- Server constants

    int AD_MISSION_MAX_VALUE = 0;
    int AD_MISSION_REWARD = 0;
    std::vector<std::string> AD_MISSION_FINAL_REWARD;  ///< gems after 3, 6, 9, 12 and 15 videos
    int VIDEO_CHAPTER_END_REWARD = 0;
    int GIFT_REFRESH_DELAY_TIME_SECONDS = 0;
    int AUTO_POPUP_OPTION = 0;  ///< 2: start-up popups open whatever the player's setting

    // ---- Language and region (each call reads the encrypted preferences)

    /// On a fresh installation, chooses Korean or English by the device's language.
    engine::SystemLanguage language() const;
    void SetLanguage(engine::SystemLanguage language);
    bool isGlobal() const { return language() != engine::SystemLanguage::Korean; }
    std::string strLanguage() const { return isGlobal() ? "en" : "kr"; }
    std::string TermsInfoeUrl() const;

    // ---- Server clock

    Timer timer;

    /// Unix seconds. It stands at 0 until it is first set, and then advances with the timer.
    double serverTimestamp() const { return mServerTimestamp.Get(); }
    /// Replaces the time counted on; the inventory's waits follow it (`Countdowns`).
    void SetServerTimestamp(double seconds);
    const engine::Property<double>& reactiveServerTimestamp() const { return mServerTimestamp; }
    /// UTC+9 in the Korean service, UTC-8 in the global one.
    engine::DateTime serverTime() const;
    engine::DateTime koreaTime() const;

    /// Includes both ends; the other tests exclude `end`.
    bool IsBetweenTimeStamp(std::int64_t start, std::int64_t end) const;
    bool IsBetweenLocalDate(engine::DateTime start, engine::DateTime end) const;
    bool IsBetweenLocalTime(engine::TimeSpan start, engine::TimeSpan end) const;
    bool IsBetweenKoreaDate(engine::DateTime start, engine::DateTime end) const;
    bool IsBetweenKoreaTime(engine::TimeSpan start, engine::TimeSpan end) const;

    /// The display text of a remaining time; empty when none remains.
    static std::string GetStringTimeRemaining(std::int64_t seconds);
    /// The display text of a duration, down to minutes unless it is shorter than one.
    static std::string NewMethod(engine::TimeSpan span);
    /// "[1,x,3]" gives 1 and 3.
    static std::vector<int> GetIntListFromString(std::string_view text);

    // ---- Catalogues

    Ptr<records::MainGroupData> mainGroupData;
    List<records::TitleRecommendData> titleRecommendData;
    Ptr<records::SameRecommendData> sameRecommendData;  ///< never null
    Ptr<records::NoticeData> noticeData;                ///< never null
    List<records::Banner> bannerListData;
    engine::OrderedMap<int, Ptr<records::TitleData>> titleListData;
    engine::OrderedMap<int, Ptr<records::Tag>> tagListData;
    std::unordered_map<std::string, std::string> localizationData;
    std::unordered_map<std::string, std::string> imageData;  ///< the CRC-32 text of each path
    List<records::LogdefData> logdefData;
    List<records::ItemGoodsData> itemGoodsData;
    List<records::TotalItemInfo> totalItemInfoData;
    List<records::CommonResourceData> commonResourceData;
    List<records::CollectionData> collectionData;
    List<records::SnsEventData> mSnsEventDataList;

    /// The title the player is in: null whenever no title is open, in the lobby above all.
    const Ptr<records::TitleData>& currentTitleData() const { return mCurrentTitleData; }
    void OpenTitle(Ptr<records::TitleData> title) {
        ++mTitleVisit;
        mCurrentTitleData = std::move(title);
    }
    /// Changes whenever a title, or none, is opened, the same one again too: what was asked during
    /// one visit to a title belongs to no other.
    int titleVisit() const { return mTitleVisit; }
    /// Back in the lobby: no title is open, and `seqTitle` is 0.
    void LeaveTitle();
    /// Whether the open title plays in the classic player rather than the action engine. False
    /// when no title is open: a screen shown then takes the newer form, and owns only what the
    /// player's title items say.
    bool currentTitleIsClassic() const;

    Ptr<records::TitleData> GetTitleData(int titleId) const;
    bool HasTitleData(int titleId) const { return GetTitleData(titleId) != nullptr; }
    void SetTitleData(int titleId, Ptr<records::TitleData> title);
    std::vector<int> titleListDataKeys() const { return titleListData.Keys(); }
    Ptr<records::Tag> GetTagData(int categoryId) const;
    /// A missing id is logged and returned itself.
    std::string GetLocalizationData(const std::string& id) const;
    /// Empty when the image is not listed.
    std::string GetImageCrcData(const std::string& url) const;
    /// Title 0 selects the goods valid in every title. An empty record when there is none.
    Ptr<records::ItemGoodsData> GetItemGoods(int titleId, Enums::GoodsType type) const;
    Ptr<records::ItemGoodsData> GetItemGoods(std::int64_t tid) const;
    /// An empty record when there is none.
    Ptr<records::TotalItemInfo> GetTotalItemInfData(std::int64_t tid) const;
    Ptr<records::CollectionData> GetCollectionData(std::int64_t tid) const;
    /// Whether the player owns the collection item.
    bool CollectionCheck(std::int64_t tid) const;

    /// Sends an analytics event, but only during the application's first run.
    void SetQuibLog(const std::string& key) const;

    // ---- The shop and the live events (`session/shop_state.h`, `session/event_state.h`)

    ShopState& Shop() { return *mShop; }
    const ShopState& Shop() const { return *mShop; }
    EventState& Events() { return *mEvents; }
    const EventState& Events() const { return *mEvents; }

    // ---- Wealth

    Inventory inventory{[this] { return HeldGems(); }, [this] { return HeldFreeGems(); }};
    Ptr<records::UserWealthData> userWealthData;  ///< never null
    /// Whether the wallet has come whole from the server since the login. Until it has, the
    /// record's amounts are no balance to show.
    bool walletRead = false;

    /// Stores a whole wealth answer and mirrors it into the inventory.
    void SetUserWealthData(Ptr<records::UserWealthData> wealth);
    /// Takes over the parts of the user information that the record carries.
    void UserInfoUpdate(const records::UserWealthData& wealth);
    void GoodsInfoUpdate(const records::UserWealthData& wealth);
    /// Empties the wallet's paid and free gems, as once the player's data has been deleted.
    void ClearGems();
    void BuffChoiceCheck();
    void TitleTicketUpdate();
    /// Shortens the wait for the next charge after `rewardCount` were received.
    void GoodsRemainSecond(records::UserGoods& goods, int rewardCount) const;
    bool AlreadyHaveSnsReward(std::int64_t tid) const;

    // ---- The current title: the player's state

    std::vector<std::string> assetUnLoadList;  ///< the bundles loaded for this title
    List<records::ResourceBundleData> closet_resource_list;
    std::vector<std::int64_t> side_chapter_info;  ///< the side chapters owned
    std::vector<std::string> ending_list;         ///< the endings reached
    /// A classic title's rows from the last play information, for title entry.
    List<records::CharacterServerTable> recentCharacters;

    /// Never null.
    const Ptr<records::UserData>& userData() const { return mUserData; }
    /// Also selects the current route.
    void SetUserData(Ptr<records::UserData> data);
    const Ptr<records::UserClosetData>& GetUserClosetData() const { return mUserClosetData; }
    void SetUserClosetData(Ptr<records::UserClosetData> closet) {
        mUserClosetData = std::move(closet);
    }

    /// Drops what was kept for the last title, its bundles included.
    void ResetDataMemory();

    // ---- The current title: costumes (`session/closet_state.h`)

    ClosetState& Closet() { return *mCloset; }
    const ClosetState& Closet() const { return *mCloset; }

    // ---- The current title: side stories, gauges, story items and factors

    using ScenarioSubMap = engine::OrderedMap<std::int64_t, Ptr<records::ScenarioSubData>>;
    using ProgressMap = engine::OrderedMap<std::int64_t, Ptr<records::TitleCharacterProgressData>>;
    using StoryItemMap = engine::OrderedMap<std::string, Ptr<records::StoryItem>>;

    void SetScenarioSubData(Ptr<records::ScenarioSubData> story);
    Ptr<records::ScenarioSubData> GetScenarioSubData(std::int64_t chapter) const;
    const ScenarioSubMap& GetAllScenarioSubData() const { return mScenarioSubDataMap; }
    void RemoveScenarioSubData(std::int64_t chapter) { mScenarioSubDataMap.erase(chapter); }
    void ClearScenarioSubData() { mScenarioSubDataMap.clear(); }

    void SetProgressData(Ptr<records::TitleCharacterProgressData> gauge);
    Ptr<records::TitleCharacterProgressData> GetProgressData(std::int64_t tid) const;
    const ProgressMap& GetAllProgressData() const { return mProgressDataMap; }
    void RemoveProgressData(std::int64_t tid) { mProgressDataMap.erase(tid); }
    void ClearProgressData() { mProgressDataMap.clear(); }

    void SetStoryItem(const List<records::StoryItem>& items);
    Ptr<records::StoryItem> GetStoryItem(const std::string& id) const;
    const StoryItemMap& GetStoryItemEnumerator() const { return mStoryItemList; }

    void SetUniqueFactorData(const List<records::Data_UniqueFactor>& factors);
    /// By the factor's own id. An `int` is refused, since story factor ids are of that width.
    Ptr<records::Data_UniqueFactor> GetUniqueFactor(std::int64_t seqFactor) const;
    void GetUniqueFactor(int linkFactor) const = delete;
    /// By the id of the story factor it is linked to.
    Ptr<records::Data_UniqueFactor> GetUniqueFactorByLink(int linkFactor) const;
    Ptr<records::Data_UniqueFactor> GetMainUniqueFactor(int characterId) const;
    Ptr<records::Data_UniqueFactor> GetFirstUniqueFactor() const;

    // ---- The current title: invitations and speeches

    void SetSummonData(List<records::CharacterInvateData> list) {
        mCharacterInvateData = std::move(list);
    }
    void SummonDataReset() { mCharacterInvateData.clear(); }
    /// In display order.
    List<records::CharacterInvateData> GetSummonDataList(int summonerId) const;
    Ptr<records::CharacterInvateData> GetSummonData(int summonerId, int summonId) const;

    void SetSpeechData(List<records::CharacterSpeechData> list) {
        mCharacterSpeechData = std::move(list);
    }
    void SpeechDataaReset() { mCharacterSpeechData.clear(); }
    /// The speeches that may be picked: the timed ones if there are any.
    List<records::CharacterSpeechData> GetSpeechDataList(int characterId,
                                                         Enums::SpeechType type) const;
    Ptr<records::CharacterSpeechData> GetSpeechData(int characterId, Enums::SpeechType type) const;
    /// A random speech aimed at the partner, else one aimed at nobody.
    Ptr<records::CharacterSpeechData> GetSpeechCoupleData(int characterId, int targetId) const;
    Ptr<records::CharacterSpeechData> GetSpeechLinkData(std::int64_t tid) const;

    // ---- The current title: in-story shops

    void SetUserIngameShopInfo(Ptr<records::UserIngameShopInfo> info);
    Ptr<records::UserIngameShopInfo> GetUserIngameShopInfo(std::int64_t shopTid) const;
    Ptr<records::UserIngameShopInfo> GetUserIngameShopInfoIdx(std::int64_t shopIdx) const;
    void SetIngameShopList(List<records::Shop_Info> shops) { mIngameShopList = std::move(shops); }
    void SetIngameItemList(List<records::Shop_Item> items) { mIngameItemList = std::move(items); }
    Ptr<records::Shop_Info> GetShopInfo(std::int64_t tid) const;
    Ptr<records::Shop_Item> GetShopItem(std::int64_t tid) const;
    void RemoveIngameShopData();

    // ---- The current title: chapters and routes

    struct ChapterOpening {
        bool open = true;
        std::string openDate;  ///< "yyyy.MM.dd" while it is locked
    };

    const engine::Property<Ptr<records::ChapterRouteData>>& reactiveCurrentRouteData() const {
        return mCurrentRouteData;
    }
    Ptr<records::ChapterRouteData> currentRouteData() const { return mCurrentRouteData.Get(); }
    /// The chapters that have routes.
    const std::set<int>& chapterIndices() const { return mChapterIndices; }

    /// Also selects the current route.
    void SetChapterRouteDataList(const List<records::ChapterRouteData>& routes);
    void ClearChapterRouteData();
    /// An unknown route falls back to the chapter's route 0 and leaves `seq_chapter` as it is.
    void SetCurrentChapterRouteData(int chapter, int routeIndex);
    Ptr<records::ChapterRouteData> GetCurrentChapterRouteData() const;
    Ptr<records::ChapterRouteData> GetChapterRouteData(int chapter, int routeIndex) const;
    /// In ascending route index; empty when the chapter has none.
    List<records::ChapterRouteData> GetChapterRouteData(int chapter) const;
    Ptr<records::ChapterRouteData> GetNextChapterChapterRouteData() const;
    bool HasBranchPoint(int chapter) const { return GetChapterRouteData(chapter).size() > 1; }

    void SetChapterData(List<records::ChapterData> chapters) {
        mChapterDataList = std::move(chapters);
    }
    /// A default record when the title has no such chapter.
    Ptr<records::ChapterData> GetChapterData(int chapter) const;
    const List<records::ChapterData>& GetChapterDataList() const { return mChapterDataList; }
    /// Whether the current chapter is open, and if not, when it opens.
    ChapterOpening OpenChapterCheck() const;
    /// The current title's popup settings for the current chapter.
    Ptr<records::PopupInfo> OpenPopupInfo() const;

private:
    void SelectPlayersRoute();
    int HeldGems() const;
    int HeldFreeGems() const;

    engine::Property<double> mServerTimestamp;
    engine::Subscription mServerTimeDisposable;
    Ptr<records::TitleData> mCurrentTitleData;
    int mTitleVisit = 0;
    std::unique_ptr<ShopState> mShop;
    std::unique_ptr<EventState> mEvents;
    std::unique_ptr<ClosetState> mCloset;

    Ptr<records::UserData> mUserData;
    Ptr<records::UserClosetData> mUserClosetData;

    ScenarioSubMap mScenarioSubDataMap;
    ProgressMap mProgressDataMap;
    StoryItemMap mStoryItemList;
    List<records::Data_UniqueFactor> mUniqueFactorData;
    List<records::CharacterInvateData> mCharacterInvateData;
    List<records::CharacterSpeechData> mCharacterSpeechData;
    List<records::UserIngameShopInfo> mUserIngameShopInfoList;
    List<records::Shop_Info> mIngameShopList;
    List<records::Shop_Item> mIngameItemList;

    engine::Property<Ptr<records::ChapterRouteData>> mCurrentRouteData;
    std::map<int, std::map<int, Ptr<records::ChapterRouteData>>> mRouteDataMap;
    std::set<int> mChapterIndices;
    List<records::ChapterData> mChapterDataList;
};

}  // namespace quillmere::session
