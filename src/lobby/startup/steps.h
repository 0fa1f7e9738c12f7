#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/scene/popup_manager.h"
#include "net/result.h"

/// The two kinds of waiting that the intro's steps are made of.
namespace quillmere::lobby::steps {

/// Sends a request until it succeeds; the player has closed each failure's message before the next
/// attempt. It tests false only when the game is already leaving.
template <class Send>
auto Insist(Send send) -> decltype(send().operator co_await()) {
    while (true) {
        auto result = co_await send();
        if (!result.CanRetry()) co_return result;
    }
}

/// Has `open` show a popup, and waits for its answer. One that goes without any counts as closed.
inline engine::Task<core::PopupRespond> Ask(
    std::function<void(core::PopupManager::CALLBACK)> open) {
    const auto answer = std::make_shared<std::optional<core::PopupRespond>>();
    open([answer](core::PopupRespond respond, const std::any&) { *answer = respond; });
    co_await engine::Until([&] { return answer->has_value() || answer.use_count() == 1; });
    co_return answer->value_or(core::PopupRespond::CLOSE);
}

}  // namespace quillmere::lobby::steps
