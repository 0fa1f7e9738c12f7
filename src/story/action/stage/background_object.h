#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Canvas;
class Material;
class SortingGroup;
class SpriteRenderer;
}  // namespace quillmere::engine
namespace quillmere::tables {
struct BGLayerTable;
}

namespace quillmere::action {

/// One layer of a background.
class Background_Layer final : public engine::Component {
public:
    /// Only a picture has one.
    std::shared_ptr<engine::Material> mMaterial;
    /// Its colour once it has faded in.
    engine::Color mOriginalColor{1, 1, 1, 1};
};

/// Something that shows one group of the background table.
class Background_Base : public engine::Component {
public:
    virtual void CreateBackground(int bgIdx, const std::vector<tables::BGLayerTable>& layers,
                                  bool isWide, int cameraEffectType) = 0;
    virtual void RemoveLayer() = 0;

    int BgIdx = -1;
};

/// A background in the world: pictures, particles, and a camera effect over them.
class Background_Object final : public Background_Base {
public:
    static void Describe(engine::Schema<Background_Object>& s);

    void CreateBackground(int bgIdx, const std::vector<tables::BGLayerTable>& layers, bool isWide,
                          int cameraEffectType) override;
    void CreateLayer(const tables::BGLayerTable& row, int order);
    void RemoveLayer() override;

    void SetAlphaZero();
    /// Fades the pictures in, from 0 to 1.
    void SetZeroToOne(float t);
    /// The same for the camera effect.
    void SetEffectStrength(float strength);
    void SetSortingOrder(int order);

private:
    void OnCreate() override;
    void CreateImage(const tables::BGLayerTable& row, int order);
    void TintLastImage(const tables::BGLayerTable& row);
    void CreateParticles(const tables::BGLayerTable& row, int order);
    void CreateCameraEffect(int type, int order);
    engine::Ref<engine::SpriteRenderer> AddSprite(std::string name, int order);
    bool IsMirrored(const tables::BGLayerTable& row) const;

    engine::Ref<engine::SortingGroup> mSortingGroup;
    engine::Ref<engine::Canvas> mEffectCanvas;
    std::shared_ptr<engine::Material> mCameraEffectMat;
    std::vector<engine::Ref<Background_Layer>> mLayers;
    /// In world units.
    engine::Vec2 mBgSize{0};
};

}  // namespace quillmere::action
