#pragma once

#include <string>

#include "engine/scene/task.h"

namespace quillmere::popups {

/// Asks, after a failed request, whether to send it again or to leave; `leave` is the label of
/// the leaving button. True to send it again. Only that button leaves, since a reader who is
/// tapping along easily hits beside the box, and the back key closes it without an answer.
engine::Task<bool> RetryOrLeave(std::string message, std::string leave);

}  // namespace quillmere::popups
