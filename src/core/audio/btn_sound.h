#pragma once

#include <cstdint>

#include "core/enums.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Selectable;
}

namespace quillmere::core {

/// Gives the button or toggle on its object a click sound, from half a second after it is shown.
class BtnSound final : public engine::Component {
public:
    static void Describe(engine::Schema<BtnSound>& s);

    Enums::LocalSoundType type = Enums::LocalSoundType::platform_button;
    bool interactableOnly = false;

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Task<> ListenSoon();
    void Play();

    engine::Ref<engine::Selectable> selectable;
    engine::Subscription mListening;
    /// The frame in which the control was hidden, whose click or switch still sounds.
    std::int64_t mHiddenInFrame = -1;
};

}  // namespace quillmere::core
