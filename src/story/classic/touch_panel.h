#pragma once

#include "core/singleton.h"
#include "engine/base/event.h"

namespace quillmere::engine {
class Graphic;
}

namespace quillmere::classic {

/// The full-screen area through which a tap reaches the story player. Commands switch it off
/// while they show buttons of their own.
class TouchPanel final : public core::UISingletonGameObject<TouchPanel> {
public:
    static void Describe(engine::Schema<TouchPanel>& s);

    bool isOn() const;
    void SetState(bool on);
    /// Bound to the area's tap.
    void Click() { onClick.Invoke(); }

    /// The running story scene listens, and answers with its `Click(false)`.
    engine::Event<> onClick;

private:
    engine::Ref<engine::Graphic> btn;
};

}  // namespace quillmere::classic
