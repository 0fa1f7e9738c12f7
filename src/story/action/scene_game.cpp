#include "core/scene/bc_scene.h"
#include "engine/scene/schema.h"
#include "popups/base_popup_manager.h"
#include "story/action/game_admin.h"
#include "ui/text/text_translator.h"

namespace quillmere::action {

/// The scene of the action engine. Its back key asks before it leaves the chapter.
class Scene_Game final : public core::BCScene {
public:
    static void Describe(engine::Schema<Scene_Game>& s) {
        s.Base<BCScene>();
        QM_METHOD(EndScene);
    }

    void EndScene() override {
        popups::BasePopupManager::Instance().OpenBasicMesPopup(
            ui::TextTranslator::Translate("{Text_mes_72}"), Enums::ButtonType::two,
            Guard([](core::PopupRespond respond, const std::any&) {
                if (respond == core::PopupRespond::YES) GameAdmin::Instance().LeaveChapter();
            }));
    }
};

QM_COMPONENT(Scene_Game);

}  // namespace quillmere::action
