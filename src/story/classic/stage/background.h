#pragma once

#include <string>
#include <vector>

#include "story/classic/stage/bg_layer.h"
#include "story/tables/row_type.h"

namespace quillmere::classic {

/// One picture, built from the layers of a background group. The template is "stage/Background".
class Background final : public engine::Component {
public:
    static constexpr float kWidth = 880;
    static constexpr float kWideWidth = 1440;
    static constexpr float kHeight = 1280;

    static void Describe(engine::Schema<Background>& s);

    /// Builds group `bgIdx` at the anchored position `pos`, under the camera effect `etc`.
    void SetBackground(std::string bgIdx, engine::Vec2 pos, Enums::eStoryObjectType etc,
                       bool useLocalScale);
    void ReturnAllLayer();

    bool IsFree() const { return mCurrentBgIdx == tables::kNotSet; }
    bool isFlip() const { return GetTransform().LocalScale().x < 0; }
    engine::Vec2 size() const { return GetTransform().SizeDelta(); }
    bool autoScale() const { return mAutoScale; }
    void SetAutoScale(bool autoScale) { mAutoScale = autoScale; }
    /// From the back.
    const std::vector<engine::Ref<BGLayer>>& layers() const { return mUseLayerList; }

    /// The scale at which a 9:16 picture in `rect` covers the screen.
    static float CoverFactor(const engine::Transform& rect);

    std::string mCurrentBgIdx = tables::kNotSet;
    bool mBackgroundSet = false;

private:
    void OnApplicationFocus(bool) override { FitToScreen(); }
    void FitToScreen();
    engine::Ref<BGLayer> TakeLayer(BGLayer::BGLayerType type);

    std::vector<engine::Ref<BGLayer>> mWaitLayerList;
    std::vector<engine::Ref<BGLayer>> mUseLayerList;
    bool mAutoScale = true;
};

}  // namespace quillmere::classic
