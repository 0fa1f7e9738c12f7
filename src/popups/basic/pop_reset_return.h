#pragma once

#include "core/enums.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Text;
}

namespace quillmere::popups {

/// Asks before a story goes back to a chapter, or starts over.
class PopResetReturn final : public engine::Component {
public:
    static void Describe(engine::Schema<PopResetReturn>& s);

    void PopSetting(Enums::ReturnType type);

private:
    engine::Ref<engine::Text> Text_title;
    engine::Ref<engine::Text> Text_mes;
    engine::Ref<engine::Text> Text_btnNo;
    engine::Ref<engine::Text> Text_btnYes;
};

}  // namespace quillmere::popups
