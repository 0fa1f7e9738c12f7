#pragma once

#include "net/choice.h"
#include "net/operation.h"

/// What the requests of the two story engines have in common.
namespace quillmere::net {

/// "seq_title" and "seq_chapter" of the current position, followed by `more`.
Params AtCurrentChapter(const Params& more);

Endpoint ChoiceEndpoint(const ChoiceRequest& choice);
Params ChoiceParams(const ChoiceRequest& choice, bool dressTicket);
Params NameChangeParams(int seqCharacter, const OptionalText& lastName,
                        const OptionalText& firstName, const OptionalText& nickName, bool isFree);
Operation RouteChangeOperation(int routeIdx);

/// Whether the choice costs something, and the player holds a dress ticket.
bool CouldUseDressTicket(const ChoiceRequest& choice);
/// Asks whether to spend a ticket, and then calls `send` with the answer, or `cancel`.
engine::Task<> OfferDressTicket(std::string dressName, int price, std::function<void(bool)> send,
                                std::function<void()> cancel);

/// Takes over a factor list as answers carry it, unless it is empty.
void StoreFactors(std::string_view factors);

/// Sends an analytics event for a chapter 1, the first time that `onceFlag` is found unset. The
/// `skipEvent` stands in for it when the player came by way of the lobby.
void LogFirstChapterOnce(int chapter, const char* onceFlag, const char* event,
                         const char* skipEvent);

}  // namespace quillmere::net
