#pragma once

#include "engine/scene/task.h"

/// The waits of the game's tasks. A wait is a value in its coroutine's frame, so there is nothing
/// to share or pool: these are the engine's own.
namespace quillmere::core::CachedYield {

inline constexpr auto WaitForSeconds = engine::Seconds;
inline constexpr auto WaitForSecondsRealtime = engine::RealSeconds;
inline constexpr auto WaitUntil = engine::Until;
inline constexpr auto WaitWhile = engine::While;
inline constexpr auto WaitForEndOfFrame = engine::EndOfFrame;
inline constexpr auto WaitForFixedUpdate = engine::FixedStep;

}  // namespace quillmere::core::CachedYield
