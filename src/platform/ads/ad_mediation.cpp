/*
 * Asks the current world for the installed mediation at each call.
 */
#include "platform/ads/ad_mediation.h"

#include "engine/scene/world.h"

namespace quillmere::platform {

AdMediation* AdMediation::Current() {
    return engine::World::Current().Find<AdMediation>();
}

}  // namespace quillmere::platform
