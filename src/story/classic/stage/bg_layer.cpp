/*
 * Fills and empties the reusable layers from which a background is built. Image, colour and
 * particle layers take their content from a table row through SetLayer, while the camera effect
 * layer ignores rows and is driven by SetCameraEffect. A layer is emptied with ReturnLayer before
 * it serves again, which matters most for particles, because they own a cloned object. Art is
 * looked up by name, and a missing sprite or particle template leaves the layer blank or hidden
 * instead of stopping the story.
 */
#include "story/classic/stage/bg_layer.h"

#include "core/util/ugui_util.h"
#include "engine/anim/particle_system.h"
#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "session/delivery/asset_manager.h"
#include "story/tables/managers/bg_manager.h"

namespace quillmere::classic {

using engine::Color;
using engine::Vec2;
using Enums::eStoryObjectType;

namespace {

/// Art of this height is stored squashed, and stands for the full 1280.
constexpr float kSquashedHeight = 1024;
constexpr float kFullHeight = 1280;

struct CameraEffect {
    eStoryObjectType code;
    std::string_view overlay;
    float type;
    std::string_view scaleName;
    float scale;
};
// Each row pairs a filter type with the one material property that sets its strength. An empty
// overlay means that the filter works alone.
constexpr CameraEffect kCameraEffects[] = {
    {eStoryObjectType::ETC_004, "m_screen_3", 0, "_GrayScale", 1},
    {eStoryObjectType::ETC_005, "m_screen_2", 1, "_SepiaScale", 1},
    {eStoryObjectType::ETC_006, "", 2, "_BlurScale", 2},
};

}  // namespace

QM_COMPONENT(BGImageLayer);
QM_COMPONENT(BGColorLayer);
QM_COMPONENT(BGParticleLayer);
QM_COMPONENT(CameraEffectLayer);

void BGLayer::Describe(engine::Schema<BGLayer>& s) {
    QM_FIELD(mImage);
    QM_FIELD(mLayerType);
}

// Null when the template lists no image. The image and colour layers use the result unchecked, so
// their templates must list at least one.
engine::Ref<engine::Image> BGLayer::mainImage() const {
    return mImage.empty() ? nullptr : mImage.front();
}

// Anchors at opposite corners with zero offsets make the layer follow its parent's size.
void BGLayer::AcceptFullsize() {
    GetTransform().SetAnchors(Vec2(0), Vec2(1));
    GetTransform().SetOffsets(Vec2(0), Vec2(0));
}

void BGImageLayer::SetLayer(const tables::BGLayerTable& bgLayerTable, bool flip) {
    const auto sprite =
        session::AssetManager::Instance().getObject<engine::Sprite>(bgLayerTable.name);
    // A missing sprite gives a size of zero, so the layer takes up no room.
    Vec2 size = sprite ? sprite->Size() : Vec2(0);
    if (size.y == kSquashedHeight) size.y = kFullHeight;
    GetTransform().SetSizeDelta(size);

    engine::Image& image = *mainImage();
    image.SetSprite(sprite);
    image.SetColor(UGUIUtil::HexToColor(bgLayerTable.hexColor));
    // A negative scale mirrors the image about its left edge, so a flipped one is first moved
    // right by its own width. With posX 10 and a width of 720 it is placed at 730 and still covers
    // 10 to 730.
    image.GetTransform().SetAnchoredPosition(Vec2(bgLayerTable.posX, bgLayerTable.posY) +
                                             Vec2(flip ? size.x : 0, 0));
    image.GetTransform().SetLocalScale({flip ? -1 : 1, 1});
    image.GetObject().SetAsLastSibling();
}

// Position and scale are left as they are, because SetLayer writes both again.
void BGImageLayer::ReturnLayer() {
    mainImage()->SetSprite(nullptr);
    mainImage()->SetColor(Color::White());
    GetTransform().SetSizeDelta(Vec2(0));
}

void BGColorLayer::SetLayer(const tables::BGLayerTable& bgLayerTable, bool) {
    AcceptFullsize();
    engine::Image& image = *mainImage();
    image.GetTransform().SetLocalScale(Vec2(1));
    image.GetObject().SetAsLastSibling();
    image.SetColor(UGUIUtil::HexToColor(bgLayerTable.hexColor));
}

void BGColorLayer::ReturnLayer() {
    mainImage()->GetTransform().SetSizeDelta(Vec2(0));
    mainImage()->SetColor(Color::White());
}

void BGParticleLayer::SetLayer(const tables::BGLayerTable& bgLayerTable, bool) {
    const Vec2 position(bgLayerTable.posX, bgLayerTable.posY);
    const auto original = session::AssetManager::Instance().getTemplate(bgLayerTable.name);
    // This overwrites the reference to any earlier copy, so ReturnLayer has to run before a layer
    // is set again, or the old particles stay under it.
    mParticles = original ? original->Clone(GetObject()) : nullptr;
    const auto system =
        mParticles ? mParticles->GetComponentInChildren<engine::ParticleSystem>() : nullptr;
    if (!system) {
        engine::LogError("BGParticleLayer : no particle system in " + bgLayerTable.name);
        // The template may have been cloned and yet hold no particle system. ReturnLayer removes
        // that copy before the layer is hidden.
        ReturnLayer();
        return SetActive(false);
    }

    system->GetTransform().SetAnchoredPosition(Vec2(0));
    if (const auto image = mainImage()) image->GetTransform().SetLocalScale(Vec2(1));
    GetTransform().SetAnchoredPosition(position);
    GetObject().SetAsLastSibling();
    UGUIUtil::RefreshShader(system->GetObject(), true);
}

void BGParticleLayer::ReturnLayer() {
    // The whole copy of the template goes, so that nothing piles up under a pooled layer.
    if (mParticles) mParticles->DestroyImmediate();
    mParticles = nullptr;
}

void CameraEffectLayer::SetCameraEffect(eStoryObjectType etc) {
    AcceptFullsize();
    GetObject().SetAsLastSibling();
    // Clearing comes before the lookup, so a code that is not in the table, such as NONE, simply
    // switches the effect off.
    ReturnLayer();
    const auto* effect = std::ranges::find(kCameraEffects, etc, &CameraEffect::code);
    if (effect == std::end(kCameraEffects)) return;

    // The floats are set on a clone, since writing them to the shared asset would change it for
    // its other users.
    const auto material =
        engine::Assets::Find<engine::Material>("Material/UlvoBlurSepiaGray")->Clone();
    material->SetFloat("_Type", effect->type);
    material->SetFloat(effect->scaleName, effect->scale);
    // Image 0 is the overlay and image 1 the filter, so the template must list both in that order;
    // at() throws if the second is absent.
    mImage.at(1)->SetMaterial(material);
    mImage.at(1)->SetEnabled(true);

    if (effect->overlay.empty()) return;
    mainImage()->SetSprite(engine::Assets::Find<engine::Sprite>(effect->overlay));
    // If the overlay sprite is not found, its image stays off and the filter works without it.
    mainImage()->SetEnabled(mainImage()->GetSprite() != nullptr);
}

// The filter's material stays on its disabled image until the next effect replaces it.
void CameraEffectLayer::ReturnLayer() {
    for (const auto& image : mImage) image->SetEnabled(false);
    mainImage()->SetSprite(nullptr);
}

}  // namespace quillmere::classic
