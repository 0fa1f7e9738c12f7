#pragma once

#include <optional>

#include "engine/canvas/layout.h"
#include "engine/scene/component.h"

namespace quillmere::ui {

/// On request, wraps its rectangle around everything shown under it, which stays where it is.
class ContentSizeFitWithChild final : public engine::Component {
public:
    static void Describe(engine::Schema<ContentSizeFitWithChild>& s);

    /// Beside a layout element, it sets the preferred sizes that are in use instead of its size.
    void makeSizeFit();

private:
    void Enclose(const engine::Object& parent, const engine::Affine& toSelf,
                 std::optional<engine::Rect>& bounds) const;
    void Resize(engine::Vec2 size);

    engine::Padding padding;
};

}  // namespace quillmere::ui
