#pragma once

#include "engine/base/ref.h"

namespace quillmere::core {
class UILayer;
}

namespace quillmere::engine {
class CanvasGroup;
class Component;
}  // namespace quillmere::engine

namespace quillmere::popups {

/// Fades the frame of the box that `below` belongs to while `above` stands over it, so that one
/// frame and one title show at a time. The box comes back as `above` closes; reopened meanwhile,
/// its own opening clip brings it back.
void StandAside(engine::Component& below, const engine::Ref<core::UILayer>& above);
/// The same for a panel that is no popup, such as a side menu: `owner` holds the wait.
void StandAside(engine::Component& owner, const engine::Ref<engine::CanvasGroup>& frame,
                const engine::Ref<core::UILayer>& above);

}  // namespace quillmere::popups
