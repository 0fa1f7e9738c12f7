#pragma once

#include "engine/scene/component.h"

namespace quillmere::engine {
class Text;
}

namespace quillmere::popups {

/// Says, in the language that is being changed to, that the game must be started again.
class PopServerChange final : public engine::Component {
public:
    static void Describe(engine::Schema<PopServerChange>& s);

private:
    void OnEnable() override;
    void OnClick();

    engine::Ref<engine::Text> Text_mes;
    engine::Ref<engine::Text> Text_btn;
};

}  // namespace quillmere::popups
