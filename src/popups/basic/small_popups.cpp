/*
 * Sets the contents of the reward, reset-or-return, choice hint and server change popups. The
 * first three are filled by a setter that has to be called with the current values, while the
 * server change notice words itself whenever it is enabled. None of this code opens a popup or
 * hears its answer.
 */
#include "popups/basic/small_popups.h"

#include "core/audio/audio_manager.h"
#include "core/scene/ui_control_manager.h"
#include "engine/base/format.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "ui/text/korean.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::popups {

using namespace engine;
using ui::TextTranslator;

namespace {

// Korean leads to English and everything else to Korean, so a player using some third language
// also gets Korean.
std::string InOtherLanguage(std::string_view text) {
    const bool isKorean = TextTranslator::CurrentLanguage() == SystemLanguage::Korean;
    return TextTranslator::Translate(isKorean ? SystemLanguage::English : SystemLanguage::Korean,
                                     text);
}

}  // namespace

QM_COMPONENT(PopReward);
QM_COMPONENT(PopResetReturn);
QM_COMPONENT(PopChoiceHint);
QM_COMPONENT(PopServerChange);

void PopReward::Describe(Schema<PopReward>& s) {
    QM_FIELD(Image_icon);
    QM_FIELD(Text_title);
    QM_FIELD(Text_mes);
}

void PopReward::OnEnable() {
    core::AudioManager::LocalAudioPlay(Enums::LocalSoundType::gotgem);
}

void PopReward::RewardSetting(std::string_view title, std::string_view itemName,
                              std::string_view iconType) {
    Text_title->SetText(title);
    // Particles are settled on the finished phrase, since their form depends on how the inserted
    // name ends.
    Text_mes->SetText(ui::Korean::ReplaceJosa(ui::Phrase("{Text_mes_37}", itemName)));
    Image_icon->SetSprite(core::UIControlManager::Instance().GetGiftReward(iconType, ""));
}

void PopResetReturn::Describe(Schema<PopResetReturn>& s) {
    QM_FIELD(Text_title);
    QM_FIELD(Text_mes);
    QM_FIELD(Text_btnNo);
    QM_FIELD(Text_btnYes);
}

void PopResetReturn::PopSetting(Enums::ReturnType type) {
    // Only RESET is tested, so a new ReturnType would take the texts for going back.
    const bool isReset = type == Enums::ReturnType::RESET;
    Text_title->SetText(EnumName(type));
    Text_mes->SetLocalizedText(isReset ? "{Text_mes_34}" : "{Text_mes_32}");
    Text_btnNo->SetLocalizedText(isReset ? "{Text_mes_35}" : "{Text_mes_21}");
    Text_btnYes->SetLocalizedText(isReset ? "{Text_mes_36}" : "{Text_mes_33}");
}

void PopChoiceHint::Describe(Schema<PopChoiceHint>& s) {
    QM_FIELD(mBtnProduct);
}

void PopServerChange::Describe(Schema<PopServerChange>& s) {
    QM_FIELD(Text_mes);
    QM_FIELD(Text_btn);
    QM_METHOD(OnClick);
}

void PopServerChange::OnEnable() {
    // Worked out on enabling, so the language must not have been switched yet, or the notice would
    // come out in the old one.
    Text_mes->SetText(InOtherLanguage("{Text_app_quit}"));
    Text_btn->SetText(InOtherLanguage("{ok}"));
}

void PopServerChange::OnClick() {
    core::UIControlManager::Instance().ShowToast(InOtherLanguage("{Text_app_quit}"));
}

}  // namespace quillmere::popups
