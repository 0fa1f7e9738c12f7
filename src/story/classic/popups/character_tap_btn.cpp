/*
 * Builds a character tab from its prefab and binds it to one character: SetObject gives it the
 * index, the click action and the portrait. Its holder marks the selection through SetSelectImg,
 * as a click does not do so by itself.
 */
#include "story/classic/popups/character_tap_btn.h"

#include "engine/base/format.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "session/delivery/asset_manager.h"

namespace quillmere::classic {

using namespace engine;

QM_COMPONENT(CharacterTapBtn);

void CharacterTapBtn::Describe(Schema<CharacterTapBtn>& s) {
    QM_FIELD(mBtn);
    QM_FIELD(mCharacterImg);
    QM_FIELD(mTapBgImg);
    QM_FIELD(mSelectImg);
}

Ref<CharacterTapBtn> CharacterTapBtn::Create(Ref<Object> row) {
    return Instantiate("Prefabs/StoryUI/StoryUI_CharacterTapBtn", std::move(row))
        ->GetComponent<CharacterTapBtn>();
}

void CharacterTapBtn::SetObject(int idx, std::function<void()> action) {
    mCurrentIdx = idx;
    GetObject().SetName(Format("Character_{0}", idx));
    // Without this, a tab bound a second time would run the old action along with the new one.
    mBtn->onClick.RemoveAllListeners();
    mBtn->onClick.Add(*this, std::move(action));

    // For idx 7 the object is named Character_7 and the portrait is c7_tap1.
    const auto portrait = session::AssetManager::Instance().getSprite(Format("c{0}_tap1", idx));
    mCharacterImg->ShowPicture(portrait, engine::NoPicture::None);
}

void CharacterTapBtn::Run() {
    // Goes through the click event, so a selection made by code runs the same action as a tap.
    mBtn->onClick.Invoke();
}

void CharacterTapBtn::SetSelectImg(bool useImg) {
    mSelectImg->SetActive(useImg);
}

}  // namespace quillmere::classic
