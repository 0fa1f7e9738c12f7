/*
 * Drives a skeleton figure through the skeleton component on it or below it: colour, material,
 * bones, animations and an alpha fade. OnCreate looks the component up once, and SetSkeleton
 * replaces it and maps the attachments again. New skeleton data takes the same path. Colour and
 * material go straight to the component, so they need a figure that has one.
 */
#include "story/action/characters/character_game.h"

#include "core/debug.h"
#include "engine/anim/skeleton/skeleton_holder.h"
#include "engine/base/format.h"
#include "engine/scene/world.h"
#include "story/action/game_utility.h"

namespace quillmere::action {

using engine::Format;
using engine::SkeletonAnimation;
using engine::Vec2;

void Character_Game::OnCreate() {
    mSkeleton = skeleton();
}

// Until a skeleton is stored, each call searches the children, inactive ones included, so this
// also works before OnCreate has run.
engine::Ref<SkeletonAnimation> Character_Game::skeleton() const {
    if (!mSkeleton) return GetComponentInChildren<SkeletonAnimation>(engine::Inactive::Include);
    return dynamic_cast<SkeletonAnimation*>(mSkeleton.Get());
}

void Character_Game::SetSkeleton(engine::Ref<SkeletonAnimation> skeleton) {
    if (!skeleton) return Debug::LogError(Format("{0} : a skeleton is needed", Name()));
    mSkeleton = skeleton;
    mapAttachmentInfo();
}

engine::Color Character_Game::color() const {
    return skeleton()->GetColor();
}

void Character_Game::SetColor(engine::Color color) {
    skeleton()->SetColor(color);
}

std::shared_ptr<engine::Material> Character_Game::material() const {
    return skeleton()->GetMaterial();
}

void Character_Game::SetMaterial(std::shared_ptr<engine::Material> material) {
    skeleton()->SetMaterial(std::move(material));
}

void Character_Game::Fade(float, float, Callback) {
    throw std::logic_error("Character_Game::Fade is not implemented; use AlphaFade.");
}

std::shared_ptr<engine::SkeletonData> Character_Game::skeletonDataAsset() const {
    const auto holder = skeleton();
    return holder ? holder->GetData() : nullptr;
}

void Character_Game::SetSkeletonDataAsset(std::shared_ptr<engine::SkeletonData> data) {
    const auto holder = skeleton();
    if (!holder) return;
    mUseRepackMode = true;
    holder->SetData(std::move(data));
    // Setting the same holder again looks redundant, but it runs mapAttachmentInfo for the data
    // just put in.
    SetSkeleton(holder);
}

Vec2 Character_Game::getBonePosition(std::string_view boneName) const {
    if (!GetSkeleton()) {
        Debug::LogWarning("Character_Game : getBonePosition - 스켈레톤이 없습니다.");
        return Vec2(0);
    }
    if (const auto position = skeleton()->BonePosition(boneName)) return *position;
    Debug::LogWarning(Format("Character_Game : getBonePosition - 없는 본입니다. ({0})", boneName));
    return skeleton()->GetTransform().LocalPosition();
}

void Character_Game::SetAnimation(int track, std::string_view aniName, bool loop) {
    engine::Skeleton* figure = GetSkeleton();
    // The change is logged only when the skeleton accepted the animation.
    if (!figure || !figure->SetAnimation(track, aniName, loop)) return;
    GameUtility::DebugMsg(Format("애니메이션 변경 => {0} ({1})", aniName, track));
}

void Character_Game::SetEmptyAnimation(int track, float mixDuration) {
    if (engine::Skeleton* figure = GetSkeleton()) figure->SetEmptyAnimation(track, mixDuration);
    GameUtility::DebugMsg(Format("애니메이션 종료 => ({0})", track));
}

// The fade is linear in elapsed time: from 1 to 0 over 2 seconds, the alpha is 0.75 after half a
// second. The clamp keeps a long last frame from overshooting.
engine::Task<> Character_Game::AlphaFade(float target, float duration, Callback callbackOrNull) {
    const float start = alpha();
    if (start == target) co_return;

    for (float elapsed = 0; elapsed < duration;) {
        elapsed += engine::GetTime().delta;
        SetAlpha(engine::Lerp(start, target, engine::Clamp01(elapsed / duration)));
        co_await engine::EndOfFrame();
    }
    // With a duration of zero the loop never runs, so this line sets the alpha, and the callback
    // still follows, all without waiting for a frame.
    SetAlpha(target);
    if (callbackOrNull) callbackOrNull();
}

}  // namespace quillmere::action
