#pragma once

#include "tools/pack/packer.h"

namespace quillmere::pack {

/// Loads every template and described asset as the game would, in the current world, and checks
/// the text tables and the keys that templates use.
void CheckPackage(const Package& package, Faults& faults);

}  // namespace quillmere::pack
