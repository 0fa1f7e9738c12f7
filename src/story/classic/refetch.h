#pragma once

#include "engine/scene/task.h"

namespace quillmere::classic {

/// A bundle whose entry failed to read would leave a story without its script or its commands.
/// The story stops there: the player is told, and the damaged bundles are fetched again until they
/// arrive. Yields whether any was damaged. Both story engines wait on it before they go on.
engine::Task<bool> RefetchIfDamaged();

}  // namespace quillmere::classic
