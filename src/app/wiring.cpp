#include "app/wiring.h"

#include "core/ports/ports.h"
#include "standin/sdk/sdk.h"
#include "story/tables/loaded_story_tables.h"

namespace quillmere::app {

void WirePorts() {
    standin::Sdk::Install();
    core::InstallPort<core::StoryTablesPort>(std::make_shared<tables::LoadedStoryTables>());
}

}  // namespace quillmere::app
