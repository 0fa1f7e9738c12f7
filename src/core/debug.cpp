/*
 * Tests the log switch and reports the kind of build.
 */
#include "core/debug.h"

namespace quillmere::core {

bool Debug::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void Debug::Write(engine::LogLevel level, std::string_view message) {
    // The World is tested first, so that showLog is not read without one; until then every message
    // passes.
    if (!engine::World::Exists() || *showLog) engine::Log(level, message);
}

}  // namespace quillmere::core
