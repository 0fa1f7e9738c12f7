// The lobby, its notices and the shop.
#include "net/dispatcher.h"
#include "records/content/lobby_data.h"
#include "records/content/title_data.h"
#include "records/events/gift_data.h"
#include "records/events/notice_data.h"
#include "records/user/title_state_data.h"
#include "records/user/user_data.h"
#include "session/event_state.h"
#include "session/shop_state.h"

namespace quillmere::net {
namespace {

// The new record is built first and then replaces the old group, so a failed read leaves the lobby
// frame that was there.
void LobbyFrameDataCallBack(const Answer& answer) {
    Store().mainGroupData = ReadRecord<records::MainGroupData>(answer);
}

Ptr<records::TitleUserData> TitleInfoDataCallBack(const Answer& answer) {
    const Answer sales = answer["datas"]["event_info_list"];
    // An answer without event_info_list gives an empty local list, but that list is not stored:
    // the check on sales further down keeps the known sale events. A list that is present and
    // empty does replace them.
    auto saleEvents = sales ? sales.List<records::SaleEventData>() : List<records::SaleEventData>();
    // Parsed before the sale events are stored, so an unreadable title list leaves those unchanged
    // as well.
    auto titles = ReadRecord<records::TitleUserData>(answer);
    if (sales) Store().Events().SetSaleEventListData(std::move(saleEvents));
    return titles;
}

Ptr<records::TitleFavoriteData> UserFavoriteActionCallBack(const Answer& answer) {
    auto favorite = ReadRecord<records::TitleFavoriteData>(answer);
    if (const auto title = Store().GetTitleData(favorite->seqTitle)) {
        // Takes the flag from the server's answer, not from the value that was requested. If the
        // title is not in the store this step is skipped, and the caller still gets the record.
        title->favorite_yn = favorite->isFavorite;
    }
    return favorite;
}

void NoticeDataCallBack(const Answer& answer) {
    Store().noticeData = ReadRecord<records::NoticeData>(answer);
}

// Returns the notices to the caller and keeps only their key in the store.
List<records::NoticeGmsData> NoticeGmsCallBack(const Answer& answer) {
    std::string key = answer["notice_gms_key"].Text();
    auto notices = answer["datas"]["notice_gms_list"].List<records::NoticeGmsData>();
    // The key is stored last, after the list has been parsed. Stored earlier, a failed read would
    // leave the new key in place although its notices had not reached the caller.
    Store().noticeGmsCrc = std::move(key);
    return notices;
}

void ShopDataCallBack(const Answer& answer) {
    Store().Shop().shopData =
        answer["datas"]["user_product_purchase_list"].List<records::ShopData>();
}

// Takes the full owned list from the answer in place of the old one, unlike a received gift, which
// appends single ids. Both lists are read before either is stored.
void CollectionItemBuyCallBack(const Answer& answer) {
    const Answer datas = answer["datas"];
    records::UserData& user = *Store().userData();
    auto owned =
        datas["user_title_info_new"]["collection_item_list"].As<std::vector<std::int64_t>>();
    auto factors = datas["user_unique_factor_list"].List<records::UserUniqueFactor>();
    // Without title info there is nowhere to keep the collection, so it is dropped; the unique
    // factors below belong to the user data itself and are set either way.
    if (user.userTitleInfoNewData)
        user.userTitleInfoNewData->collection_item_list = std::move(owned);
    user.SetUniqueFactors(std::move(factors));
}

}  // namespace

Call<> NetworkManager::LobbyFrameData(Completion<> callback) {
    return Send(Common(SERVER_LOBBY_FRAME_URL), callback, LobbyFrameDataCallBack);
}

Call<Ptr<records::TitleUserData>> NetworkManager::TitleInfoData(
    Completion<Ptr<records::TitleUserData>> callback) {
    return Send(Common(SERVER_TITLE_INFO_URL), callback, TitleInfoDataCallBack);
}

// Passes the answer through unchanged, so reading it is left to the caller and nothing is stored
// here.
Call<Answer> NetworkManager::RequestCommonResource(Completion<Answer> callback) {
    return Send(Common(SERVER_COMMON_RESOURCE_URL), callback, std::identity());
}

Call<> NetworkManager::RegisterUserCuration(int seq_title, Completion<> callback) {
    return Send(Common(SERVER_USER_REGISTER_CURATION_URL, {{"quration_title", seq_title}}),
                callback);
}

Call<Ptr<records::TitleFavoriteData>> NetworkManager::UserFavoriteAction(
    int seqTitle, bool isFavorite, Completion<Ptr<records::TitleFavoriteData>> callback) {
    return Send(
        Common(SERVER_TITLE_FAVORITE_URL, {{"seq_title", seqTitle}, {"is_favorite", isFavorite}}),
        callback, UserFavoriteActionCallBack);
}

Call<> NetworkManager::NoticeData(Completion<> callback) {
    return Send(Common(SERVER_NOTICE_URL), callback, NoticeDataCallBack);
}

Call<List<records::NoticeGmsData>> NetworkManager::NoticeGms(
    Completion<List<records::NoticeGmsData>> callback) {
    // With an empty base address no request is made. The call then completes at once with
    // kCancelled through a promise, so callers get a Call and a completion on this path too.
    if (!(*SERVER_BASE_URL).empty()) {
        return Send(Common(SERVER_NOTICE_GMS_URL), callback, NoticeGmsCallBack);
    }
    const Promise promise(std::move(callback));
    promise({kCancelled});
    return promise.GetCall();
}

Call<> NetworkManager::ShopData(Completion<> callback) {
    return Send(Common(SERVER_SHOP_URL, {{"type", "ALL"}}), callback, ShopDataCallBack);
}

Call<> NetworkManager::ShopLimitData(std::int64_t seq_product, Completion<> callback) {
    return Send(Common(SERVER_SHOP_LIMIT_URL, {{"seq_product", seq_product}}), callback);
}

Call<std::int64_t> NetworkManager::ShopBuyData(std::int64_t seq_product,
                                               Completion<std::int64_t> callback) {
    return Send(Common(SERVER_SHOP_BUY_URL, {{"seq_product", seq_product}}), callback,
                [seq_product](const Answer&) {
                    // Runs as part of reading the answer, so the local purchase count follows the
                    // server's reply and is not raised when the request is merely sent.
                    Store().Shop().SetShopDataCount(seq_product);
                    // The id comes from the request, not from the answer. It is captured by value
                    // because the reply arrives after this method's arguments are gone, and it
                    // tells a shared callback which product was bought.
                    return seq_product;
                });
}

// Returns the requested product's id like ShopBuyData but leaves the shop's counts alone.
Call<std::int64_t> NetworkManager::SubscribeDailyReward(std::int64_t seqProduct,
                                                        Completion<std::int64_t> callback) {
    return Send(Common(SERVER_SUBSCRIBE_DAILY_REWARD, {{"seq_product", seqProduct}}), callback,
                [seqProduct](const Answer&) { return seqProduct; });
}

Call<Ptr<records::GemHistoryGroupData>> NetworkManager::GemHistoryData(
    Enums::GemHistoryType type, Completion<Ptr<records::GemHistoryGroupData>> callback) {
    return Send(Common(SERVER_GEM_HISTORY_URL, {{"type", type}, {"list_size", 1}, {"page", 1}}),
                callback, ReadRecord<records::GemHistoryGroupData>);
}

// The title is taken from the store when the request is sent. The answer is written to whichever
// title info the user data holds when it arrives.
Call<> NetworkManager::CollectionItemBuy(std::int64_t itemId, Completion<> callback) {
    return Send(Common(SERVER_COLLECTION_BUY_URL,
                       {{"seq_title", Store().seqTitle}, {"collection_item_tid", itemId}}),
                callback, CollectionItemBuyCallBack);
}

}  // namespace quillmere::net
