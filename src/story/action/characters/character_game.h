#pragma once

#include <string_view>

#include "story/classic/stage/character_next_gen.h"

namespace quillmere::engine {
class SkeletonAnimation;
}

namespace quillmere::action {

/// A skeleton figure in the world, as the stage shows it.
class Character_Game final : public classic::CharacterNextGen {
public:
    engine::Color color() const override;
    void SetColor(engine::Color color) override;
    std::shared_ptr<engine::Material> material() const override;
    void SetMaterial(std::shared_ptr<engine::Material> material) override;
    /// Throws: use `AlphaFade`.
    void Fade(float targetAlpha, float duration, Callback callbackOrNull = {}) override;
    std::shared_ptr<engine::SkeletonData> skeletonDataAsset() const override;
    void SetSkeletonDataAsset(std::shared_ptr<engine::SkeletonData> data) override;
    bool useRepackMode() const override { return mUseRepackMode; }
    void SetUseRepackMode(bool use) override { mUseRepackMode = use; }

    /// It is also the figure's renderer.
    engine::Ref<engine::SkeletonAnimation> skeleton() const;
    void SetSkeleton(engine::Ref<engine::SkeletonAnimation> skeleton);

    // In the skeleton's space, in world units.
    engine::Vec2 HeadPosition() const { return getBonePosition("point_top"); }
    engine::Vec2 SpinePosition() const { return getBonePosition("point_middle"); }
    engine::Vec2 FootPosition() const { return getBonePosition("point_bottom"); }
    /// Warns, and gives the skeleton's own position, when there is no such bone.
    engine::Vec2 getBonePosition(std::string_view boneName) const;

    /// Does nothing when the skeleton has no such animation.
    void SetAnimation(int track, std::string_view aniName, bool loop);
    void SetEmptyAnimation(int track, float mixDuration);
    /// Ends at once, without the callback, when the figure already has that alpha.
    engine::Task<> AlphaFade(float target, float duration, Callback callbackOrNull = {});

    int mCurrentCharactIdx = kNoCharacter;

private:
    void OnCreate() override;

    bool mUseRepackMode = false;
};

}  // namespace quillmere::action
