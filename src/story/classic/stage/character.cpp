// The figure's parts, blink and tint. Its composite is in character_composite.cpp.
#include "story/classic/stage/character.h"

#include "engine/base/format.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "session/delivery/asset_manager.h"
#include "story/classic/stage/create_character.h"
#include "story/classic/stage/screen_shot.h"
#include "story/tables/characters/character_table_manager.h"

namespace quillmere::classic {

using engine::Color;
using engine::Task;
using engine::Vec2;

namespace {

constexpr std::string_view kDefaultPartInfo = "-2,-2,-2,0,0,-2,-2,-2,-2,-2";
constexpr float kReferenceAspect = 9.0f / 16;
const Vec2 kTopCentre{0.5f, 1};

void Empty(engine::Image& image) {
    image.SetSprite(nullptr);
    image.SetColor(Color::White());
    image.GetTransform().SetSizeDelta(Vec2(0));
}

}  // namespace

QM_COMPONENT(Character);

void Character::Describe(engine::Schema<Character>& s) {
    QM_FIELD(mPartParent);
    QM_FIELD(mPart);
    QM_FIELD(mEyeOff);
    QM_FIELD(mScreenShotCharacter);
    QM_FIELD(mFinalImage);
    QM_FIELD(mRectTransform);
    QM_FIELD(mCanvasGroup);
    QM_FIELD(mScaleByResolution);
    QM_FIELD(mTransitDuration);
    QM_FIELD(mIsBottomBased);
}

void Character::OnCreate() {
    if (!mCanvasGroup) mCanvasGroup = GetComponent<engine::CanvasGroup>();
}

// The blink task does not run while the figure is hidden. mBlinks remembers that it should, and it
// starts again here with open eyes.
void Character::OnEnable() {
    if (mBlinks) StartBlink();
}

// The parts and the composite get the same size, anchors and scale, so that one can replace the
// other without a jump. The last call applies the current choice between them to the objects.
void Character::OnStart() {
    TakeCanvasSize();
    mScreenShotCharacter->GetTransform().SetAnchors(kTopCentre, kTopCentre);
    mFinalImage->GetTransform().SetAnchors(kTopCentre, kTopCentre);
    mPartParent->GetTransform().SetAnchors(kTopCentre, kTopCentre);
    ScaleByResolution();
    mScreenShotCharacter->SetEnabled(false);
    SetUseCombinedTexture(useCombinedTexture());
}

void Character::OnDestroy() {
    ReleaseResult();
}

// Passing no material brings back the default one. Clearing the character table marks the figure
// as empty, and FaceBlinks then refuses to start a blink.
void Character::Dispose() {
    SetMaterial(nullptr);
    StopBlink();
    for (const auto& part : mPart) Empty(*part);
    Empty(*mEyeOff);
    mScreenShotCharacter->SetColor(Color::White());
    ReleaseResult();
    mCurrentCharacterTable = nullptr;
    SetUseCombinedTexture(false);
    mId = kNoCharacter;
}

engine::Transform& Character::FigureRect() const {
    return mRectTransform ? mRectTransform->GetTransform() : GetTransform();
}

// Runs from both OnStart and SetCharacter, since a figure may be filled before it starts. A size
// other than zero on the final image means that the work is done, or that the template chose its
// own size, which is kept.
void Character::TakeCanvasSize() {
    if (mFinalImage->GetTransform().SizeDelta() != Vec2(0)) return;
    const Vec2 size = ScreenShot::Instance().mScreenShotSize;
    mScreenShotCharacter->GetTransform().SetSizeDelta(size);
    mFinalImage->GetTransform().SetSizeDelta(size);
    mPartParent->GetTransform().SetSizeDelta(size);
}

void Character::ScaleByResolution() {
    if (!mScaleByResolution) return;
    const Vec2 screen = engine::Screen::Size();
    // Half the shortfall from 9:16 is added to the scale. A 1080 by 2400 screen has an aspect of
    // 0.45, which gives (0.5625 - 0.45) * 0.5 + 1 = 1.05625. Screens of 9:16 or wider stay at 1.
    const float scale = std::max(1.0f, (kReferenceAspect - screen.x / screen.y) * 0.5f + 1);
    // An equal or larger scale is applied at once. A smaller one waits for a picture rendered for
    // it, and the old scale stays if that rendering fails.
    if (scale >= mRecentScaleByResolution) return ApplyResolutionScale(scale);

    GenerateTexture(mId, GetCurrentPartInfo(), drawRect(), mRecentOffsetPosition, scale,
                    [this, scale](bool success) {
                        if (success) ApplyResolutionScale(scale);
                    });
}

// All three rectangles must take the same scale, or the parts and the composite would no longer
// cover each other. An existing composite is then placed anew.
void Character::ApplyResolutionScale(float scale) {
    mRecentScaleByResolution = scale;
    mScreenShotCharacter->GetTransform().SetLocalScale(Vec2(scale));
    mFinalImage->GetTransform().SetLocalScale(Vec2(scale));
    mPartParent->GetTransform().SetLocalScale(Vec2(scale));
    if (mResultRenderTexture) PlaceComposite();
}

void Character::SetCharacter(int idx, std::string costumeSet, Vec2 offsetPos, float scale) {
    mId = idx;
    TakeCanvasSize();
    mCurrentCharacterTable = tables::CharacterTableManager::Instance().GetCharacterInfo(idx);
    // For an unknown character the parts are hidden, while the part list and offset of the
    // previous one are kept.
    if (!mCurrentCharacterTable) {
        for (const auto& part : mPart) part->SetActive(false);
        return;
    }

    if (costumeSet == tables::kNotSet) costumeSet = kDefaultPartInfo;
    mCurrentPartInfo = engine::Split(costumeSet, ',');
    mRecentOffsetPosition = offsetPos;
    // Converts from the parent's pivot to its left edge: a figure 1000 wide with a pivot of 0.5
    // shifts the parts by 500.
    const float rootShift = FigureRect().Size().x * mPartParent->GetTransform().Pivot().x;
    LayOutParts(mPart, *mCurrentCharacterTable, mCurrentPartInfo,
                {.origin = {rootShift, -offsetPos.y}, .scale = scale});
    // The new layout has wiped out the earlier shift. Zeroing the remembered distance first makes
    // MovePartsTo apply it in full; otherwise the step would come out as zero. The closed eyes
    // follow afterwards because they copy the face's final position.
    MovePartsTo(std::exchange(mRecentDistance, Vec2(0)));
    PlaceClosedEyes();
}

// The distance is measured from the laid-out position, not from the present one. Going from 40 to
// 60 moves the parts by 20, and repeating 60 moves nothing.
void Character::MovePartsTo(Vec2 distance) {
    const Vec2 step = distance - std::exchange(mRecentDistance, distance);
    for (const auto& child : mPartParent->Children()) {
        engine::Transform& rect = child->GetTransform();
        rect.SetAnchoredPosition(rect.AnchoredPosition() + step);
    }
}

void Character::PlaceClosedEyes() {
    const auto sprite = session::AssetManager::Instance().getObject<engine::Sprite>(
        engine::Format("c{0}_face_off", mId));
    // Characters without a closed-eyes sprite never blink, as FaceBlinks checks this flag. The
    // image stays disabled here until Blink turns it on.
    mAvailableEyeAni = sprite != nullptr;
    mEyeOff->SetEnabled(false);
    if (!sprite) return;

    const engine::Object& face = mPart.at(tables::kFace)->GetObject();
    mEyeOff->SetSprite(sprite);
    // The closed eyes fade in and out, and are clear beyond the eyes: a frame of the blink draws
    // only around them.
    mEyeOff->SetValuesShowOnPicture(true);
    mEyeOff->SetActive(true);
    mEyeOff->SetNativeSize();
    // Going last first keeps the eyes from disturbing the face's index. With the eyes at 2 and the
    // face at 5, the face drops to 4 and the eyes land at 5, directly above it. Without this step
    // they would be sent to 6, with another part in between.
    mEyeOff->GetObject().SetAsLastSibling();
    mEyeOff->GetObject().SetSiblingIndex(face.SiblingIndex() + 1);
    mEyeOff->GetTransform().SetAnchoredPosition(face.GetTransform().AnchoredPosition());
    mEyeOff->GetTransform().SetLocalScale(face.GetTransform().LocalScale());
}

std::string Character::GetCurrentPartInfo() const {
    return tables::CharacterTableManager::ConvertPartInfo(mCurrentPartInfo);
}

// Entries equal to kNoPart stay, so a part that is absent does not appear. A depth beyond the
// list, or at its last entry, is left alone too.
std::string Character::ConvertPartInfo(std::string_view partInfo, bool baseExpression) {
    auto parts = engine::Split(partInfo, ',');
    for (const std::size_t depth : {tables::kFace, tables::kAccessory2}) {
        if (baseExpression && depth + 1 < parts.size() && parts[depth] != tables::kNoPart) {
            parts[depth] = "0";
        }
    }
    return engine::Join(",", parts);
}

void Character::StartEyeAnimation(int, std::string partInfo) {
    StopBlink();
    // StopBlink only fades the eyelids out, so the image is also switched off at once; the old
    // lids must not linger over a new face.
    mEyeOff->SetEnabled(false);
    if (FaceBlinks(partInfo)) StartBlink();
}

bool Character::FaceBlinks(std::string_view partInfo) const {
    const auto parts = engine::Split(partInfo, ',');
    if (!mAvailableEyeAni || !mCurrentCharacterTable || parts.size() <= tables::kFace) return false;

    const std::string& entry = parts[tables::kFace];
    // An unset face counts as number 0, and text that is not a number becomes -1.
    const int index = entry == tables::kNotSet ? 0 : engine::TryParseInt(entry).value_or(-1);
    const tables::PartInfo* face = mCurrentCharacterTable->GetPartInfo(tables::kFace, index);
    // Artists mark a face with open eyes by the last character of its name.
    return face && face->fileName.ends_with('1');
}

// The flag is set even on a hidden figure, so that OnEnable can start the task later. The old
// tween and task end first, or two loops would fade the same eyelids.
void Character::StartBlink() {
    mBlinks = true;
    mEyelids.Kill();
    mEyeAniCo.Stop();
    if (IsActive()) mEyeAniCo = StartTask(Blink());
}

void Character::StopBlink() {
    if (!std::exchange(mBlinks, false)) return;
    mEyeAniCo.Stop();
    mEyelids.Kill();
    // The time shrinks with what is left to fade, which keeps the lids at their usual speed: at an
    // alpha of 0.4 they take 0.4 * 0.075 = 0.03 seconds.
    mEyelids = engine::TweenFade(mEyeOff, 0, mEyeOff->Alpha() * Eye_Close_Time);
}

// One round takes 1.85 + 0.075 + 0.075 = 2 seconds. Each fade runs beside the wait that follows
// it, and mEyelids holds it so that it can be killed midway. The loop has no end of its own and
// runs until mEyeAniCo is stopped.
Task<> Character::Blink() {
    mEyeOff->SetEnabled(true);
    mEyeOff->SetAlpha(0);
    while (true) {
        co_await engine::Seconds(Eye_Open_Time);
        mEyelids = engine::TweenFade(mEyeOff, 1, Eye_Close_Time);
        co_await engine::Seconds(Eye_Close_Time);
        mEyelids = engine::TweenFade(mEyeOff, 0, Eye_Close_Time);
        co_await engine::Seconds(Eye_Close_Time);
    }
}

Color Character::color() const {
    return mFinalImage ? mFinalImage->GetColor() : mScreenShotCharacter->GetColor();
}

void Character::SetColor(Color color) {
    for (const auto& part : mPart) part->SetColor(color);
    if (mScreenShotCharacter) mScreenShotCharacter->SetColor(color);
    if (mFinalImage) mFinalImage->SetColor(color);
}

std::shared_ptr<engine::Material> Character::material() const {
    return mFinalImage ? mFinalImage->GetMaterial() : mEyeOff->GetMaterial();
}

void Character::SetMaterial(std::shared_ptr<engine::Material> material) {
    // The default is cloned once, when first needed, so changes to this figure's material do not
    // reach the shared asset.
    if (!material && !mDefaultMaterial) {
        const auto shared = engine::Assets::Find<engine::Material>("Material/SoftMaskable/Default");
        if (shared) mDefaultMaterial = shared->Clone();
    }
    if (!material) material = mDefaultMaterial;
    for (const auto& part : mPart) part->SetMaterial(material);
    // The closed eyes take the material although SetColor leaves them untinted.
    // mScreenShotCharacter is passed over because it carries the blend material.
    mEyeOff->SetMaterial(material);
    if (mFinalImage) mFinalImage->SetMaterial(material);
}

void Character::Fade(float targetAlpha, float duration, Callback callbackOrNull) {
    FadeGroup(mCanvasGroup, targetAlpha, duration, std::move(callbackOrNull));
}

void Character::Zoom(float targetScale, float duration, engine::Ease ease, OnDone callbackOrNull) {
    // At the target already, the callback runs before Zoom returns, so callers must be ready for
    // it at once. Only the x scale is compared, as the figure is scaled evenly.
    if (engine::Approximately(FigureRect().LocalScale().x, targetScale)) {
        if (callbackOrNull) callbackOrNull(true);
        return;
    }
    engine::TweenScale(FigureRect(), targetScale, duration)
        .SetEase(ease)
        .OnComplete(Guard([this, targetScale, callbackOrNull] {
            // Sets the exact target before reporting, so that the next Zoom to the same scale is
            // recognised as done.
            FigureRect().SetLocalScale(Vec2(targetScale));
            if (callbackOrNull) callbackOrNull(true);
        }));
}

}  // namespace quillmere::classic
