#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/fwd.h"
#include "engine/scene/task.h"

namespace quillmere::engine {

/// Loads scenes on top of each other. A scene is the built-in template "scenes/NAME", and its root
/// bears its name. An object outlives its scene by leaving it: `SetParent(nullptr)`.
class Scenes : public Tracked {
public:
    static Scenes& Current();

    /// These take effect on the next frame. Await or poll the handle; a scene that cannot be
    /// loaded fails it.
    TaskHandle Load(std::string name);
    TaskHandle Unload(std::string name);

    /// Loads within the call. Throws when the scene is missing or faulty.
    Ref<Object> LoadNow(const std::string& name);

    bool IsLoaded(std::string_view name) const { return static_cast<bool>(RootOf(name)); }
    Ref<Object> RootOf(std::string_view name) const;
    /// True from the first scene on, even after it has been unloaded.
    bool HasLoadedAny() const { return !mLoaded.empty(); }

    Event<std::string> onLoaded;
    Event<std::string> onUnloaded;

private:
    Task<> LoadNextFrame(std::string name);
    Task<> UnloadNextFrame(std::string name);

    std::vector<std::pair<std::string, Ref<Object>>> mLoaded;
};

}  // namespace quillmere::engine
