#pragma once

#include "engine/scene/component.h"

namespace quillmere::engine {
class Toggle;
}

namespace quillmere::titlehome {

/// The home's buttons for the title as a whole: favourite, chapter notification and share.
class TitleFunctions final : public engine::Component {
public:
    static void Describe(engine::Schema<TitleFunctions>& s);

    void OnToggleFavorite(bool isOn);
    void OnToggleNotification(bool isOn);
    void OnShare();
    void OnAdvertise();

private:
    void OnCreate() override;

    engine::Ref<engine::Toggle> mToggleFavorite;
    engine::Ref<engine::Toggle> mToggleNotification;
};

}  // namespace quillmere::titlehome
