#pragma once

#include <memory>
#include <vector>

#include "engine/anim/tween.h"

namespace quillmere::engine {
class Sprite;
}

namespace quillmere::ui {

/// An on/off switch: its first child is the background image, whose first child is the mark.
class ToggleOnOff final : public engine::Component {
public:
    static void Describe(engine::Schema<ToggleOnOff>& s);

    bool IsOn() const { return mIsOn; }
    /// Shows the state at once with `viewFlag`, else the mark slides. With `Init` the state is
    /// that of the toggle on the object, whatever `isOn` says.
    void ValueChange(bool viewFlag, bool isOn);

private:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

    void OnCreate() override;
    void ShowSprites() const;

    /// Off, then on.
    Sprites mBgSprites;
    Sprites mMarkSprites;
    bool Init = true;
    bool mIsOn = true;

    engine::Tween mSliding;
};

}  // namespace quillmere::ui
