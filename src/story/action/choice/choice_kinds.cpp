/*
 * Gives Choice_Base its looks for the choice column, phone alarms and the messenger's unlock
 * button. The text box funnels its three price states through Dress() and handles the lock on its
 * own, while the other two have no looks to change.
 */
#include "story/action/choice/choice_kinds.h"

#include "engine/anim/animator.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/delivery/asset_manager.h"

namespace quillmere::action {

QM_COMPONENT(Choice_TextBoxType);

void Choice_TextBoxType::Describe(engine::Schema<Choice_TextBoxType>& s) {
    s.Base<Choice_Base>();
    QM_FIELD(mAnim);
    QM_FIELD(mTextBox);
    QM_FIELD(mLockImg);
    QM_FIELD(mText);
    QM_FIELD(mLockText);
    QM_FIELD(mGemParticle);
    QM_FIELD(mSelectParticle);
}

// A choice already bought also arrives with costsGems true, so it keeps the gem box and effect.
void Choice_TextBoxType::Dress(const std::string& script, bool costsGems) {
    mTextBox->SetSprite(session::AssetManager::Instance().getSprite(costsGems ? "btn_choice_A_gem"
                                                                              : "btn_choice_A"));
    mText->SetText(script);
    mGemParticle->SetActive(costsGems);
    if (costsGems) RebindParticle(mGemParticle);
}

void Choice_TextBoxType::SetLockState(const std::string& comment) {
    Choice_Base::SetLockState(comment);
    mLockImg->SetActive(true);
    mLockText->SetText(comment);
    // Blocks presses for the whole canvas group; SetUnLockState() must turn them on again when the
    // button is reused.
    mCanvasGroup->SetBlocksRaycasts(false);
}

void Choice_TextBoxType::SetUnLockState() {
    Choice_Base::SetUnLockState();
    mLockImg->SetActive(false);
    mCanvasGroup->SetBlocksRaycasts(true);
    RebindParticle(mSelectParticle);
}

bool Choice_TextBoxType::IsComingIn() const {
    // A disabled animator counts as not coming in; StartAnimation() is what enables it.
    return mAnim->IsEnabled() && mAnim->IsPlaying();
}

void Choice_TextBoxType::StartAnimation() {
    mAnim->SetEnabled(true);
}

QM_COMPONENT(Choice_Alarm);

void Choice_Alarm::Describe(engine::Schema<Choice_Alarm>& s) {
    s.Base<Choice_Base>();
}

QM_COMPONENT(Choice_PhoneUnlockType);

void Choice_PhoneUnlockType::Describe(engine::Schema<Choice_PhoneUnlockType>& s) {
    s.Base<Choice_Alarm>();
}

void Choice_PhoneUnlockType::BoxOut() {
    Choice_Base::BoxOut();
    // Without this a press would stay set after the box is left.
    mIsSelected = false;
}

}  // namespace quillmere::action
