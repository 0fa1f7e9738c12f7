/*
 * Builds one background picture out of pooled layers and scales it to cover the screen.
 * SetBackground looks the group up in BgManager, takes a layer for each of its rows, and one more
 * if there is a camera effect. ReturnAllLayer moves the used layers to the waiting list, which
 * TakeLayer searches by type before it clones a template. A picture inside a BackgroundPanel
 * leaves the fitting to the panel.
 */
#include "story/classic/stage/background.h"

#include "core/debug.h"
#include "core/util/ugui_util.h"
#include "engine/base/format.h"
#include "engine/gfx/screen.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "story/classic/stage/background_panel.h"
#include "story/tables/managers/bg_manager.h"

namespace quillmere::classic {

using engine::Ref;
using engine::Vec2;
using Enums::eStoryObjectType;

namespace {

constexpr int kFlipWhole = 1;
constexpr int kFlipNamedLayers = 2;

// The larger aspect is divided by the smaller, so the factor does not fall below 1. A 1080x2400
// screen has aspect 0.45, and 0.5625 / 0.45 gives 1.25; 1536x2048 has 0.75, which gives 1.33.
float CoverFactorFor(Vec2 screen) {
    constexpr float kReferenceAspect = 9.0f / 16;
    const float aspect = screen.x / screen.y;
    return aspect < kReferenceAspect ? kReferenceAspect / aspect : aspect / kReferenceAspect;
}

// A range test, which holds only while ETC_004 to ETC_006 stay adjacent in the enum.
bool IsCameraEffect(eStoryObjectType etc) {
    return etc >= eStoryObjectType::ETC_004 && etc <= eStoryObjectType::ETC_006;
}

}  // namespace

QM_COMPONENT(Background);

void Background::Describe(engine::Schema<Background>& s) {
    QM_FIELD(mAutoScale);
}

void Background::SetBackground(std::string bgIdx, Vec2 pos, eStoryObjectType etc,
                               bool useLocalScale) {
    // One that shows a picture already, as the phone call's side does from call to call, builds
    // the new one alone: the old layers would show through it, or lie over it.
    if (!mUseLayerList.empty()) ReturnAllLayer();
    const tables::BgManager& groups = tables::BgManager::Instance();
    const int flipMode = groups.IsFlip(bgIdx);
    // Stays empty in the other modes, so that the count below mirrors no single layer.
    const auto mirrored =
        flipMode == kFlipNamedLayers ? groups.GetFlips(bgIdx) : std::vector<std::string>();
    mCurrentBgIdx = bgIdx;
    GetTransform().SetLocalScale({flipMode == kFlipWhole ? -1 : 1, 1});

    for (const tables::BGLayerTable& row : groups.GetBGLayer(bgIdx)) {
        if (const auto layer = TakeLayer(static_cast<BGLayer::BGLayerType>(row.type))) {
            layer->SetLayer(row, std::ranges::count(mirrored, row.name) > 0);
        }
    }
    // Taken after the rows, so that the effect lies in front of the picture's own layers.
    if (IsCameraEffect(etc)) {
        if (const auto layer = TakeLayer(BGLayer::BGLayerType::CameraEffectLayer)) {
            layer->GetComponent<CameraEffectLayer>()->SetCameraEffect(etc);
        }
    }

    const bool wide = groups.IsWide(bgIdx);
    const float width = wide ? kWideWidth : kWidth;
    Debug::Log(engine::Format("배경 인덱스 : {0}, 와이드 배경 여부 : {1}, 배경 X-Size : {2}", bgIdx,
                              wide, width));
    GetTransform().SetSizeDelta({width, kHeight});
    if (useLocalScale) GetTransform().SetLocalScale(Vec2(CoverFactorFor(engine::Screen::Size())));
    GetTransform().SetAnchoredPosition(pos);
    mBackgroundSet = true;
    FitToScreen();
}

// The layers stay behind as inactive children for reuse. Resetting the index is what makes
// IsFree() true again.
void Background::ReturnAllLayer() {
    GetTransform().SetAnchoredPosition(Vec2(0));
    GetTransform().SetLocalScale(Vec2(1));
    for (const Ref<BGLayer>& layer : std::exchange(mUseLayerList, {})) {
        layer->ReturnLayer();
        layer->SetActive(false);
        mWaitLayerList.push_back(layer);
    }
    mCurrentBgIdx = tables::kNotSet;
    mBackgroundSet = false;
}

// Null when there is neither a waiting layer nor a usable template; SetBackground then leaves that
// layer out. Templates are found by the name of the enum value, so renaming a value breaks the
// lookup.
Ref<BGLayer> Background::TakeLayer(BGLayer::BGLayerType type) {
    Ref<BGLayer> layer;
    const auto waiting = std::ranges::find_if(
        mWaitLayerList, [type](const Ref<BGLayer>& each) { return each->mLayerType == type; });
    if (waiting != mWaitLayerList.end()) {
        layer = *waiting;
        mWaitLayerList.erase(waiting);
    } else if (const auto original = engine::Assets::FindTemplate(engine::EnumName(type))) {
        layer = original->Clone(GetObject())->GetComponent<BGLayer>();
        if (layer) UGUIUtil::RefreshShader(layer->GetObject(), true);
    }
    if (!layer) {
        Debug::LogWarning("### [Asset] Asset not found - " + engine::EnumName(type));
        return nullptr;
    }

    layer->SetActive(true);
    // A reused layer still has its old place among the children. Moved to the end, it follows the
    // order of mUseLayerList.
    layer->GetObject().SetAsLastSibling();
    mUseLayerList.push_back(layer);
    return layer;
}

float Background::CoverFactor(const engine::Transform& rect) {
    // A tilted picture needs some more height to fill the corners.
    const float tiltMargin = engine::Approximately(rect.Rotation(), 0) ? 0 : 30;
    // With the margin a 720x1280 screen counts as 720x1310, so the factor is about 1.02 instead of
    // 1.
    return CoverFactorFor(engine::Screen::Size() + Vec2(0, tiltMargin));
}

void Background::FitToScreen() {
    // A panel scales itself instead.
    if (GetComponentInParent<BackgroundPanel>()) return;
    GetTransform().SetLocalScale(Vec2(CoverFactor(GetTransform())));
}

}  // namespace quillmere::classic
