/*
 * Turns the classic player's actions into server requests and writes what comes back into the
 * session store, the item manager, the character catalogue and the wallet. An operation bundles an
 * endpoint, its parameters and its rules; `Send` takes it with the caller's completion and, where
 * the answer holds data to keep, a function that stores that data. Wallet changes come in through
 * the rules instead, by way of `WithWallet`. The list of illustration claims is state shared
 * between calls: `Get_Illust` adds to it, and `Chapter_End` holds its request back until the list
 * is empty.
 */
#include "net/network_story.h"

#include "core/debug.h"
#include "core/prefs/prefs.h"
#include "engine/base/strings.h"
#include "net/dispatcher.h"
#include "net/network_manager.h"
#include "net/network_user_data.h"
#include "net/prompts.h"
#include "net/stage.h"
#include "net/story_requests.h"
#include "net/www_helper.h"
#include "records/content/lobby_data.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/managers/story_item_manager.h"

namespace quillmere::net {
namespace {

using engine::Task;
using records::StoryInfo;
using records::YesNo;
using tables::CharacterTableManager;
using tables::StoryItemManager;
using ServerRow = records::CharacterServerTable;

// Given to the rules of `Timemachine` and `ClearChapter`; the other two cheats, `Edit_Factor` and
// `CheatGem`, set no pause.
constexpr double kCheatPause = 1;

/// The illustration claims still on their way. A claim is taken only while its chapter is the
/// current one, so the chapter's end waits for them: one that lost its first attempt would
/// otherwise be sent again after the end and refused. Each entry lives as long as its claim's
/// completion, which is called once, or dropped with it.
engine::WorldLocal<std::vector<std::weak_ptr<void>>> sClaims;

std::vector<std::weak_ptr<void>>& Claims() {
    return *sClaims;
}

// Drops the settled claims before it looks, so asking also tidies the list. Nothing else removes
// entries: a settled claim stays listed, expired, until the next call here. With two claims sent
// and one completed, one entry goes, one stays, and the result is true.
bool ClaimsUnderWay() {
    std::erase_if(Claims(), [](const std::weak_ptr<void>& claim) { return claim.expired(); });
    return !Claims().empty();
}

// The flag belongs to the signature that the rules expect for `onAccepted`; the wallet change
// depends on the answer alone.
void WealthDataCallback(const Answer& answer, bool) {
    WalletChange(answer["datas"]).Apply();
}

/// An accepted answer changes the wallet.
Rules WithWallet(Refusal onRefused) {
    return {.onAccepted = WealthDataCallback, .onRefused = std::move(onRefused)};
}

/// A shortage of gems leads to the shop; any other refusal goes to `otherwise`.
Refusal OfferShopOr(Refusal otherwise) {
    // `otherwise` is moved into the closure because the refusal is handled long after this
    // function has returned. It is not called at all on a gem shortage, so whatever it would log
    // is not logged then.
    return [otherwise = std::move(otherwise)](Outcome& outcome) {
        return outcome.status == Status::NOT_ENOUGH_GEM ? prompts::GemShortageMessage()
                                                        : otherwise(outcome);
    };
}

// `format` needs a {0}, which receives the name of the status. The log line is written at once,
// while showing the refusal is left to the task that is returned.
Refusal LogAndShow(std::string format) {
    return [format = std::move(format)](Outcome& outcome) {
        Debug::LogFormat(format, engine::EnumName(outcome.status));
        return ShowRefusal(outcome);
    };
}

// Shared by `PurchaseItem` and `PayBaseDress`, so that both change the wallet and answer a
// shortage of gems in the same way. Their other refusals are only logged.
Rules PurchaseRules() {
    return WithWallet(OfferShopOr(LogRefusal("Purchase Item - ErrorMsg : {0}")));
}

/// An entry of an answer's item list, with the kind that stands beside the list.
struct ListedItem {
    // `ownType` is the entry's own "type", `listType` the one beside the list, the same for each
    // entry of one answer. Both are kept because the choice between them depends on whether the
    // item is already known, which `RefreshItemList` finds out.
    std::string id, name, priceType, ownType, listType;
    int price = 0;
    bool obtained = false;
};

// Only reads, and leaves the item manager alone, so a caller can take the rest of the answer
// before it changes anything.
std::vector<ListedItem> ReadItemList(const Answer& datas) {
    std::vector<ListedItem> listed;
    // An answer without a list is normal, for instance after a choice that involves no item, and
    // gives an empty result that `RefreshItemList` passes over.
    if (!datas["list"]) return listed;
    const std::string listType = datas["type"].TextOrEmpty();
    for (const Answer& entry : datas["list"].Items()) {
        listed.push_back({.id = entry["id"].Text(),
                          .name = entry["name"].TextOrEmpty(),
                          .priceType = entry["price_type"].TextOrEmpty(),
                          .ownType = entry["type"].TextOrEmpty(),
                          .listType = listType,
                          .price = entry["price"].Int(),
                          .obtained = entry["is_obtain"].Bool()});
    }
    return listed;
}

// Updates the items already known and adds the new ones. Items the list does not mention stay as
// they are, so a partial list is enough.
void RefreshItemList(const std::vector<ListedItem>& listed) {
    StoryItemManager& items = StoryItemManager::Instance();
    for (const ListedItem& entry : listed) {
        // A known item keeps its name whatever the entry says, and takes price, price type, kind
        // and obtained state from the entry. If "A" is known as "Red coat" and comes back with
        // price 30 and no name, it is still "Red coat", now at 30.
        const auto known = items.GetItem(entry.id);
        // The kind of an item that is new here stands beside the list, not in its entry.
        const records::PurchaseItem item(entry.id, known ? known->name : entry.name, entry.price,
                                         entry.priceType, known ? entry.ownType : entry.listType,
                                         entry.obtained);
        // A known item is overwritten in place, so whoever reaches the same record sees the new
        // values and no second entry with that id appears.
        if (known) {
            *known = item;
        } else {
            items.AddItem(item);
        }
    }
}

// `kNotSet` is how callers say that nothing is to be put on. Other keys go to the catalogue as
// they are.
void Equip(const std::string& itemKey) {
    if (itemKey != tables::kNotSet) CharacterTableManager::Instance().EquipItemKey(itemKey);
}

// Builds the next step of the story from the answer and stores what the choice changed. `param`
// comes first so that `ChoiceAction` can bind it and leave a function of the answer alone.
StoryInfo ChoiceCallBack(const std::string& param, const Answer& answer) {
    const Answer datas = answer["datas"];
    const std::string factors = datas["factor"].TextOrEmpty();
    const auto listed = ReadItemList(datas);
    // "coat7/scene_b" gives the parts "coat7" and "scene_b": the first is put on, the second
    // becomes the script, and the server's "choice" is not read. A plain "-2" gives one part, so
    // nothing is put on and the server names the script.
    const std::vector<std::string> parts = engine::Split(param, '/');
    StoryInfo next{.StoryXmlName = parts.size() > 1 ? parts[1] : datas["choice"].Text(),
                   .IsEnd = records::IsYes(datas["is_end"].TextOrEmpty())};

    // The answer has been read in full by now; the stores change only from here on. Items are
    // refreshed before the dress is put on, so an item obtained by this very choice is already up
    // to date in the item manager when it is equipped.
    StoreFactors(factors);
    RefreshItemList(listed);
    Equip(parts.at(0));
    return next;
}

// Both the route and the recommendation are optional in the answer. One that is missing leaves the
// stored value as it was instead of clearing it.
void Chapter_End_PacketCallBack(const Answer& answer) {
    const Answer datas = answer["datas"];
    const Answer route = datas["root_index"];
    // The 0 only fills the variable when there is no route; the check on `route` below keeps it
    // from being stored, so it cannot be mistaken for a real route 0.
    const int routeIndex = route ? route.Int() : 0;
    const Answer recommended = datas["title_same_recommend"];
    auto sameRecommend = recommended ? recommended.Record<records::SameRecommendData>() : nullptr;

    const auto& info = Store().userData()->userTitleInfoNewData;
    if (info && route) info->routeIndex = routeIndex;
    if (sameRecommend) Store().sameRecommendData = std::move(sameRecommend);
}

/// Sends the chapter's end once no claim is under way, the game looking busy meanwhile as it does
/// while a request is on its way.
Task<> EndAfterClaims(Operation operation, Promise<Nothing> promise) {
    stage::ShowIndicator(true);
    // The condition looks at the whole list each time, so a claim that starts during the wait
    // prolongs it. Both parameters are taken by value because the coroutine outlives the call that
    // started it.
    co_await engine::Until([] { return !ClaimsUnderWay(); });
    Send<Nothing>(
        std::move(operation), [promise](const Result<>& result) { promise(result); },
        Chapter_End_PacketCallBack);
}

/// Copied member by member, so that whoever observes the names hears of it.
void CopyIntoCatalogue(const ServerRow& from) {
    const auto row = CharacterTableManager::Instance().GetCharacterServerTable(from.Seq_character);
    // A character that the catalogue does not hold is skipped, not added. Rows enter it through
    // `Initialize`, which `CharacterServerTableInitCallback` calls.
    if (!row) return;
    row->LastName.Set(from.LastName.Get());
    row->FirstName.Set(from.FirstName.Get());
    row->NickName.Set(from.NickName.Get());
    row->Base_dress = from.Base_dress;
    row->Current_dress = from.Current_dress;
    row->IsHero = from.IsHero;
}

void CharacterServerTableInitCallback(const Answer& answer) {
    CharacterTableManager::Instance().Initialize(
        answer["datas"]["character_list"].List<ServerRow>());
}

// The rows are copied into the catalogue's own ones, so references to those stay good and
// observers of the names are kept. Characters missing from the answer are left unchanged.
void EditCharacterServerTable(const Answer& answer) {
    for (const auto& row : answer["datas"]["character_list"].List<ServerRow>()) {
        CopyIntoCatalogue(*row);
    }
}

/// The wallet is taken by the rules' own step (`WithWallet`), whatever became of the title.
void ChangeCharacterNameCallback(const Answer& answer) {
    const auto named = answer["datas"]["character_info"].Record<ServerRow>();
    CopyIntoCatalogue(*named);
    engine::Spawn(prompts::Message("{name_changed}"));
}

/// A refused chapter end shows its bare status number, unlike the other refusals.
Task<> OnChapterEndRefused(Outcome& outcome) {
    Debug::LogFormat("Chapter End - ErrorMsg : {0}", engine::EnumName(outcome.status));
    return prompts::Message(std::to_string(outcome.Code()));
}

// The log gets the name of the status, the player its number: code 12 shows as "Error: 12".
Task<> OnNameRefused(Outcome& outcome) {
    Debug::LogFormat("ErrorMsg : {0}", engine::EnumName(outcome.status));
    return prompts::Message(engine::Format("Error: {0}", outcome.Code()));
}

void LogBaseDressStatus(const Answer& answer) {
    Debug::LogFormat("캐릭터 기본 파츠 변경 - status({0})", answer["status"].Int());
}

}  // namespace

// Decides whether the ticket question comes first. Without it, the request goes straight to
// `ChoiceAction`; with it, the call returned here stays open through both the offer and the
// request that follows.
Call<StoryInfo> NetworkStory::Choice(ChoiceRequest choice, Completion<StoryInfo> callback,
                                     std::string param) {
    // The id is optional, and the search is case-sensitive: "Dress_3" counts as a dress, "dress_3"
    // does not. The ticket check is then made for dresses only.
    const bool isDress = choice.id && choice.id->find("Dress") != std::string::npos;
    if (!isDress || !CouldUseDressTicket(choice)) {
        return ChoiceAction(choice, false, std::move(callback), std::move(param));
    }
    // The offer ends in one of two closures, and either must be able to complete the same call.
    // The promise is therefore made once and copied into both, and it takes over the caller's
    // callback. `choice` and `param` are copied too, since they are used after this function has
    // returned.
    const Promise promise(std::move(callback));
    StartAsync(OfferDressTicket(
        "", choice.price,
        [this, choice, promise, param](bool ticket) {
            // The promise serves as the completion of the inner request, so its result, a refusal
            // included, reaches the caller of `Choice` directly.
            ChoiceAction(choice, ticket, promise, param);
        },
        [promise] { promise({kCancelled}); }));
    return promise.GetCall();
}

// Sends the choice with the ticket decision already made. A shortage of gems leads to the shop,
// and other refusals are logged and shown.
Call<StoryInfo> NetworkStory::ChoiceAction(const ChoiceRequest& choice, bool dressTicket,
                                           Completion<StoryInfo> callback, std::string param) {
    return Send(ForOpenTitle({ChoiceEndpoint(choice), ChoiceParams(choice, dressTicket),
                              WithWallet(OfferShopOr(LogAndShow("ErrorMsg : Choice API : {0}")))}),
                callback, std::bind_front(ChoiceCallBack, std::move(param)));
}

Call<> NetworkStory::Chapter_End(Enums::ChapterEndType chapterEndType, OptionalText ending_id,
                                 Completion<> callback) {
    LogFirstChapterOnce(Store().seq_chapter, core::Prefs::FIRST_TITLE_END, "cu_chapter_end",
                        "cu_skip_chapter_end");
    // The operation is put together before any waiting, so title, chapter and story type are those
    // at the moment of the call, even if the store moves on while claims settle.
    Operation operation = ForOpenTitle({SERVER_CHAPTER_URL,
                                        {{"story_type", Enums::StoryType{Store().storyType}},
                                         {"seq_title", Store().seqTitle},
                                         {"seq_chapter", Store().seq_chapter},
                                         {"ending_id", ending_id},
                                         {"end_type", chapterEndType}},
                                        {.onRefused = OnChapterEndRefused}});
    // With no claim on its way the request leaves at once. Otherwise the caller gets a call tied
    // to the promise, which `EndAfterClaims` completes once the delayed request has its result.
    if (!ClaimsUnderWay()) return Send(std::move(operation), callback, Chapter_End_PacketCallBack);
    const Promise<Nothing> promise(std::move(callback));
    WWWHelper::Instance().StartAsync(EndAfterClaims(std::move(operation), promise));
    return promise.GetCall();
}

Call<> NetworkStory::RouteChange(int routeIdx, Completion<> callback) {
    return Send(RouteChangeOperation(routeIdx), callback);
}

// Registers the claim before sending it, so a chapter end asked for right afterwards already finds
// it under way.
Call<> NetworkStory::Get_Illust(std::string name, Completion<> callback) {
    // Only the lifetime of this object matters; the bool in it is never read. The completion holds
    // a copy, so the claim also ends if the completion is dropped without being called.
    auto claim = std::make_shared<bool>();
    // The list converts this to a weak pointer. A strong one would keep each claim alive for good,
    // and the chapter's end would never be sent.
    Claims().push_back(claim);
    return Send(
        {SERVER_GET_ILLUST_URL,
         {{"seq_title", Store().seqTitle},
          {"story_type", Enums::StoryType{Store().storyType}},
          {"name", name}},
         {.onRefused = LogRefusal("Get Illust - ErrorMsg : {0}", engine::LogLevel::Error)}},
        Completion<>([claim, name, callback = std::move(callback)](const Result<>& result) mutable {
            // Released before the caller's callback runs, so that a chapter end started from there
            // does not wait for this finished claim. The lambda is `mutable` for the sake of this
            // line.
            claim.reset();
            // The title's list says it is the player's now, so that it is not claimed, nor
            // announced as new, a second time before the list is read again.
            if (result) {
                // Either the user data or a single entry may be null; those are passed over, and
                // the claim still counts as a success for the caller.
                if (const auto& user = Store().userData()) {
                    for (const auto& info : user->userIllustPopupInfoData) {
                        if (info && info->id == name) info->is_obtain = "Y";
                    }
                }
            }
            if (callback) callback(result);
        }));
}

// The answer's item list is stored first and `equipKey` put on after it, the same order as for a
// choice. On a refusal neither happens.
Call<> NetworkStory::PurchaseItem(Enums::ItemType item_type, Enums::ActionType action_type,
                                  bool ticket, std::string id, Completion<> callback,
                                  std::string equipKey) {
    return Send(ForOpenTitle({SERVER_PURCHASE_ITEM_URL,
                              {{"seq_title", Store().seqTitle},
                               {"item_type", item_type},
                               {"action_type", action_type},
                               {"id", id},
                               {"use_ticket_yn", YesNo(ticket)}},
                              PurchaseRules()}),
                callback, [equipKey](const Answer& answer) {
                    RefreshItemList(ReadItemList(answer["datas"]));
                    Equip(equipKey);
                });
}

// The answer's items are not read here: the purchase is recorded locally under the key that was
// asked for, and the wallet change comes through the rules.
Call<> NetworkStory::PayBaseDress(std::string item_key, bool ticket, Completion<> callback) {
    return Send(
        ForOpenTitle(
            {SERVER_PAY_BASEDRESS_URL,
             {{"seq_title", Store().seqTitle}, {"id", item_key}, {"use_ticket_yn", YesNo(ticket)}},
             PurchaseRules()}),
        callback, [item_key](const Answer&) {
            Debug::Log("캐릭터 기본 파츠 구매 성공");
            StoryItemManager::Instance().BuyItem(item_key);
        });
}

Call<> NetworkStory::PurchaseEnergy(int energy_amount, Completion<> callback) {
    return Send({SERVER_ENERGY_URL,
                 {{"energy_amount", energy_amount},
                  {"seq_title", Store().seqTitle},
                  {"seq_chapter", Store().seq_chapter}},
                 WithWallet(LogRefusal("PurchaseEnergy - ErrorMsg : {0}"))},
                callback);
}

// Sends the same parameters for both actions; only the treatment of the answer differs. An EDIT
// updates rows that the catalogue already holds, so it shows no effect there for characters that
// no earlier VIEW or other load has brought in.
Call<> NetworkStory::CharacterServerTable(Enums::ActionType action_type, CharacterEdit edit,
                                          Completion<> callback) {
    // Actions other than VIEW take the copying path.
    const bool isView = action_type == Enums::ActionType::VIEW;
    return Send(ForOpenTitle({SERVER_CHARACTER_URL,
                              {{"seq_title", Store().seqTitle},
                               {"action_type", action_type},
                               {"seq_character", edit.seqCharacter},
                               {"last_name", edit.lastName},
                               {"first_name", edit.firstName},
                               {"nick_name", edit.NickName},
                               {"base_dress", edit.baseDress},
                               {"current_dress", edit.currentDress},
                               {"is_hero", edit.isHero}},
                              {.onRefused = LogRefusal("ErrorMsg : {0}")}}),
                callback, isView ? CharacterServerTableInitCallback : EditCharacterServerTable);
}

// Neither the catalogue nor another store changes here, even on success; the status is just
// logged. A caller that needs the new dress locally has to see to that itself.
Call<> NetworkStory::SetCharacterBaseDress(int seq_character, std::string base_dress_to_set,
                                           Completion<> callback) {
    return Send({SERVER_CHANGE_CHARACTER_BASEDRESS_URL,
                 {{"seq_title", Store().seqTitle},
                  {"seq_character", seq_character},
                  {"base_dress", base_dress_to_set}},
                 {.onAnswer = LogBaseDressStatus}},
                callback);
}

// A shortage of gems is not led to the shop here, since `OnNameRefused` is used without
// `OfferShopOr`; it shows as an error number like other refusals. On success the names come from
// the server's row, not from the arguments.
Call<> NetworkStory::ChangeCharacterName(int seqCharacter, OptionalText lastName,
                                         OptionalText firstName, OptionalText NickName, bool isFree,
                                         Completion<> callback) {
    return Send(ForOpenTitle({SERVER_CHANGE_CHARACTER_NAME_URL,
                              NameChangeParams(seqCharacter, lastName, firstName, NickName, isFree),
                              WithWallet(OnNameRefused)}),
                callback, ChangeCharacterNameCallback);
}

// The answer holds video data rather than a wallet change, so it goes through the callback of
// `NetworkUserData` into the older store. The two rewards below have nothing to store beyond the
// wallet.
Call<> NetworkStory::Video_AD_TRD(Completion<> callback) {
    return Send({SERVER_VIDEO_TRD_URL,
                 {{"seq_title", Store().seqTitle}, {"type", Enums::VideoADType::USE}},
                 {.onRefused = ShowRefusal}},
                callback, NetworkUserData::UserVideoADDataCallBack);
}

Call<> NetworkStory::Video_AD_StoryEnergy(Completion<> callback) {
    return Send({SERVER_VIDEO_STORY_ENERGY_URL, {}, WithWallet(ShowRefusal)}, callback);
}

Call<> NetworkStory::Video_AD_Gift(Completion<> callback) {
    return Send({SERVER_VIDEO_GIFT_URL, {}, WithWallet(ShowRefusal)}, callback);
}

// The factors are stored from the answer, not from `factorValue`, so the local copy follows what
// the server made of the edit.
Call<> NetworkStory::Edit_Factor(int factorIdx, int factorValue, Completion<> callback) {
    return Send(ForOpenTitle({SERVER_EDIT_FACTOR,
                              {{"seq_title", Store().seqTitle},
                               {"factor_index", factorIdx},
                               {"factor_value", factorValue}},
                              {.onRefused = LogRefusal("Edit_Factor - ErrorMsg : {0}")}}),
                callback, [](const Answer& answer) {
                    StoreFactors(answer["datas"]["factor"].TextOrEmpty());
                });
}

Call<> NetworkStory::Timemachine(int dest_chapter, Completion<> callback) {
    // The server is sent the chapter before the one asked for: a `dest_chapter` of 5 goes out as
    // 4, and 1 as 0.
    return Send({SERVER_TIMEMACHINE,
                 AtCurrentChapter({{"dest_chapter", dest_chapter - 1}}),
                 {.onRefused = LogRefusal("TimeMachine - ErrorMsg : {0}"), .pause = kCheatPause}},
                callback);
}

Call<> NetworkStory::ClearChapter(int seqChapter, Completion<> callback) {
    return Send(
        {SERVER_CLEAR_CHAPTER,
         {{"seq_title", seqChapter}},
         {.onRefused = LogRefusal("ClearChapterCallBack - ErrorMsg : {0}"), .pause = kCheatPause}},
        callback);
}

// The count is only a request. The wallet changes by what the answer says, as with a purchase, and
// stays as it is on a refusal.
Call<> NetworkStory::CheatGem(int gemCount, Completion<> callback) {
    return Send({SERVER_CHEAT_GEM_URL,
                 {{"gem", gemCount}},
                 WithWallet(LogRefusal("CheatWealthDataCallback - ErrorMsg : {0}"))},
                callback);
}

}  // namespace quillmere::net
