#include "app/wiring.h"

#include "core/ports/ports.h"

namespace quillmere::app {

void WirePorts() {}

}  // namespace quillmere::app
