#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace quillmere::commands {

class IllustObj;

/// Shows one illustration of the bundles over everything, until the reader closes it, with its
/// social events: the album's pictures and the action engine's illustrations open it with one call.
class IllustViewer final : public engine::Component {
public:
    static void Describe(engine::Schema<IllustViewer>& s);

    /// Opens the viewer on the illustration template `name`; `path` names a bundle to unload once
    /// it is closed. None, with a warning, when the bundles lack the template.
    static engine::Ref<IllustObj> Open(const std::string& name,
                                       std::optional<std::string> path = std::nullopt);

private:
    void OnDisable() override;

    engine::Ref<engine::Object> mContent;
    /// The social events of the illustration shown, which hide themselves when there are none.
    engine::Ref<engine::Object> mSnsEvent;
};

}  // namespace quillmere::commands
