#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Material;
}

namespace quillmere::ui {

class ScrollRect_New;

/// Shows the image on its object while a list is scrolled away from its top.
class Scroll_Line final : public engine::Component {
public:
    static void Describe(engine::Schema<Scroll_Line>& s);

private:
    void OnEnable() override { ShowLine(false); }
    void OnUpdate() override;
    void ShowLine(bool shown) const;

    engine::Ref<ScrollRect_New> mScroll;
    /// The list's vertical position as last read.
    float mStartPos = 0;
};

/// Plays the clip "PageAni" of its object whenever it is shown.
class TapPageAni final : public engine::Component {
    void OnEnable() override;
};

/// A list's settings for `SoftClipHelper`.
class UGUIScrollViewSoftClip final : public engine::Component {
public:
    static void Describe(engine::Schema<UGUIScrollViewSoftClip>& s);

    engine::Vec2 clipSoftness{0};
    engine::Vec2 clipCorrection{0};
    std::vector<std::shared_ptr<engine::Material>> mMaterials;
};

}  // namespace quillmere::ui
