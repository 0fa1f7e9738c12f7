#include "core/audio/audio_manager.h"
#include "core/scene/ui_layer.h"
#include "engine/base/log.h"
#include "engine/scene/assets.h"
#include "popups/base_popup_manager.h"

namespace quillmere::popups {

using namespace engine;

bool BasePopupManager::Provide(Ref<Object>& popup, std::string_view templateName) {
    if (popup) return true;
    const Ref<Object> original = Assets::FindTemplate(templateName);
    if (original) popup = CreatePopupPrefab(original);
    return static_cast<bool>(popup);
}

void BasePopupManager::OpenTitleProloguePopup(int seq_title, bool firstPage, bool recommend) {
    if (!Provide(Popup_Prologue, "Popup_Prologue")) return NotBuilt("PopPrologue");
    OpenPopup(Popup_Prologue);
}

void BasePopupManager::CloseTitleProloguePopup() {
    if (Popup_Prologue) Popup_Prologue->GetComponent<core::UILayer>()->CallBackEndLayer();
}

void BasePopupManager::RecommendTitlePopup(CallBackManager::CallBackAction closeCallback) {
    if (!Provide(Popup_RecommendTitle, "Popup_RecommendTitle")) {
        NotBuilt("PreTitleRecommend");
        return Later(std::move(closeCallback));
    }
    OpenPopup(Popup_RecommendTitle);
    core::AudioManager::LocalAudioPlayMusic("sound_bgm_title_suggestion");
}

}  // namespace quillmere::popups
