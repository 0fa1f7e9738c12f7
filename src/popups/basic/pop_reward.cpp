/*
 * Announces a reward with a title, a sentence naming the item, an icon and a sound. The opener
 * that takes a RewardType turns it into its name and passes on to the one that takes a text, which
 * fills the popup and then opens it. The sound belongs to OnEnable, so it goes with the popup's
 * appearance and not with RewardSetting.
 */
#include "popups/basic/pop_reward.h"

#include "core/audio/audio_manager.h"
#include "core/scene/ui_control_manager.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "popups/base_popup_manager.h"
#include "ui/text/korean.h"
#include "ui/text/wording.h"

namespace quillmere::popups {

using namespace engine;

QM_COMPONENT(PopReward);
QM_POPUP(PopReward, "Popup_Reward", "popups/Reward", Panel::Safe);

Ref<core::UILayer> BasePopupManager::OpenRewardPopup(std::string_view title,
                                                     std::string_view itemName,
                                                     std::string_view iconType, CALLBACK callback,
                                                     std::any data) {
    const Ref<PopReward> reward = Provide<PopReward>();
    reward->RewardSetting(title, itemName, iconType);
    return OpenPopup(reward->GetObject(), std::move(callback), std::move(data));
}

Ref<core::UILayer> BasePopupManager::OpenRewardPopup(std::string_view title,
                                                     std::string_view itemName,
                                                     Enums::RewardType iconType, CALLBACK callback,
                                                     std::any data) {
    return OpenRewardPopup(title, itemName, EnumName(iconType), std::move(callback),
                           std::move(data));
}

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
    // The item's name goes in first, because the form of a Korean particle depends on the sound
    // that ends the word before it: eul follows a consonant, reul a vowel.
    Text_mes->SetText(ui::Korean::ReplaceJosa(ui::Phrase("{Text_mes_37}", itemName)));
    Image_icon->ShowPicture(core::UIControlManager::Instance().GetGiftReward(iconType, ""));
}

}  // namespace quillmere::popups
