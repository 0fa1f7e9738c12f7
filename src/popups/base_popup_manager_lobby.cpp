/*
 * Builds the title prologue and title recommendation popups on first use, keeps them in the
 * manager's slots for later openings, and closes whichever of them is showing.
 */
#include "core/audio/audio_manager.h"
#include "engine/scene/assets.h"
#include "lobby/title/pop_prologue.h"
#include "lobby/title/pre_title_recommend.h"
#include "popups/base_popup_manager.h"

namespace quillmere::popups {

using namespace engine;

// The slot is taken by reference, so the object built on the first call is stored in it and later
// calls reuse it.
Ref<Object> BasePopupManager::Provide(Ref<Object>& popup, std::string_view templateName) {
    if (!popup) popup = Instantiate(templateName, Popup_Panel);
    return popup;
}

Ref<lobby::PopPrologue> BasePopupManager::GetPopPrologue() {
    return Provide(Popup_Prologue, "lobby/title/Popup_Prologue")
        ->GetComponent<lobby::PopPrologue>();
}

void BasePopupManager::OpenTitleProloguePopup(int seq_title, bool firstPage, bool recommend) {
    // GetPopPrologue fills the Popup_Prologue slot, so it has to run before the slot is opened
    // below.
    GetPopPrologue()->SetSeqTitle(seq_title, firstPage, recommend);
    OpenPopup(Popup_Prologue);
}

void BasePopupManager::CloseTitleProloguePopup() {
    // Both would hide the loading screen.
    for (const Ref<Object>& popup : {Popup_Prologue, Popup_RecommendTitle}) {
        if (popup && popup->IsActiveSelf())
            popup->GetComponent<core::UILayer>()->CallBackEndLayer();
    }
}

void BasePopupManager::RecommendTitlePopup(CallBackManager::CallBackAction closeCallback) {
    OpenPopup(Provide(Popup_RecommendTitle, "lobby/title/Popup_RecommendTitle"));
    core::AudioManager::LocalAudioPlayMusic("sound_bgm_title_suggestion");
    Popup_RecommendTitle->GetComponent<lobby::PreTitleRecommend>()->Set(std::move(closeCallback));
}

}  // namespace quillmere::popups
