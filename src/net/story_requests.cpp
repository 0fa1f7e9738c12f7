/*
 * Builds the parameters of story requests from the current position in the session store and holds
 * the small decisions around them. ChoiceParams and RouteChangeOperation both start from
 * AtCurrentChapter, so title and chapter come first in what they send. For a choice,
 * CouldUseDressTicket tells whether a ticket is possible, and the answer that OfferDressTicket
 * passes to its callback has the form ChoiceParams takes as dressTicket.
 */
#include "net/story_requests.h"

#include "core/ports/ports.h"
#include "core/prefs/prefs.h"
#include "net/prompts.h"
#include "session/cache_data_manager.h"
#include "story/tables/factors/story_factor_table_manager.h"

namespace quillmere::net {

using core::Prefs;
using records::YesNo;

Params AtCurrentChapter(const Params& more) {
    Params data = {{"seq_title", Store().seqTitle}, {"seq_chapter", Store().seq_chapter}};
    // Entries are appended without a check for duplicates, so `more` should not carry the two
    // position keys again.
    data.insert(data.end(), more.begin(), more.end());
    return data;
}

Endpoint ChoiceEndpoint(const ChoiceRequest& choice) {
    return choice.isPurchase ? SERVER_PURCHASE_CHOICE_URL : SERVER_CHOICE_URL;
}

Params ChoiceParams(const ChoiceRequest& choice, bool dressTicket) {
    Params data = AtCurrentChapter({{"action_type", choice.action_type},
                                    {"script_type", choice.script_type},
                                    {"is_core", choice.is_core},
                                    {"factor", choice.factor},
                                    {"choice", choice.target_choice},
                                    {"id", choice.id},
                                    {"story_type", Enums::StoryType{Store().storyType}},
                                    {"use_ticket_yn", YesNo(dressTicket)}});
    // Only a SAVE carries the base choice; for other action types the key is absent rather than
    // empty.
    if (choice.action_type == Enums::ActionType::SAVE) {
        data.emplace_back("base_choice", choice.base_choice);
    }
    return data;
}

Params NameChangeParams(int seqCharacter, const OptionalText& lastName,
                        const OptionalText& firstName, const OptionalText& nickName, bool isFree) {
    return AtCurrentChapter({{"seq_character", seqCharacter},
                             {"last_name", lastName},
                             {"first_name", firstName},
                             {"nick_name", nickName},
                             {"free_flag", YesNo(isFree)}});
}

Operation RouteChangeOperation(int routeIdx) {
    return {SERVER_CHANGE_ROOT,
            AtCurrentChapter({{"root_index", routeIdx}}),
            {.onRefused = LogRefusal("RouteChangeCallback - ErrorMsg : {0}")}};
}

// Either kind of ticket is enough. With a price of 30, no dressAll ticket and one dressTitle
// ticket this is true; with a price of 0, or a choice already purchased, it is false whatever the
// player holds.
bool CouldUseDressTicket(const ChoiceRequest& choice) {
    const session::Inventory& inventory = Store().inventory;
    return choice.price > 0 && choice.choiceItemState != ChoiceState::AlreadyPurchase &&
           (inventory.dressAll_Ticket.Get() > 0 || inventory.dressTitle_Ticket.Get() > 0);
}

// The strings and callbacks are taken by value because the coroutine outlives the caller's
// arguments while the popup is open.
engine::Task<> OfferDressTicket(std::string dressName, int price, std::function<void(bool)> send,
                                std::function<void()> cancel) {
    const engine::Future<int> answer;
    core::Port<core::PopupPort>().OpenDressBuyPopup(dressName, price, answer.Setter());
    const prompts::Respond respond{co_await answer.Or(static_cast<int>(prompts::Respond::Close))};
    if (respond == prompts::Respond::Close) {
        cancel();
    } else {
        // Declining the ticket still sends, with false; only Close cancels.
        send(respond == prompts::Respond::Yes);
    }
}

void StoreFactors(std::string_view factors) {
    if (!factors.empty()) tables::StoryFactorTableManager::Instance().SetFactorData(factors);
}

void LogFirstChapterOnce(int chapter, const char* onceFlag, const char* event,
                         const char* skipEvent) {
    // Another chapter returns before the flag is touched, so chapter 2 does not use up the event
    // of a later chapter 1. Either event sets the flag, so at most one of the two is logged per
    // flag.
    if (chapter != 1 || Prefs::GetBool(onceFlag)) return;
    Store().SetQuibLog(Prefs::GetBool(Prefs::MAIN_START) ? skipEvent : event);
    Prefs::SetBool(onceFlag, true);
}

}  // namespace quillmere::net
