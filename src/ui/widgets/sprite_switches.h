#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Sprite;
}

namespace quillmere::ui {

/// Shows one of two sprites on the image of its object.
class SpriteOnOffChange final : public engine::Component {
public:
    static void Describe(engine::Schema<SpriteOnOffChange>& s);

    void UpdateUI(bool flag);
    /// The state that toggling leads to: true while the on-sprite is not shown.
    bool GetOnOff() const;

    std::shared_ptr<engine::Sprite> mOnImage;
    std::shared_ptr<engine::Sprite> mOffImage;

private:
    void OnStart() override;

    /// Starts on in the global service, and off in the Korean one.
    bool isGlobal = false;
    bool isNativeSize = true;
};

/// Gives images under its object a title's own sprites: "icon_bag_01" goes to "icon_bag".
class UISpriteReplacer final : public engine::Component {
public:
    void Replace(const std::vector<std::string>& filenames);
};

/// Gives the image of its object a sprite from the bundles.
class LoadSpriteBundleFile final : public engine::Component {
public:
    static void Describe(engine::Schema<LoadSpriteBundleFile>& s);

private:
    void OnStart() override;

    std::string fileName;
};

}  // namespace quillmere::ui
