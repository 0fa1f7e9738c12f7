/*
 * Shows one character at a time, chosen by tabs built from the story's profile table. A tab's
 * callback calls SetObject, which records the selection, fills the texts and photo and points the
 * rename button at that character, and then CharacterTapColor, which marks the tab. Refresh looks
 * the profile up again by number, and it also runs when the page is enabled or its layer returns,
 * so a changed name appears without a new selection.
 */
#include "story/classic/popups/popup_profile.h"

#include "core/scene/bc_layer.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/delivery/asset_manager.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/popups/character_tap_btn.h"
#include "story/classic/scene_story.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/managers/story_profile_table_manager.h"
#include "ui/text/text_translator.h"

namespace quillmere::classic {

using namespace engine;
using tables::CharacterProfileTable;
using tables::StoryProfileTableManager;

QM_COMPONENT(PopupProfile);

void PopupProfile::Describe(Schema<PopupProfile>& s) {
    QM_FIELD(mContent);
    QM_FIELD(mPhoto);
    QM_FIELD(mNameText);
    QM_FIELD(mDescText);
    QM_FIELD(mChangeNameBtn);
    QM_FIELD(mLayer);
}

// Has no guard of its own: another call would add a second set of tabs. PopupTitleInfo::Initialize
// calls it behind its own once-only flag.
void PopupProfile::Initialize() {
    const auto& profiles = StoryProfileTableManager::Instance().Profiles();
    if (profiles.empty()) return;
    for (const auto& profile : profiles) {
        const auto tab = CharacterTapBtn::Create(mContent);
        tab->SetObject(profile->idx, Guard([this, profile] {
                           SetObject(profile);
                           CharacterTapColor(profile->idx);
                       }));
        mCharacterTapBtns.push_back(tab);
    }
    mCharacterTapBtns.front()->Run();
    if (mLayer) mLayer->onReturn = Guard([this] { RefreshSelected(); });
}

void PopupProfile::SetObject(const std::shared_ptr<CharacterProfileTable>& profileTable) {
    // An empty optional equals no number, so the first selection passes even for character 0.
    // Choosing the shown character again does nothing; new texts for it come through
    // RefreshSelected.
    if (!profileTable || profileTable->idx == mCurrentSelectIdx) return;
    mCurrentSelectIdx = profileTable->idx;
    Refresh(profileTable->idx);

    const auto photo =
        session::AssetManager::Instance().getSprite(Format("c{0}_profile", profileTable->idx));
    mPhoto->ShowPicture(photo, engine::NoPicture::None);

    // Each selection adds a listener, so the old one must go first, or one press would also open
    // the rename popup for characters viewed earlier.
    mChangeNameBtn->onClick.RemoveAllListeners();
    mChangeNameBtn->onClick.Add(*this, [this, profileTable] { Rename(*profileTable); });
}

void PopupProfile::CharacterTapColor(int idx) {
    for (const auto& tab : mCharacterTapBtns) tab->SetSelectImg(tab->mCurrentIdx == idx);
}

void PopupProfile::Refresh(int idx) {
    const auto profile = StoryProfileTableManager::Instance().GetProfile(idx);
    if (!profile) return;
    const std::string name = Scene_Story::ReplaceString(profile->name);
    // A placeholder that is still there after ReplaceString means the name hasn't been chosen yet.
    // The "not set" text is then shown and the rename button hidden. A name that is set, but whose
    // nameType is 0, is shown without the button.
    const bool isNameSet = !Contains(name, "@SUR") && !Contains(name, "@NAME");
    mNameText->SetText(isNameSet ? name : ui::TextTranslator::Translate("{story_name_not_set}"));
    mDescText->SetText(Scene_Story::ReplaceString(profile->explanation));
    mChangeNameBtn->SetActive(isNameSet && profile->nameType != 0);
}

void PopupProfile::RefreshSelected() {
    // The page can be enabled before Initialize has selected anything; there is nothing to refresh
    // then.
    if (mCurrentSelectIdx) Refresh(*mCurrentSelectIdx);
}

void PopupProfile::Rename(const CharacterProfileTable& profile) {
    Scene_Story::mStoryPopupManager->OpenPopupChangeName(
        tables::CharacterTableManager::Instance().GetCharacterServerTable(profile.idx),
        Enums::eStoryCharacterNameType{profile.nameType});
}

}  // namespace quillmere::classic
