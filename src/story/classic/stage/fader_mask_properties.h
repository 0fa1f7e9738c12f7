#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quillmere::classic {

/// How each mask reveals a new background. It is read from the template of the same name.
class FaderMaskProperties final : public engine::Component {
public:
    struct FaderMaskProperty {
        static void Describe(engine::Schema<FaderMaskProperty>& s);

        engine::Color color;
        float sharpness = 10;
        float duration = 1;
    };

    static void Describe(engine::Schema<FaderMaskProperties>& s);

    /// The entry of a mask, counted from 1; the first for a number that has none.
    FaderMaskProperty For(int maskNumber) const;

private:
    std::vector<FaderMaskProperty> properties;
};

}  // namespace quillmere::classic
