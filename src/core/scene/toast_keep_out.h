#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quillmere::core {

/// Marks a box whose buttons the toast must leave free, such as a name box: while the box shows,
/// the toast stands clear of it.
class ToastKeepOut final : public engine::Component {
public:
    static void Describe(engine::Schema<ToastKeepOut>& s);

    /// The marked boxes that show now.
    static std::vector<engine::Ref<ToastKeepOut>> Shown();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quillmere::core
