#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/task.h"

namespace quillmere::popups {

/// Asks, after a failed request, whether to send it again or to leave; `leave` is the label of
/// the leaving button. True to send it again. Only that button leaves, since a reader who is
/// tapping along easily hits beside the box, and the back key closes it without an answer.
engine::Task<bool> RetryOrLeave(std::string message, std::string leave);

/// The same question for a caller that takes a popup's answer, 1 to send again and 2 to leave,
/// as `core::PopupPort` gives it.
void OpenRetryOrLeave(std::string_view message, std::string_view leave,
                      std::function<void(int respond)> answer);

}  // namespace quillmere::popups
