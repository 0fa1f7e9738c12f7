#pragma once

#include <vector>

#include "core/enums.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Image;
}
namespace quillmere::tables {
struct BGLayerTable;
}

namespace quillmere::classic {

/// One reusable layer of a background. Its template is named after its type.
class BGLayer : public engine::Component {
public:
    QM_NESTED_ENUM(BGLayerType, ImageLayer = 0, ColorLayer = 1, ParticleLayer = 2,
                   CameraEffectLayer = 3);

    static void Describe(engine::Schema<BGLayer>& s);

    virtual void SetLayer(const tables::BGLayerTable& bgLayerTable, bool flip) = 0;
    /// Empties the layer for its next use.
    virtual void ReturnLayer() = 0;
    /// Stretches it over its background.
    virtual void AcceptFullsize();

    const std::vector<engine::Ref<engine::Image>>& images() const { return mImage; }
    engine::Ref<engine::Image> mainImage() const;

    BGLayerType mLayerType = BGLayerType::ImageLayer;

protected:
    std::vector<engine::Ref<engine::Image>> mImage;
};

/// A sprite, hung by its top left corner.
class BGImageLayer final : public BGLayer {
public:
    void SetLayer(const tables::BGLayerTable& bgLayerTable, bool flip) override;
    void ReturnLayer() override;
};

/// A colour over the whole background.
class BGColorLayer final : public BGLayer {
public:
    void SetLayer(const tables::BGLayerTable& bgLayerTable, bool flip) override;
    void ReturnLayer() override;
};

/// A title's particle template.
class BGParticleLayer final : public BGLayer {
public:
    void SetLayer(const tables::BGLayerTable& bgLayerTable, bool flip) override;
    void ReturnLayer() override;

private:
    engine::Ref<engine::Object> mParticles;
};

/// Greys, sepias or blurs the layers behind it. Its images are an overlay and the filter.
class CameraEffectLayer final : public BGLayer {
public:
    void SetLayer(const tables::BGLayerTable&, bool) override {}
    void ReturnLayer() override;
    void SetCameraEffect(Enums::eStoryObjectType etc);
};

}  // namespace quillmere::classic
