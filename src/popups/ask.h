#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/scene/popup_manager.h"

namespace quillmere::popups {

/// Has `open` show a popup, and waits for its answer. One that goes without any counts as closed.
inline engine::Task<core::PopupRespond> Ask(
    std::function<void(core::PopupManager::CALLBACK)> open) {
    const auto answer = std::make_shared<std::optional<core::PopupRespond>>();
    open([answer](core::PopupRespond respond, const std::any&) { *answer = respond; });
    co_await engine::Until([&] { return answer->has_value() || answer.use_count() == 1; });
    co_return answer->value_or(core::PopupRespond::CLOSE);
}

}  // namespace quillmere::popups
