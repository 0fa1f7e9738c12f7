// Changing the stage's background. What the panel does as a command is in
// background_panel_command.cpp.
#include "story/classic/stage/background_panel.h"

#include "core/debug.h"
#include "core/scene/time_scale_manager.h"
#include "engine/anim/animation.h"
#include "engine/base/format.h"
#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/shader.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "story/classic/scene_story.h"
#include "story/classic/stage/background.h"
#include "story/classic/stage/fader_mask_properties.h"
#include "story/tables/managers/bg_manager.h"

namespace quillmere::classic {

using engine::Rect;
using engine::Ref;
using engine::Task;
using engine::Vec2;
using Enums::eStoryObjectType;
using tables::BackgroundPostion;

namespace {

// The part of a picture's width that counts as visible when GetMovePos works out how far it can
// shift.
constexpr float kViewWidth = 720;
constexpr std::string_view kInversed = "_inversed";

/// The digits of the cell's second field.
int MaskNumber(std::string_view bgIdx) {
    // Non-digits are dropped and the rest is joined: "forest,mask_07" gives 7. A cell without a
    // second field, or with no digits in it, gives 0.
    const auto fields = engine::Split(bgIdx, ',');
    std::string digits = fields.size() > 1 ? fields[1] : "";
    std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
    return engine::TryParseInt(digits).value_or(0);
}

/// The images of `background` as they would show through `window`, in one texture.
std::shared_ptr<engine::RenderTarget> Snapshot(const Background& background,
                                               const engine::Transform& window,
                                               const std::string& shownName,
                                               const std::shared_ptr<engine::Material>& plain) {
    // The texture is sized in the window's local units, not in screen pixels.
    const Rect view = window.GetRect();
    auto target = engine::RenderTarget::Create(engine::RoundToInt(view.width),
                                               engine::RoundToInt(view.height),
                                               engine::Format("{0} Combined Texture", shownName));
    // Stands in for an image without a texture, which then comes out as a plain area of its own
    // colour.
    const auto white = engine::Texture::FromBitmap(engine::Bitmap(1, 1, {255, 255, 255, 255}));

    // layers() runs from the back, so later draws land on top just as they do on the stage.
    for (const auto& layer : background.layers()) {
        for (const auto& image : layer->GetComponentsInChildren<engine::Image>()) {
            // Child images which the layer does not list in images() are left out, as are disabled
            // ones.
            if (!image->IsEnabled() || std::ranges::count(layer->images(), image) == 0) continue;
            const engine::Transform& rect = image->GetTransform();
            const engine::Affine toWindow = window.WorldToLocal() * rect.LocalToWorld();
            // The corners are in the window's space, where y grows upwards, while the target
            // counts from its top left. In a window from x -360 to 360, an image from -440 to 440
            // starts at -80 and is 880 wide.
            const Vec2 min = toWindow.Point(rect.GetRect().Min());
            const Vec2 max = toWindow.Point(rect.GetRect().Max());
            // A mirrored image comes out with a negative width, which draws it mirrored.
            const Rect area{min.x - view.x, view.Max().y - max.y, max.x - min.x, max.y - min.y};
            engine::Texture* texture = image->MainTexture();
            const auto& material = image->GetMaterial() ? image->GetMaterial() : plain;
            target->Draw(texture ? *texture : *white, area, {0, 0, 1, 1}, image->GetColor(),
                         material.get());
        }
    }
    return target;
}

// Both values are static and outlive a panel. Cleared at its start and its end, they do not report
// a picture that is no longer on the stage.
void ForgetStage() {
    BackgroundPanel::sCurrentBgIdx = tables::kNotSet;
    BackgroundPanel::sCurrentCameraEffect = eStoryObjectType::NONE;
}

}  // namespace

QM_COMPONENT(BackgroundPanel);

void BackgroundPanel::Describe(engine::Schema<BackgroundPanel>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mBackground);
    QM_FIELD(mPlaceAnim);
    QM_FIELD(mPlaceText);
    QM_FIELD(mMoveTime);
    QM_FIELD(mPosX);
    QM_FIELD(mAnimTypeOnSetPlace);
    QM_FIELD(mAnimTypeOnTalk);
    QM_FIELD(mBackgroundMoveDuration);
    QM_FIELD(mBackgroundFader);
}

void BackgroundPanel::Initialize() {
    PrepareFader();
    PreparePlaceBanner();
    FitToScreen();
    ForgetStage();
}

void BackgroundPanel::OnDestroy() {
    ForgetStage();
}

// The pictures inside skip their own fitting because of this; otherwise the factor would apply
// twice.
void BackgroundPanel::FitToScreen() {
    GetTransform().SetLocalScale(Vec2(Background::CoverFactor(GetTransform())));
}

void BackgroundPanel::PrepareFader() {
    // A fader set in the template is kept, but its placement and material are overwritten below.
    if (!mBackgroundFader) {
        mBackgroundFader =
            engine::Object::Create("Fader", GetObject())->AddComponent<engine::RawImage>();
    }
    engine::Transform& fader = mBackgroundFader->GetTransform();
    fader.SetAngles({0, 0, 0});
    fader.SetLocalScale(Vec2(1));
    fader.SetPivot({0.5f, 0});
    // Anchors at the parent's corners with zero offsets stretch the fader over the whole panel, so
    // the snapshot taken through it has the panel's size.
    fader.SetAnchors(Vec2(0), Vec2(1));
    fader.SetOffsets(Vec2(0), Vec2(0));
    // The fader covers the panel and would otherwise catch the touches meant for what lies below.
    mBackgroundFader->SetRaycastTarget(false);
    mBackgroundFader->SetMaterial(engine::Material::FromShader("Ulvo/Transparent Color Cutout"));
    HideFader();
    // Optional: without it Reveal works with default settings.
    if (const auto settings = engine::Assets::FindTemplate("FaderMaskProperties")) {
        mFaderMaskProperties = settings->GetComponent<FaderMaskProperties>();
    }
    mBlendMaterial = engine::Material::FromShader(engine::Shader::kDefaultName);
}

void BackgroundPanel::PreparePlaceBanner() {
    if (!mPlaceAnim) return;
    // There it is in front of the figures, and is not scaled with the picture.
    if (const auto basicPanel = GetObject().Root()->FindDeep("2_BasicPanel")) {
        mPlaceAnim->GetObject().SetParent(basicPanel);
    } else {
        Debug::LogWarning("Not Found Basic Panel!");
    }
    mPlaceAnim->SetActive(false);
}

// Shifting the picture right brings its left part into view, hence the positive x for Left. The
// reach is (880 - 720) / 2 = 80, or 360 for a wide picture; other positions are centred.
Vec2 BackgroundPanel::GetMovePos(BackgroundPostion type, std::string_view bgIdx) {
    const bool wide = tables::BgManager::Instance().IsWide(bgIdx);
    const float reach = ((wide ? Background::kWideWidth : Background::kWidth) - kViewWidth) / 2;
    if (type == BackgroundPostion::Left) return {reach, 0};
    if (type == BackgroundPostion::Right) return {-reach, 0};
    return Vec2(0);
}

// Builds the new picture behind the old one, reveals it through the fader if asked to, and only
// then swaps the two. A second call may arrive during the reveal; the newer one wins, and the
// older one ends without touching the stage again.
Task<> BackgroundPanel::SetBackground(ScriptRow scriptTable, bool useAnim, BackgroundPostion pos) {
    if (!IsUseData(scriptTable->BgIdx)) co_return;
    const std::string group = engine::Split(scriptTable->BgIdx, ',').front();
    if (engine::GetTime().scale >= 1) core::TimeScaleManager::Instance().ResetTimeScale();

    // Such a row carries its own position, which overrides the caller's.
    if (GetObjectType(scriptTable->ActionType) == eStoryObjectType::A014) {
        pos = static_cast<BackgroundPostion>(scriptTable->Int_1);
    }
    // The same group again stays where it has been moved to instead of jumping back. This must be
    // read before sCurrentBgIdx is overwritten below.
    const Vec2 position = mCurrentBackground && group == *sCurrentBgIdx
                              ? mCurrentBackground->GetTransform().AnchoredPosition()
                              : GetMovePos(pos, group);
    sCurrentBgIdx = group;
    sCurrentCameraEffect = scriptTable->FindCameraEffect();

    const int change = ++mChangeCount;
    HideFader();
    const Ref<Background> next = FreeBackground();
    next->GetObject().SetAsFirstSibling();
    next->SetBackground(group, position, *sCurrentCameraEffect, false);
    // The first picture has nothing to replace, so it appears without a reveal.
    if (useAnim && *Scene_Story::mInitBg) {
        co_await Reveal(next, MaskNumber(scriptTable->BgIdx));
        // The fader and the free picture now belong to the newer change.
        if (change != mChangeCount) co_return;
        HideFader();
    }

    // The new picture goes in front before the old one is emptied, so no gap shows between them.
    next->GetObject().SetAsLastSibling();
    if (mCurrentBackground) mCurrentBackground->ReturnAllLayer();
    mCurrentBackground = next;
    Scene_Story::mInitBg = true;
    lastDirFlag = 0;
    engine::Assets::Current().ReleaseUnused();
}

// Needs a picture in mBackground besides the current one, so two in all once the stage is set. The
// loop goes on after its first find in order to empty the other leftovers too.
Background& BackgroundPanel::FreeBackground() {
    Ref<Background> free;
    for (const auto& background : mBackground) {
        if (background == mCurrentBackground) continue;
        // A change that was overtaken or stopped midway has left its picture behind.
        if (!background->IsFree()) background->ReturnAllLayer();
        if (!free) free = background;
    }
    return *free;
}

Task<> BackgroundPanel::Reveal(Ref<Background> next, int maskNumber) {
    const std::string name = engine::EnumName(static_cast<Enums::FaderMaskType>(maskNumber));
    const bool inversed = engine::Contains(name, kInversed);
    const auto mask = engine::Assets::Current().BuiltIn().Load<engine::Texture>(
        engine::Format("Image/FaderMask/{0}", engine::Replace(name, kInversed, "")));
    // An inversed mask shares the settings of its plain form, which must come directly before it
    // in the enum: if number 6 is inversed, the settings of 5 apply.
    const auto settings = mFaderMaskProperties
                              ? mFaderMaskProperties->For(maskNumber - (inversed ? 1 : 0))
                              : FaderMaskProperties::FaderMaskProperty();

    const auto material = mBackgroundFader->GetMaterial();
    material->SetTexture("_AlphaTex", mask);
    // Scale -1 with offset 1 turns a coordinate of 0.25 into 0.75, so one texture serves both
    // directions.
    material->SetTextureOffset("_AlphaTex", Vec2(inversed ? 1 : 0));
    material->SetTextureScale("_AlphaTex", Vec2(inversed ? -1 : 1));
    material->SetFloat("_Sharpness", mask ? settings.sharpness : 0);
    // The material is kept between changes and still holds the last cutout value, so it starts
    // over here.
    material->SetFloat("_Cutout", 0);

    // Flattened into one texture, the layers can be revealed by a single material as one picture.
    mBackgroundFader->SetTexture(
        Snapshot(*next, mBackgroundFader->GetTransform(),
                 mCurrentBackground ? mCurrentBackground->Name() : next->Name(), mBlendMaterial));
    mBackgroundFader->SetColor(settings.color);
    mBackgroundFader->SetEnabled(true);
    mBackgroundFader->GetObject().SetAsLastSibling();

    const int change = mChangeCount;
    // A duration of 0 skips the loop and with it the division. With 0.5 s and frames of 0.2 s the
    // cutout runs 0.4, 0.8, 1, the last value clamped from 1.2.
    for (float elapsed = 0; elapsed < settings.duration;) {
        co_await engine::NextFrame();
        // Checked before the material is written, since a newer reveal uses the same one.
        if (change != mChangeCount) co_return;
        elapsed += engine::GetTime().delta;
        material->SetFloat("_Cutout", engine::Clamp01(elapsed / settings.duration));
    }
}

// Dropping the texture also lets go of the snapshot, which would otherwise stay in memory until
// the next change.
void BackgroundPanel::HideFader() {
    mBackgroundFader->SetEnabled(false);
    mBackgroundFader->SetTexture(nullptr);
}

}  // namespace quillmere::classic
