#pragma once

#include "tools/pack/packer.h"

namespace quillmere::pack {

/// Refuses story content that would only be found out while it plays: a classic script row whose
/// command has no template, an action node line whose key is reserved, and an action list row whose
/// `Prefab` names no template. Templates are looked up as the game does, in the current world,
/// so the package must be mounted.
void CheckStories(const Package& package, Faults& faults);

}  // namespace quillmere::pack
