#pragma once

#include "net/result.h"

namespace quillmere::net {

/// Sends a request until it succeeds; the player has closed each failure's message before the next
/// attempt. An answer dropped because the popup open when it was asked has closed is asked for
/// again: the one who insists still waits for it. It tests false only when the game is already
/// leaving.
template <class Send>
auto Insist(Send send) -> decltype(send().operator co_await()) {
    while (true) {
        auto result = co_await send();
        if (!result.CanRetry() && !result.IsAbandoned()) co_return result;
    }
}

}  // namespace quillmere::net
