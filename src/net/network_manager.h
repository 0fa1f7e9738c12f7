#pragma once

#include <cstdint>
#include <string>

#include "core/singleton.h"
#include "net/answer.h"
#include "net/choice.h"
#include "net/result.h"

namespace quillmere::records {
struct AttendanceGroupData;
struct FileDownData;
struct GemHistoryGroupData;
struct GiftListData;
struct NoticeGmsData;
struct RouletteData;
struct RouletteGroupData;
struct TitleFavoriteData;
struct TitleUserData;
struct UserIllustData;
struct UserTitleItemData;
}  // namespace quillmere::records

namespace quillmere::net {

using records::List;
using records::Ptr;

/// Most of the game server's operations. Each starts at once, writes its answer into the session
/// store, and then completes (see net/result.h). A refusal refreshes the wallet and is shown to
/// the player, unless the operation is marked *silent*: there the caller shows it.
class NetworkManager final : public core::Singleton<NetworkManager> {
public:
    // ---- Start-up and account

    /// Asks the time-zone service for the player's country. Silent.
    engine::Future<bool> IPCheck(std::function<void(bool)> callback = {});
    /// Learns the game server's address. The one operation that may never complete: when an
    /// update is required, the player stays on the popup that says so.
    Call<> VersionCheck(Completion<> callback = {});
    /// Learns the content address; completes once the data files' downloads have been started.
    Call<> ResourceVersion(Completion<> callback = {});
    /// Drops the session and opens a new one. Silent.
    Call<> UserLogin(Params data, Completion<> callback = {});
    Call<> CheckSession(Completion<> callback = {});
    Call<> MigrationCheck(Completion<> callback = {});
    /// Wipes the player's data on the game server.
    Call<> DataDelete(Completion<> callback = {});
    /// Deletes the account at the publisher. Silent.
    engine::Future<bool> PlayerDelete(std::function<void(bool)> callback = {});

    // ---- Wallet

    Call<> UserWealthData(Completion<> callback = {});
    /// Stores "user_unique_factor_list", if `datas` has it.
    static void UniqueFactorParsing(const Answer& datas);

    // ---- Lobby

    Call<> LobbyFrameData(Completion<> callback = {});
    Call<Ptr<records::TitleUserData>> TitleInfoData(
        Completion<Ptr<records::TitleUserData>> callback = {});
    /// Yields the whole answer.
    Call<Answer> RequestCommonResource(Completion<Answer> callback = {});
    Call<> RegisterUserCuration(int seq_title, Completion<> callback = {});
    Call<Ptr<records::TitleFavoriteData>> UserFavoriteAction(
        int seqTitle, bool isFavorite, Completion<Ptr<records::TitleFavoriteData>> callback = {});
    Call<> NoticeData(Completion<> callback = {});
    /// Cancelled while the game server's address is unknown.
    Call<List<records::NoticeGmsData>> NoticeGms(
        Completion<List<records::NoticeGmsData>> callback = {});

    // ---- Shop. The two that yield a number yield the product's id.

    Call<> ShopData(Completion<> callback = {});
    Call<> ShopLimitData(std::int64_t seq_product, Completion<> callback = {});
    Call<std::int64_t> ShopBuyData(std::int64_t seq_product,
                                   Completion<std::int64_t> callback = {});
    Call<std::int64_t> SubscribeDailyReward(std::int64_t seqProduct,
                                            Completion<std::int64_t> callback = {});
    Call<Ptr<records::GemHistoryGroupData>> GemHistoryData(
        Enums::GemHistoryType type, Completion<Ptr<records::GemHistoryGroupData>> callback = {});
    Call<> CollectionItemBuy(std::int64_t itemId, Completion<> callback = {});

    // ---- Gifts, events and rewards

    static constexpr std::int64_t kAllGifts = -1;

    Call<Ptr<records::GiftListData>> GiftListData(
        Completion<Ptr<records::GiftListData>> callback = {});
    Call<> GiftReceiveData(Enums::GiftReceiveType type, std::int64_t seqUserGift,
                           Completion<> callback = {});
    Call<> GiftDeleteData(std::int64_t seqUserGift, Completion<> callback = {});
    Call<Ptr<records::RouletteGroupData>> RouletteData(
        Completion<Ptr<records::RouletteGroupData>> callback = {});
    Call<Ptr<records::RouletteData>> RouletteObtain(
        Completion<Ptr<records::RouletteData>> callback = {});
    Call<Ptr<records::AttendanceGroupData>> AttendanceData(
        Completion<Ptr<records::AttendanceGroupData>> callback = {});
    Call<> AttendanceRewardData(std::string reward_index, bool video_view_flag,
                                Completion<> callback = {});
    Call<> VideoGiftDailyData(Completion<> callback = {});
    Call<> VideoGiftDailyViewData(Completion<> callback = {});
    Call<> VideoGiftDailyRewardData(std::string flag, Completion<> callback = {});
    Call<> RefreshMissionEvent(Completion<> callback = {});
    Call<> RewardMissionEvent(int missionId, Completion<> callback = {});
    Call<> ADWatchingMissionEvent(Completion<> callback = {});
    Call<> ConnectEventSchedule(Completion<> callback = {});
    Call<> ConnectEventReward(int eventId, Completion<> callback = {});
    /// Yields the count of the first reward; none when the answer names no rewards.
    Call<std::optional<int>> SnsReward(std::int64_t snsTid,
                                       Completion<std::optional<int>> callback = {});

    // ---- Title entry and the title home

    /// The store's `currentTitleData()` must be that title's record. Yields the title's data file,
    /// and leaves a classic title's rows in the store's `recentCharacters`.
    Call<Ptr<records::FileDownData>> UserPlayInfoData(
        int seqTitle, bool refresh, Completion<Ptr<records::FileDownData>> callback = {});
    /// Yields the answer's "datas", which lists the chapter's files.
    Call<Answer> UserChapterStartAction(int seqTitle, int seqChapter,
                                        Enums::StoryPlayType play_type, Enums::StoryType story_type,
                                        Completion<Answer> callback = {});
    Call<> ScenarioSubData(int seqTitle, Completion<> callback = {});
    /// Silent.
    Call<> UserRentalChapter(int seqTitle, int seqChapter, Enums::WealthType buyType,
                             Enums::RentalType actionType, Completion<> callback = {});
    Call<Ptr<records::UserIllustData>> UserIllustData(
        int seqTitle, std::string illustId, Completion<Ptr<records::UserIllustData>> callback = {});
    Call<> ChangeCharacterName(int seqCharacter, OptionalText lastName, OptionalText firstName,
                               OptionalText NickName, bool isFree, Completion<> callback = {});
    /// Moves the player's position in the store; nothing is sent.
    static void UserResetScenarioCallback(int chapter);

    // ---- Costumes

    Call<> UserClosetData(int seqTitle, Completion<> callback = {});
    /// Yields the new items. Silent.
    Call<List<records::UserTitleItemData>> UserBuyDress(
        int seqTitle, std::int64_t dressRoomTid, bool ticket,
        Completion<List<records::UserTitleItemData>> callback = {});
    /// Silent.
    Call<> UserEquipDress(int seqTitle, Enums::DressEquipType type, std::int64_t equipItemTid,
                          std::int64_t dressSetTid, int seqCharacter, Completion<> callback = {});

    // ---- The action engine, whose play state is reached through core::ActionStoryPort

    /// Offers a dress ticket first where one applies; cancelled when that offer is closed. Silent.
    Call<> Choice(ChoiceRequest choice, Completion<> callback = {});
    /// The same without the offer.
    Call<> ChoiceAction(const ChoiceRequest& choice, bool dressTicket, Completion<> callback = {});
    /// Silent.
    Call<> RouteChange(int routeIdx, Completion<> callback = {});
    Call<> ChapterEndReward(int seq_title, int seq_chapter, Completion<> callback = {});
    Call<> GetIngameShopInfo(std::int64_t shopTid, std::string gen_key, std::string type,
                             Completion<> callback = {});
    Call<> PurchaseIngameShopItem(std::int64_t shopIdx, std::int64_t buy_item_idx,
                                  OptionalText base_choice, OptionalText choice,
                                  OptionalText is_core, Completion<> callback = {});
    Call<> LockChapter(std::string id, Completion<> callback = {});

private:
    /// Stores new costumes. With `refresh`, an open dress room asks for its side stories again.
    static List<records::UserTitleItemData> DressItemListParsing(const Answer& itemList,
                                                                 bool refresh);
};

}  // namespace quillmere::net
