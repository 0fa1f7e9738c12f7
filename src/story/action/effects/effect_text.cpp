#include "story/action/effects/effect_text.h"

#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/base/numbers.h"
#include "engine/scene/schema.h"
#include "session/delivery/asset_manager.h"
#include "story/action/game_utility.h"
#include "story/action/stage/camera_game.h"

namespace quillmere::action {

QM_COMPONENT(Effect_TextObj);
QM_COMPONENT(Effect_Text);

void Effect_TextObj::Describe(engine::Schema<Effect_TextObj>& s) {
    QM_FIELD(mAnim);
}

engine::Task<> Effect_Text::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    const auto art = currentScript.FindParamType("SA_18");
    if (!art) co_return;

    const auto fields = GameUtility::Split(art->param, SplitType::Comma);
    const engine::Vec2 position(engine::ParseInt(fields.at(1)), engine::ParseInt(fields.at(2)));
    if (!Show(fields[0], position)) co_return;

    if (const auto work = SpaceCameraWork::Parse(GameUtility::ValueOf(currentScript, "SA_21"))) {
        co_await Camera_Game::Instance().SpaceCameraWorking(*work);
    }
}

bool Effect_Text::Show(const std::string& name, engine::Vec2 position) {
    if (!mTextObjDic.contains(name)) {
        const auto original = session::AssetManager::Instance().getTemplate(name);
        const auto art = original ? original->GetComponent<Effect_TextObj>() : nullptr;
        if (!art) return false;
        mTextObjDic[name] = engine::Clone(art, &GetObject());
        core::UGUIUtil::RefreshShader(mTextObjDic[name]->GetObject(), true);
    } else if (mTextObjDic[name]->IsActiveSelf()) {
        return true;
    }
    mTextObjDic[name]->GetTransform().SetAnchoredPosition(position);
    mTextObjDic[name]->SetActive(true);
    return true;
}

engine::Task<> Effect_Text::EndAction(Script) {
    // A hidden machine takes no trigger and reads as finished.
    for (const auto& [name, art] : mTextObjDic) art->mAnim->SetTrigger("End");
    for (const auto& [name, art] : mTextObjDic) {
        if (art->mAnim->IsPlaying()) co_await art->mAnim->Finished();
        art->SetActive(false);
    }
}

}  // namespace quillmere::action
