// The entries whose popups this client lacks. Each says so, and answers its caller a frame later as
// if the player had closed it. Whoever builds one of these popups moves its entry beside it.

#include "engine/base/log.h"
#include "popups/base_popup_manager.h"

namespace quillmere::popups {

using namespace engine;

}  // namespace quillmere::popups
