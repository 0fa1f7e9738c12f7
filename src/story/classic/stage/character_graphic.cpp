/*
 * Drives a skeleton figure on a canvas: its look, its bone positions and its tweens. Access goes
 * through the graphic or its skeleton, and getters fall back to neutral values when there is none.
 * The tint belongs to the graphic, the opacity to the canvas group. Skins and attachments are
 * composed by the base class, after which the rect is fitted to the new bounds. Colour fades and
 * moves set their exact target on completion and call back from the kill step, on which the
 * awaitable forms build.
 */
#include "story/classic/stage/character_graphic.h"

#include "core/debug.h"
#include "engine/anim/skeleton/skeleton_holder.h"
#include "engine/anim/tween.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/schema.h"

namespace quillmere::classic {

using engine::Color;
using engine::Ref;
using engine::SkeletonGraphic;
using engine::Task;
using engine::Vec2;

namespace {

constexpr std::string_view kHeadBone = "point_top";
constexpr std::string_view kSpineBone = "point_middle";
constexpr std::string_view kFootBone = "point_bottom";

}  // namespace

QM_COMPONENT(CharacterGraphic);

void CharacterGraphic::Describe(engine::Schema<CharacterGraphic>& s) {
    QM_FIELD(mCanvasGroup);
}

void CharacterGraphic::OnCreate() {
    // Cached first, because the attachment map is read through this skeleton.
    mSkeleton = skeleton();
    mapAttachmentInfo();
}

Ref<SkeletonGraphic> CharacterGraphic::skeleton() const {
    if (!mSkeleton) return GetComponentInChildren<SkeletonGraphic>(engine::Inactive::Include);
    return dynamic_cast<SkeletonGraphic*>(mSkeleton.Get());
}

void CharacterGraphic::SetSkeleton(Ref<SkeletonGraphic> skeleton) {
    if (!skeleton)
        return Debug::LogError("CharacterGraphic : the skeleton is not a SkeletonGraphic");
    mSkeleton = skeleton;
    mapAttachmentInfo();
}

std::shared_ptr<engine::SkeletonData> CharacterGraphic::skeletonDataAsset() const {
    const auto graphic = skeleton();
    return graphic ? graphic->GetData() : nullptr;
}

void CharacterGraphic::SetSkeletonDataAsset(std::shared_ptr<engine::SkeletonData> data) {
    const auto graphic = skeleton();
    // Setting the same data again returns early, which spares the figure a reload and keeps its
    // attachment map.
    if (!graphic || graphic->GetData() == data) return;
    graphic->SetRaycastTarget(false);
    graphic->SetData(std::move(data));
    // Mapped attachments belong to the data, so new data needs a new map.
    mapAttachmentInfo();
}

Color CharacterGraphic::color() const {
    const auto graphic = skeleton();
    return graphic ? graphic->GetColor() : Color::Clear();
}

void CharacterGraphic::SetColor(Color color) {
    if (const auto graphic = skeleton()) graphic->SetColor(color);
}

float CharacterGraphic::alpha() const {
    return mCanvasGroup ? mCanvasGroup->Alpha() : 1;
}

void CharacterGraphic::SetAlpha(float alpha) {
    if (mCanvasGroup) mCanvasGroup->SetAlpha(alpha);
}

std::shared_ptr<engine::Material> CharacterGraphic::material() const {
    const auto graphic = skeleton();
    return graphic ? graphic->GetMaterial() : nullptr;
}

void CharacterGraphic::SetMaterial(std::shared_ptr<engine::Material> material) {
    if (const auto graphic = skeleton()) graphic->SetMaterial(std::move(material));
}

// False without a graphic, in which case ComposeDresses takes the path without repacking.
bool CharacterGraphic::useRepackMode() const {
    const auto graphic = skeleton();
    return graphic && graphic->WantsOneTexture();
}

void CharacterGraphic::SetUseRepackMode(bool use) {
    if (const auto graphic = skeleton()) graphic->SetWantsOneTexture(use);
}

void CharacterGraphic::SetSkins(const Names& skinNames) {
    CharacterNextGen::SetSkins(skinNames);
    FitToSkeleton();
}

// The base class gets an empty callback, so that the caller's runs after the rect has been fitted
// and sees the final size.
void CharacterGraphic::SetSkinsAndRepack(Callback callbackOrNull, const Names& skinNames) {
    CharacterNextGen::SetSkinsAndRepack({}, skinNames);
    FitToSkeleton();
    if (callbackOrNull) callbackOrNull();
}

void CharacterGraphic::SetAttachments(const Names& attachmentNames) {
    CharacterNextGen::SetAttachments(attachmentNames);
    FitToSkeleton();
}

void CharacterGraphic::FitToSkeleton() {
    if (GetSkeleton()) skeleton()->FitRectToBounds();
}

void CharacterGraphic::SetAnimation(int track, std::string_view aniName, bool loop) {
    if (engine::Skeleton* figure = GetSkeleton()) figure->SetAnimation(track, aniName, loop);
}

void CharacterGraphic::SetEmptyAnimation(int track, float mixDuration) {
    if (engine::Skeleton* figure = GetSkeleton()) figure->SetEmptyAnimation(track, mixDuration);
}

Vec2 CharacterGraphic::size() const {
    const auto graphic = skeleton();
    return graphic ? graphic->GetTransform().Size() : Vec2(0);
}

// Undoes the sign from SetDrawOrder: order 3 is stored as depth -3 and read back as 3. Rounding
// absorbs any float error in the depth.
int CharacterGraphic::drawOrder() const {
    return engine::RoundToInt(-GetTransform().Depth());
}

void CharacterGraphic::SetDrawOrder(int order) {
    GetTransform().SetDepth(static_cast<float>(-order));
    // On a canvas later siblings are painted over earlier ones, so the index has to follow the
    // order.
    GetObject().SetSiblingIndex(order);
}

Vec2 CharacterGraphic::headPositionOnSkeleton() const {
    return BonePosition(kHeadBone, BoneSpace::Skeleton);
}

Vec2 CharacterGraphic::spinePositionOnSkeleton() const {
    return BonePosition(kSpineBone, BoneSpace::Skeleton);
}

Vec2 CharacterGraphic::footPositionOnSkeleton() const {
    return BonePosition(kFootBone, BoneSpace::Skeleton);
}

Vec2 CharacterGraphic::headPositionOnLocal() const {
    return BonePosition(kHeadBone, BoneSpace::Local);
}

Vec2 CharacterGraphic::spinePositionOnLocal() const {
    return BonePosition(kSpineBone, BoneSpace::Local);
}

Vec2 CharacterGraphic::footPositionOnLocal() const {
    return BonePosition(kFootBone, BoneSpace::Local);
}

// Looks the bone up in the space asked for and multiplies by the data's scale: a bone at (0, 1200)
// with scale 0.01 gives (0, 12). A missing skeleton or bone gives (0, 0), which the caller cannot
// tell from a bone at the origin.
Vec2 CharacterGraphic::BonePosition(std::string_view boneName, BoneSpace space) const {
    const engine::Skeleton* figure = GetSkeleton();
    if (!figure) {
        Debug::LogWarning("CharacterGraphic : BonePosition - 스켈레톤이 없습니다.");
        return Vec2(0);
    }
    const bool local = space == BoneSpace::Local;
    const auto found = local ? figure->LocalBonePosition(boneName) : figure->BonePosition(boneName);
    if (!found) {
        Debug::LogWarning(
            engine::Format("CharacterGraphic : BonePosition - 없는 본입니다. ({0})", boneName));
        return Vec2(0);
    }

    const Vec2 position = *found * figure->Data().scale;
    Debug::Log(engine::Format(local ? "{0} : {1} - boneName({2}) local({3})"
                                    : "{0} : {1} - boneName({2}) skeletonSpace({3})",
                              "CharacterGraphic", "BonePosition", boneName,
                              engine::Format("{0}, {1}", position.x, position.y)));
    return position;
}

void CharacterGraphic::Fade(float targetAlpha, float duration, Callback callbackOrNull) {
    // A figure without a group has no opacity of its own to fade, and so never finishes one.
    if (!mCanvasGroup) return;
    FadeGroup(mCanvasGroup, targetAlpha, duration, std::move(callbackOrNull));
}

void CharacterGraphic::Fade(Color targetColor, float duration, Callback callbackOrNull) {
    const auto graphic = skeleton();
    if (!graphic) {
        // Called even without a graphic, or the awaitable form would wait for ever.
        if (callbackOrNull) callbackOrNull();
        return;
    }
    engine::TweenColor(Ref<engine::Graphic>(graphic), targetColor, duration)
        .OnComplete([graphic, targetColor] { graphic->SetColor(targetColor); })
        .OnKill(std::move(callbackOrNull));
}

// This also ends when the tween is killed, since the future is set by the same callback.
Task<> CharacterGraphic::Fade(Color targetColor, float duration) {
    const engine::Future<bool> ended;
    Fade(targetColor, duration, [ended] { ended.Set(true); });
    co_await ended;
}

void CharacterGraphic::Move(Vec2 position, float duration, bool isRelative,
                            Callback callbackOrNull) {
    // An absolute point is converted from character space to an anchor, so (0.2, 0) becomes (0.7,
    // 0). An offset is the same in both spaces and is added as it is: 0.1 from an anchor at 0.7
    // gives 0.8.
    const Vec2 target = isRelative ? characterPosition() + position : CharacterToAnchor(position);
    engine::Sequence(GetObject())
        .Append(engine::TweenAnchorMin(*this, target, duration))
        .Join(engine::TweenAnchorMax(*this, target, duration))
        .OnComplete(Guard([this, target] { SetCharacterPosition(target); }))
        .OnKill(std::move(callbackOrNull));
}

Task<> CharacterGraphic::Move(Vec2 position, float duration, bool isRelative) {
    const engine::Future<bool> ended;
    Move(position, duration, isRelative, [ended] { ended.Set(true); });
    co_await ended;
}

}  // namespace quillmere::classic
