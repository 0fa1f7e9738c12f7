#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quillmere::titlehome {

/// Which titles' homes the classic controller drives; the reactive home drives the rest. It is
/// read from the built-in template "HomeControllers".
class HomeControllers final : public engine::Component {
public:
    static void Describe(engine::Schema<HomeControllers>& s);

    bool IsClassic(int titleId) const;
    /// From the built-in table; false when it is missing.
    static bool ClassicDrives(int titleId);

private:
    std::vector<int> classicTitles;
};

}  // namespace quillmere::titlehome
