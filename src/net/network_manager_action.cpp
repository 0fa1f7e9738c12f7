// The action engine's choices, costumes and in-story shops.
#include "core/ports/action_story_port.h"
#include "core/ports/ports.h"
#include "net/dispatcher.h"
#include "net/stage.h"
#include "net/story_requests.h"
#include "records/user/progress_data.h"
#include "records/user/title_state_data.h"
#include "records/user/user_data.h"
#include "records/user/user_title_character_data.h"

namespace quillmere::net {
namespace {

using core::ActionStoryPort;
using records::UserTitleItemData;

// Each costume is filed under its own dressTid, one at a time, so costumes missing from the list
// are not touched here. Purchases, choices and gifts all end in this loop; an empty list changes
// nothing.
void StoreDressItems(const List<UserTitleItemData>& items) {
    for (const auto& item : items) Store().userData()->SetUserTitleItemData(item->dressTid, item);
}

// Builds the whole record from the answer before handing it to the store, which takes it in place
// of the closet data held so far.
void UserClosetDataCallBack(const Answer& answer) {
    Store().SetUserClosetData(ReadRecord<records::UserClosetData>(answer));
}

/// The characters whose costumes the answer tells, if it tells any.
List<records::UserTitleCharacterData> ReadEquipped(const Answer& answer) {
    const Answer characters = answer["datas"]["user_character_equip_info"];
    // An answer without the node gives an empty list, so StoreEquipped then loops zero times and
    // the characters stay as they were. Callers need no check of their own.
    return characters ? characters.List<records::UserTitleCharacterData>()
                      : List<records::UserTitleCharacterData>();
}

// Kept apart from ReadEquipped so that ChoiceAction can finish reading every part of its answer
// before the first character is stored.
void StoreEquipped(const List<records::UserTitleCharacterData>& characters) {
    for (const auto& character : characters)
        Store().userData()->SetUserTitleCharacterData(character);
}

void EquipDressCallBack(const Answer& answer) {
    StoreEquipped(ReadEquipped(answer));
}

/// What a choice's answer tells, read whole before any of it is stored.
struct ChoiceAnswer {
    explicit ChoiceAnswer(const Answer& answer) {
        const Answer datas = answer["datas"];
        factors = datas["factor"].TextOrEmpty();
        // The story type is taken from the store when the answer is read, not when the request was
        // sent.
        const bool isMainStory = Enums::StoryType{Store().storyType} == Enums::StoryType::MAIN;
        // Outside the main story the node stays unset even if the answer carries a choice, and
        // SetChoiceAnswer is then given no node.
        if (isMainStory && datas["choice"]) node = datas["choice"].Text();
        isEnd = records::IsYes(datas["is_end"].TextOrEmpty());
        if (datas["list"]) {
            for (const Answer& bought : datas["list"].Items()) {
                boughtKeys.push_back(bought["id"].Text());
            }
        }
        // Without user_item_info the list stays empty, and Keep stores no costumes.
        if (datas["user_item_info"]) items = datas["user_item_info"].List<UserTitleItemData>();
    }

    // Writes to the store what the constructor read. It parses nothing itself, so the caller can
    // finish reading other parts of the same answer first and call this afterwards.
    void Keep() const {
        StoreFactors(factors);
        // The port may be absent. The end flag and the node are then dropped, while factors,
        // bought keys and costumes are still stored.
        if (auto* story = core::FindPort<ActionStoryPort>()) story->SetChoiceAnswer(isEnd, node);
        for (const std::string& key : boughtKeys) {
            // Blank ids are skipped here, not while reading. Ids "a", "" and "b" therefore add two
            // keys, "a" and "b".
            if (!key.empty()) Store().userData()->AddObtainChoiceKey(key);
        }
        StoreDressItems(items);
    }

    std::string factors;
    OptionalText node;
    bool isEnd = false;
    std::vector<std::string> boughtKeys;
    List<UserTitleItemData> items;
};

Ptr<records::UserIngameShopInfo> ReadShopInfo(const Answer& answer) {
    return answer["datas"]["shop_info"].Record<records::UserIngameShopInfo>();
}

// Used when a shop is merely looked up. A purchase calls ReadShopInfo directly instead, because it
// has more to read before it may store the shop.
void StoreShopInfo(const Answer& answer) {
    Store().SetUserIngameShopInfo(ReadShopInfo(answer));
}

void UserTitleInfo(const Answer& answer) {
    // Read before the check below, so the field is looked up even when the user has no title info
    // to receive it.
    const int chapter =
        answer["datas"]["user_title_info_new"]["receive_video_reward_chapter"].Int();
    if (const auto& info = Store().userData()->userTitleInfoNewData) {
        info->receive_video_reward_chapter = chapter;
    }
}

/// Stores new costumes. With `refresh`, an open dress room asks for its side stories again.
void StoreNewItems(const List<UserTitleItemData>& items, bool refresh) {
    StoreDressItems(items);
    // A new costume may open a side story.
    if (refresh && !items.empty() && stage::IsOn(Enums::Scene::Scene_DressRoom)) {
        // Sent for the title open now, with no callback: the stories reach the user data through
        // ScenarioSubDataCallBack. It needs all three conditions, so an empty list or another
        // scene sends nothing.
        NetworkManager::Instance().ScenarioSubData(Store().seqTitle);
    }
}

}  // namespace

Call<> NetworkManager::UserClosetData(int seqTitle, Completion<> callback) {
    return Send(ForOpenTitle(Common(SERVER_USER_CLOSET_URL, {{"seq_title", seqTitle}})), callback,
                UserClosetDataCallBack);
}

// Goes through Perform with its own onAnswer rather than through Send, because a refused purchase
// must be applied as well. The handler fills a shared list, and the final completion passes that
// list on together with the outcome.
Call<List<UserTitleItemData>> NetworkManager::UserBuyDress(
    int seqTitle, std::int64_t dressRoomTid, bool ticket,
    Completion<List<UserTitleItemData>> callback) {
    // Whatever the answer tells is applied, that of a refusal too: no wallet refresh follows here.
    const auto items = std::make_shared<List<UserTitleItemData>>();
    // Holds the list by shared pointer, as does the completion below, so both see the same object
    // after this method has returned. If the handler stops before filling it, the caller receives
    // an empty list.
    const auto BuyDressCallBack = [items](const Answer& answer) {
        const Answer datas = answer["datas"];
        // A refusal without the list keeps its status; a success without it is malformed.
        const bool listed =
            datas["new_item_list"].Exists() || IsSuccess(Status{answer["status"].Int()});
        const auto bought =
            listed ? datas["new_item_list"].List<UserTitleItemData>() : List<UserTitleItemData>();
        const Answer factorList = datas["user_unique_factor_list"];
        // Factors are parsed only when the answer has them. The same test guards the store below,
        // so an answer without the node leaves the known factors alone and does not replace them
        // with an empty list.
        const auto factors = listed && factorList ? factorList.List<records::UserUniqueFactor>()
                                                  : List<records::UserUniqueFactor>();
        // The last of the reading: wallet and server time are taken out here but applied only
        // below, once costumes and factors have been parsed too.
        const WalletChange wallet(datas);
        const bool timed = static_cast<bool>(answer["server_time"]);
        const double serverTime = timed ? answer["server_time"].As<double>() : 0;

        // Time, notice key and wallet come before the listed check, so a refusal without costumes
        // still updates them. Moving the check up would lose the wallet change of a refusal.
        if (timed) Store().SetServerTimestamp(serverTime);
        CheckNoticeKey(answer);
        wallet.Apply();
        if (!listed) return;
        // Passes false for refresh because the side stories are asked for at the end of this
        // handler in any case; true could send the same request twice.
        StoreNewItems(bought, false);
        *items = bought;
        if (factorList) Store().userData()->SetUniqueFactors(factors);
        Instance().ScenarioSubData(Store().seqTitle);
    };
    const Promise promise(std::move(callback));
    Perform({SERVER_DRESS_BUY_URL,
             {{"seq_title", seqTitle},
              {"buy_dress_room_tid", dressRoomTid},
              {"use_ticket_yn", records::YesNo(ticket)}},
             {.isSuccess = IsSuccess, .onAnswer = BuyDressCallBack}},
            IgnoreAnswer, [promise, items](Outcome outcome) { promise({outcome, *items}); });
    return promise.GetCall();
}

Call<> NetworkManager::UserEquipDress(int seqTitle, Enums::DressEquipType type,
                                      std::int64_t equipItemTid, std::int64_t dressSetTid,
                                      int seqCharacter, Completion<> callback) {
    return Send(ForOpenTitle(Silent(SERVER_DRESS_EQUIP_URL, {{"seq_title", seqTitle},
                                                             {"equip_type", type},
                                                             {"equip_item_tid", equipItemTid},
                                                             {"dress_set_tid", dressSetTid},
                                                             {"seq_character", seqCharacter}})),
                callback, EquipDressCallBack);
}

// Stores the parsed costumes and also returns them. GiftReceiveData calls it from a lambda that
// captures nothing, so it has to stay static.
List<UserTitleItemData> NetworkManager::DressItemListParsing(const Answer& itemList, bool refresh) {
    auto items = itemList.List<UserTitleItemData>();
    StoreNewItems(items, refresh);
    return items;
}

// Decides whether a dress ticket must be offered before the choice is sent. Without the port,
// without a possible ticket, or without a selected single dress, the choice goes out at once with
// no ticket.
Call<> NetworkManager::Choice(ChoiceRequest choice, Completion<> callback) {
    const auto* story = core::FindPort<ActionStoryPort>();
    const OptionalText dress =
        story && CouldUseDressTicket(choice) ? story->SelectedSingleDressName() : std::nullopt;
    if (!dress) return ChoiceAction(choice, false, std::move(callback));

    const Promise promise(std::move(callback));
    // The choice and the promise are captured by value because the offer can be answered after
    // this method returns. Either answer sends the choice, with ticket true or false; cancelling
    // sends nothing and completes the call with kCancelled.
    StartAsync(OfferDressTicket(
        *dress, choice.price,
        [this, choice, promise](bool ticket) { ChoiceAction(choice, ticket, promise); },
        [promise] { promise({kCancelled}); }));
    return promise.GetCall();
}

// The single place where a choice is sent, reached directly from Choice or through the ticket
// offer. Its answer can change factors, the story's node, bought keys, costumes and equipped
// characters.
Call<> NetworkManager::ChoiceAction(const ChoiceRequest& choice, bool dressTicket,
                                    Completion<> callback) {
    return Send(ForOpenTitle(Silent(ChoiceEndpoint(choice), ChoiceParams(choice, dressTicket))),
                callback, [](const Answer& answer) {
                    const ChoiceAnswer choice(answer);
                    // Read before choice.Keep() so that a bad character entry is met while the
                    // store is still unchanged. Putting it after Keep could leave a choice half
                    // stored.
                    const auto equipped = ReadEquipped(answer);
                    choice.Keep();
                    StoreEquipped(equipped);
                });
}

Call<> NetworkManager::RouteChange(int routeIdx, Completion<> callback) {
    return Send(RouteChangeOperation(routeIdx), callback);
}

Call<> NetworkManager::ChapterEndReward(int seq_title, int seq_chapter, Completion<> callback) {
    return Send(ForOpenTitle(Common(SERVER_CHAPTER_END_REWARD,
                                    {{"seq_title", seq_title}, {"seq_chapter", seq_chapter}})),
                callback, UserTitleInfo);
}

Call<> NetworkManager::GetIngameShopInfo(std::int64_t shopTid, std::string gen_key,
                                         std::string type, Completion<> callback) {
    // The title comes from the store at the time of sending, not from a parameter, so the call
    // concerns the title open at that moment.
    return Send(ForOpenTitle(Common(SERVER_GET_INGAME_SHOP_INFO, {{"seq_title", Store().seqTitle},
                                                                  {"shop_tid", shopTid},
                                                                  {"gen_key", gen_key},
                                                                  {"type", type}})),
                callback, StoreShopInfo);
}

// The answer has the shape of a choice's answer plus the shop, so a purchase can also move the
// story on. Both parts are read before either is stored. Equipped characters are not read here,
// unlike in ChoiceAction.
Call<> NetworkManager::PurchaseIngameShopItem(std::int64_t shopIdx, std::int64_t buy_item_idx,
                                              OptionalText base_choice, OptionalText choice,
                                              OptionalText is_core, Completion<> callback) {
    return Send(ForOpenTitle(Common(SERVER_BUY_INGAME_SHOP_ITEM,
                                    AtCurrentChapter({{"shop_idx", shopIdx},
                                                      {"buy_item_idx", buy_item_idx},
                                                      {"base_choice", base_choice},
                                                      {"choice", choice},
                                                      {"is_core", is_core}}))),
                callback, [](const Answer& answer) {
                    auto shop = ReadShopInfo(answer);
                    const ChoiceAnswer choice(answer);
                    Store().SetUserIngameShopInfo(std::move(shop));
                    choice.Keep();
                });
}

Call<> NetworkManager::LockChapter(std::string id, Completion<> callback) {
    return Send(Common(SERVER_LOCK_CHAPTER, AtCurrentChapter({{"id", id}})), callback);
}

}  // namespace quillmere::net
