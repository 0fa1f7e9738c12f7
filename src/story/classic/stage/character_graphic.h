#pragma once

#include <string_view>

#include "story/classic/stage/character_next_gen.h"

namespace quillmere::engine {
class CanvasGroup;
class SkeletonGraphic;
}  // namespace quillmere::engine

namespace quillmere::classic {

/// A skeleton figure on a canvas, placed by its anchors. The template is "stage/CharacterGraphic".
class CharacterGraphic final : public CharacterNextGen {
public:
    static void Describe(engine::Schema<CharacterGraphic>& s);

    engine::Color color() const override;
    void SetColor(engine::Color color) override;
    /// The opacity of the canvas group, apart from the tint.
    float alpha() const override;
    void SetAlpha(float alpha) override;
    std::shared_ptr<engine::Material> material() const override;
    void SetMaterial(std::shared_ptr<engine::Material> material) override;
    std::shared_ptr<engine::SkeletonData> skeletonDataAsset() const override;
    void SetSkeletonDataAsset(std::shared_ptr<engine::SkeletonData> data) override;
    bool useRepackMode() const override;
    void SetUseRepackMode(bool use) override;

    void SetSkins(const Names& skinNames) override;
    void SetSkinsAndRepack(Callback callbackOrNull, const Names& skinNames) override;
    void SetAttachments(const Names& attachmentNames) override;

    engine::Ref<engine::SkeletonGraphic> skeleton() const;
    void SetSkeleton(engine::Ref<engine::SkeletonGraphic> skeleton);
    /// Does nothing when the skeleton has no such animation.
    void SetAnimation(int track, std::string_view aniName, bool loop);
    void SetEmptyAnimation(int track, float mixDuration);

    // ---- Placement

    engine::Transform& rectTransform() const { return GetTransform(); }
    engine::Vec2 localScale() const { return GetTransform().LocalScale(); }
    void SetLocalScale(engine::Vec2 scale) { GetTransform().SetLocalScale(scale); }
    float localUniformScale() const { return localScale().x; }
    void SetLocalUniformScale(float scale) { SetLocalScale(engine::Vec2(scale)); }
    /// The point that both anchors are on.
    engine::Vec2 characterPosition() const { return GetTransform().AnchorMin(); }
    void SetCharacterPosition(engine::Vec2 anchor) { GetTransform().SetAnchors(anchor, anchor); }
    engine::Vec2 size() const;
    /// Higher is further in front.
    int drawOrder() const;
    void SetDrawOrder(int order);

    /// Character space has x = 0 in the middle of the parent.
    static engine::Vec2 AnchorToCharacter(engine::Vec2 anchorRatio) {
        return {anchorRatio.x - 0.5f, anchorRatio.y};
    }
    static engine::Vec2 CharacterToAnchor(engine::Vec2 characterPosition) {
        return {characterPosition.x + 0.5f, characterPosition.y};
    }

    // In world units, 100 canvas units each; (0, 0) with a warning when there is no such bone.
    engine::Vec2 headPositionOnSkeleton() const;
    engine::Vec2 spinePositionOnSkeleton() const;
    engine::Vec2 footPositionOnSkeleton() const;
    engine::Vec2 headPositionOnLocal() const;
    engine::Vec2 spinePositionOnLocal() const;
    engine::Vec2 footPositionOnLocal() const;

    // ---- Tweens. Each calls back once, when it has ended or has been killed.

    void Fade(float targetAlpha, float duration, Callback callbackOrNull = {}) override;
    void Fade(engine::Color targetColor, float duration, Callback callbackOrNull);
    engine::Task<> Fade(engine::Color targetColor, float duration);
    /// To a point of character space, or with `isRelative` by that much.
    void Move(engine::Vec2 position, float duration, bool isRelative, Callback callbackOrNull);
    engine::Task<> Move(engine::Vec2 position, float duration, bool isRelative);

    /// A free tag for whoever holds the figure.
    std::string state;

private:
    enum class BoneSpace { Skeleton, Local };

    void OnCreate() override;
    void FitToSkeleton();
    engine::Vec2 BonePosition(std::string_view boneName, BoneSpace space) const;

    engine::Ref<engine::CanvasGroup> mCanvasGroup;
};

}  // namespace quillmere::classic
