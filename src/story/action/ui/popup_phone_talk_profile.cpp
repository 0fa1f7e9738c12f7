/*
 * Fills the messenger profile card with a name, a description and two pictures, which the asset
 * manager looks up by the file names in the profile record.
 */
#include "story/action/ui/popup_phone_talk_profile.h"

#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/delivery/asset_manager.h"
#include "story/action/data_game.h"

namespace quillmere::action {

QM_COMPONENT(PopupPhoneTalkProfile);

void PopupPhoneTalkProfile::Describe(engine::Schema<PopupPhoneTalkProfile>& s) {
    QM_FIELD(mNameText);
    QM_FIELD(mDescText);
    QM_FIELD(mPhoneProfile);
    QM_FIELD(mPhoneProfileBg);
}

void PopupPhoneTalkProfile::SetProfile(const Data_PhoneProfile& data_profile,
                                       const std::string& name) {
    auto& assets = session::AssetManager::Instance();
    // The name is the caller's own; the description and both file names come from the profile
    // record.
    mNameText->SetText(name);
    mDescText->SetText(data_profile.desc);
    mPhoneProfile->SetSprite(assets.getSprite(data_profile.profileFileName));
    mPhoneProfileBg->SetSprite(assets.getSprite(data_profile.profileBgFileName));
}

}  // namespace quillmere::action
