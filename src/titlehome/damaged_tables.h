#pragma once

#include "engine/scene/task.h"

namespace quillmere::titlehome {

/// A title's tables come from an encrypted bundle that is read whole only when it is downloaded;
/// one damaged on the disk since would leave the home without its logo and the closet without
/// its backdrop. The home reads them through before it is built: the player is told of damage,
/// and the bundles are fetched again until they arrive, as a story does.
engine::Task<> FetchDamagedTablesAgain();

}  // namespace quillmere::titlehome
