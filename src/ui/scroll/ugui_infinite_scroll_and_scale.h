#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quillmere::engine {
class ScrollView;
}

namespace quillmere::ui {

/// Makes the one-direction scroll view on its object endless: an item that leaves on one side is
/// moved to the other. It needs two or more evenly spaced items.
class UGUIInfiniteScrollAndScale final : public engine::Component {
public:
    static void Describe(engine::Schema<UGUIInfiniteScrollAndScale>& s);

    void Init();
    void OnScroll(engine::Vec2 position);
    /// Measures the spacing, then stops the layout, which would put moved items back.
    void DisableGridComponents();

private:
    void OnCreate() override;
    void Wrap(engine::Object& item, int axis);

    bool InitByUser = false;

    engine::Ref<engine::ScrollView> _scrollRect;
    std::vector<engine::Ref<engine::Object>> items;
    /// The spacing times the number of items.
    engine::Vec2 mRingLength{0};
    bool _hasDisabledGridComponents = false;
};

}  // namespace quillmere::ui
