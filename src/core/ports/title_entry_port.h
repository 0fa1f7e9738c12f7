#pragma once

#include "engine/scene/task.h"

namespace quillmere::core {

/// What the loading screen and the bundle pool ask of title entry.
class TitleEntryPort {
public:
    virtual ~TitleEntryPort() = default;

    /// Prepare the title's home, and the chosen chapter, once their bundles are loaded.
    virtual engine::Task<> InitializeDressData() = 0;
    virtual engine::Task<> InitializeStoryData() = 0;
    /// Unloads the story's bundles after a short wait.
    virtual engine::Task<> StroyAssetUnLoad() = 0;
    /// Forgets which bundles were loaded for the story.
    virtual void StoryAssetListReset() = 0;
};

}  // namespace quillmere::core
