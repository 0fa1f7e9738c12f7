#pragma once

#include <functional>
#include <string>

#include "core/ports/popup_port.h"
#include "engine/scene/task.h"

/// The popups that requests open, as things to await. Texts may hold text keys.
namespace quillmere::net::prompts {

enum class Respond { Close = 0, Yes = 1, No = 2 };

/// Has `open` show a popup, and waits for its answer.
engine::Task<Respond> Ask(std::function<void(core::PopupPort&, core::PopupPort::Callback)> open);

engine::Task<> Message(std::string text);
engine::Task<> Error(std::string text);

/// The gem-shortage popup, and the classic player's plainer form of it. Yes opens the shop.
engine::Task<> GemShortage();
engine::Task<> GemShortageMessage();

}  // namespace quillmere::net::prompts
