#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace quillmere::ui {

int CountShownChildren(const engine::Object& parent);

/// The row of dots under a pager. A marker's first child is its mark of the current page.
class PageMarkers {
public:
    /// Shows `pages` of the container's children, adding markers where it has too few.
    void Build(engine::Object& container, int pages);
    void SetColor(engine::Color color) const;
    void Show(int page) const;

private:
    std::vector<engine::Ref<engine::Object>> PageNumList;
};

/// Follows the first finger from one fixed step to the next, in screen pixels.
struct Swipe {
    /// Movement counts only while `dragging`. Returns true in the step in which the touch ends.
    bool Read(bool dragging);

    engine::Vec2 touchDownPos{0};
    engine::Vec2 mcurrentSwipe{0};
};

}  // namespace quillmere::ui
