/*
 * Opens the restart notice and words it, when it is enabled, in a language other than the one in
 * use.
 */
#include "popups/basic/pop_server_change.h"

#include "core/scene/ui_control_manager.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "popups/base_popup_manager.h"
#include "ui/text/text_translator.h"

namespace quillmere::popups {

using namespace engine;
using ui::TextTranslator;

namespace {

// Korean gives English, and any other current language gives Korean. This is the language being
// changed to only while CurrentLanguage still reports the one being left.
std::string InOtherLanguage(std::string_view text) {
    const bool isKorean = TextTranslator::CurrentLanguage() == SystemLanguage::Korean;
    return TextTranslator::Translate(isKorean ? SystemLanguage::English : SystemLanguage::Korean,
                                     text);
}

}  // namespace

QM_COMPONENT(PopServerChange);
QM_POPUP(PopServerChange, "Popup_ServerChange", "popups/ServerChange", Panel::Safe);

void BasePopupManager::OpenServerChangePopup(CALLBACK callback) {
    OpenPopup(Provide<PopServerChange>()->GetObject(), std::move(callback));
}

void PopServerChange::Describe(Schema<PopServerChange>& s) {
    QM_FIELD(Text_mes);
    QM_FIELD(Text_btn);
    QM_METHOD(OnClick);
}

void PopServerChange::OnEnable() {
    Text_mes->SetText(InOtherLanguage("{Text_app_quit}"));
    Text_btn->SetText(InOtherLanguage("{ok}"));
}

void PopServerChange::OnClick() {
    // The button only repeats the notice as a toast; this handler neither closes the popup nor
    // ends the game.
    core::UIControlManager::Instance().ShowToast(InOtherLanguage("{Text_app_quit}"));
}

}  // namespace quillmere::popups
