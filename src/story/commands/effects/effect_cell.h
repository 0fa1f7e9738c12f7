#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/fwd.h"

namespace quillmere::engine {
class Animator;
}

namespace quillmere::commands {

/// The items of an effect cell that name effects of one code ("X001"), trimmed. With `upperCase`
/// they are also upper-cased, so that the names compare without regard to letter case.
std::vector<std::string> EffectNames(const std::string& cell, std::string_view code,
                                     bool upperCase);

/// What an effect is given when it is made. The cell's text has no say in it: every effect is
/// white and runs at its own pace.
struct EffectArguments {
    engine::Color color = engine::Color::White();
    float speed = 1;
    int amount = 3;
    float gap = 0.4f;
    engine::Vec2 min{0.25f, 0.25f};
    engine::Vec2 max{0.75f, 0.75f};
};
EffectArguments GetEffectArguments(std::string_view item);

/// An animator whose machine is a copy of another takes, in the order of `suffixes`, the bundle
/// clips named after its machine with those endings in place of the first clips of the original.
/// Clips that the bundles lack leave the original's.
void OverrideEffectClips(engine::Animator& animator, const std::vector<std::string_view>& suffixes);

}  // namespace quillmere::commands
