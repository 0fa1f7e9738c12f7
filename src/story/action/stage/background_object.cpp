/*
 * Builds a background out of table rows, and fades or removes its layers together.
 * CreateBackground passes the rows in order to CreateLayer, which picks a builder by type; a later
 * row is drawn over an earlier one. The objects built are kept in mLayers, which tinting, fading
 * and removal go through. Pictures fade by the alpha of their own materials, but the camera effect
 * by _TotalScale of one shared material. That scale starts at 0, so the caller has to raise it
 * with SetEffectStrength, and has to call RemoveLayer before building again.
 */
#include "story/action/stage/background_object.h"

#include <algorithm>

#include "core/util/ugui_util.h"
#include "engine/canvas/canvas.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "session/delivery/asset_manager.h"
#include "story/action/action_enums.h"
#include "story/action/stage/camera_game.h"
#include "story/tables/managers/bg_manager.h"

namespace quillmere::action {
namespace {

using engine::Assets;
using engine::Material;
using engine::Vec2;
using tables::BGLayerTable;
using tables::BgManager;

constexpr char kSortingLayer[] = "Background";
constexpr char kTotalScale[] = "_TotalScale";

// A picture of 880 by 1280 pixels thus covers 8.8 by 12.8 units, the normal size.
constexpr float kPixelsPerUnit = 100;
constexpr Vec2 kNormalSize{8.8f, 12.8f};
constexpr Vec2 kWideSize{14.4f, 12.8f};
/// Pictures of this size are stretched to the full height.
constexpr Vec2 kShortSize{8.8f, 10.24f};
/// Units of the particle canvas in one pixel of a background.
constexpr float kParticleScale = 1.32f;
/// Makes the small built-in square larger than the background.
constexpr float kEffectScale = 20;

// The two values of IsFlip that matter here: the first mirrors the whole group, the second only
// the pictures that GetFlips lists.
constexpr int kFlipGroup = 1;
constexpr int kFlipListedLayers = 2;

// Allows half a pixel, 0.005 units, for the rounding of the division.
bool SameSize(Vec2 a, Vec2 b) {
    return glm::distance(a, b) < 0.5f / kPixelsPerUnit;
}

}  // namespace

QM_COMPONENT(Background_Object);

void Background_Object::Describe(engine::Schema<Background_Object>&) {}

void Background_Object::OnCreate() {
    mSortingGroup = GetObject().GetOrAddComponent<engine::SortingGroup>();
    mSortingGroup->SetSortingLayer(kSortingLayer);
    mEffectCanvas = GetComponentInChildren<engine::Canvas>();
    // Camera_Game must exist, with its camera set, before a background is created.
    mEffectCanvas->SetWorldCamera(Camera_Game::Instance().mCamera);
    mEffectCanvas->SetPlaneDistance(5);
    mEffectCanvas->SetSortingLayer(kSortingLayer);
}

void Background_Object::CreateBackground(int bgIdx, const std::vector<BGLayerTable>& layers,
                                         bool isWide, int cameraEffectType) {
    // A group without rows leaves BgIdx, the size and the material untouched.
    if (layers.empty()) return;
    BgIdx = bgIdx;
    // Set before the layers, whose placing and scaling read it.
    mBgSize = isWide ? kWideSize : kNormalSize;

    // A copy of its own, so that two backgrounds can have different strengths during a cross-fade.
    mCameraEffectMat = Assets::Find<Material>("Material/UlvoBlurSepiaGray")->Clone();
    mCameraEffectMat->SetFloat(kTotalScale, 0);
    mCameraEffectMat->SetFloat("_GrayScale", 1);
    mCameraEffectMat->SetFloat("_SepiaScale", 1);
    mCameraEffectMat->SetFloat("_BlurScale", 2);

    // A negative x scale on the parent mirrors all its children. Groups that mirror only listed
    // pictures keep 1 here and are handled by IsMirrored.
    GetTransform().SetLocalScale({BgManager::Instance().IsFlip(bgIdx) == kFlipGroup ? -1 : 1, 1});
    int order = 0;
    // Each row uses up an order, even a tint that builds nothing: picture, tint, picture puts the
    // second picture at 2. Only the sequence counts, so gaps do no harm.
    for (const BGLayerTable& row : layers) CreateLayer(row, order++);
    if (CameraEffectType{cameraEffectType} != CameraEffectType::NONE) {
        // The effect that the line asked for comes on top, as order now equals the number of rows.
        CreateCameraEffect(cameraEffectType, order);
    }
}

void Background_Object::CreateLayer(const BGLayerTable& row, int order) {
    switch (row.type) {
        case BGLayerTable::kImage: return CreateImage(row, order);
        case BGLayerTable::kColor: return TintLastImage(row);
        case BGLayerTable::kParticle: return CreateParticles(row, order);
        // In this kind of row, posX holds the effect's type and not a place.
        case BGLayerTable::kCameraEffect: return CreateCameraEffect(row.posX, order);
        default: return;
    }
}

engine::Ref<engine::SpriteRenderer> Background_Object::AddSprite(std::string name, int order) {
    const auto object = engine::Object::Create(std::move(name), &GetObject());
    const auto renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingLayer(kSortingLayer);
    renderer->SetSortingOrder(order);
    // Added last, so that mLayers.back() is this sprite's layer when the caller returns to it.
    mLayers.push_back(object->AddComponent<Background_Layer>());
    return renderer;
}

void Background_Object::CreateImage(const BGLayerTable& row, int order) {
    const auto sprite = session::AssetManager::Instance().getSprite(row.name);
    // Cloned for each picture, or a tint or fade would reach the others too.
    const auto material = Assets::Find<Material>("Material/StoryBackground_Normal")->Clone();
    const auto renderer = AddSprite("ImageLayer", order);
    renderer->SetSprite(sprite);
    renderer->SetMaterial(material);
    // This marks the layer as a picture: tinting and alpha fading pass over layers without a
    // material.
    mLayers.back()->mMaterial = material;

    engine::Transform& transform = renderer->GetTransform();
    const Vec2 size = sprite->Size() / kPixelsPerUnit;
    const float mirror = IsMirrored(row) ? -1 : 1;
    if (SameSize(size, kShortSize)) {
        // Stretches the height alone, by 12.8 / 10.24 = 1.25.
        transform.SetLocalScale({mirror, kNormalSize.y / kShortSize.y});
    } else if (!SameSize(size, kNormalSize) && !SameSize(size, kWideSize)) {
        // The place is counted in pixels from the top left corner, with y upwards. On a normal
        // background, a picture of 4.4 by 6.4 units placed by its centre starts at (-2.2, 3.2); a
        // posX of 100 moves it one unit right.
        const Vec2 inTopLeftCorner = (mBgSize - size) * Vec2(-0.5f, 0.5f);
        transform.SetWorldPosition(inTopLeftCorner + Vec2(row.posX, row.posY) / kPixelsPerUnit);
        transform.SetLocalScale({mirror, 1});
    }
}

bool Background_Object::IsMirrored(const BGLayerTable& row) const {
    const BgManager& groups = BgManager::Instance();
    return groups.IsFlip(BgIdx) == kFlipListedLayers &&
           std::ranges::count(groups.GetFlips(BgIdx), row.name) > 0;
}

void Background_Object::TintLastImage(const BGLayerTable& row) {
    // Searches from the back, so the tint goes to the nearest picture before this row, past any
    // particles in between. Without one the row does nothing.
    const auto image = std::find_if(mLayers.rbegin(), mLayers.rend(),
                                    [](const auto& layer) { return layer->mMaterial != nullptr; });
    if (image == mLayers.rend()) return;
    (*image)->mOriginalColor = core::UGUIUtil::HexToColor(row.hexColor);
    (*image)->mMaterial->SetColor((*image)->mOriginalColor);
}

void Background_Object::CreateParticles(const BGLayerTable& row, int order) {
    const auto original = session::AssetManager::Instance().getTemplate(row.name);
    if (!original) return;
    const auto particles = original->Clone(&mEffectCanvas->GetObject());
    // In the canvas's units: a normal background's corner is (-440, 640) in pixels, which the
    // scale of 1.32 turns into (-580.8, 844.8).
    const Vec2 topLeft = mBgSize * kPixelsPerUnit * Vec2(-0.5f, 0.5f);
    engine::Transform& transform = particles->GetTransform();
    transform.SetAnchoredPosition((topLeft + Vec2(row.posX, row.posY)) * kParticleScale);
    transform.SetLocalScale(Vec2(kParticleScale));
    // One canvas holds the particles of all rows, so they share the order of the last such row.
    mEffectCanvas->SetSortingOrder(order);
    mLayers.push_back(particles->AddComponent<Background_Layer>());
}

void Background_Object::CreateCameraEffect(int type, int order) {
    const auto renderer = AddSprite("CameraEffectLayer", order);
    renderer->SetSprite(Assets::Find<engine::Sprite>("Image/XBox"));
    // The layer's mMaterial stays empty, so alpha fades skip it. Effect layers share this
    // material, and the type set last holds for them all.
    renderer->SetMaterial(mCameraEffectMat);
    renderer->GetTransform().SetLocalScale(mBgSize * kEffectScale);
    mCameraEffectMat->SetFloat("_Type", static_cast<float>(type));
}

void Background_Object::RemoveLayer() {
    // An empty background returns early, which makes repeated calls harmless.
    if (mLayers.empty()) return;
    // At once, or the old layers would be drawn among the new ones for a frame.
    for (const auto& layer : std::exchange(mLayers, {})) layer->GetObject().DestroyImmediate();
    SetEffectStrength(0);
    mBgSize = Vec2(0);
}

void Background_Object::SetAlphaZero() {
    SetZeroToOne(0);
}

void Background_Object::SetZeroToOne(float t) {
    for (const auto& layer : mLayers) {
        const engine::Color full = layer->mOriginalColor;
        // Scales the tint's own alpha: 0.8 at a t of 0.5 gives 0.4. The clamp keeps a t above 1
        // from overshooting.
        if (layer->mMaterial)
            layer->mMaterial->SetColor(full.WithAlpha(full.a * engine::Clamp01(t)));
    }
}

void Background_Object::SetEffectStrength(float strength) {
    // There is no material before the first CreateBackground.
    if (mCameraEffectMat) mCameraEffectMat->SetFloat(kTotalScale, strength);
}

void Background_Object::SetSortingOrder(int order) {
    mSortingGroup->SetSortingOrder(order);
}

}  // namespace quillmere::action
