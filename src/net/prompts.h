#pragma once

#include <string>

#include "core/ports/popup_port.h"
#include "engine/scene/task.h"

/// The popups that requests open, as things to await. Texts may hold text keys.
///
/// A service awaits a popup through its port by giving it a `Future<int>`'s setter as the
/// callback. A popup that closes without an answer lets go of the callback uncalled, which breaks
/// the future, so `co_await answer.Or(0)` gives 0, closed.
namespace quillmere::net::prompts {

enum class Respond { Close = 0, Yes = 1, No = 2 };

engine::Task<> Message(std::string text);
engine::Task<> Error(std::string text);
/// The retry-or-leave question, whose leaving button says `leave`. True to send again.
engine::Task<bool> RetryOrLeave(std::string text, std::string leave);

/// The gem-shortage popup, and the classic player's plainer form of it. Yes opens the shop.
engine::Task<> GemShortage();
engine::Task<> GemShortageMessage();

}  // namespace quillmere::net::prompts
