#pragma once

#include "core/singleton.h"
#include "story/action/action_enums.h"

namespace quillmere::action {

/// Covers the stage with a colour, and swallows touches meanwhile.
class FadeMask final : public core::Singleton<FadeMask> {
public:
    /// Each of the two takes half of `duration`.
    engine::Task<> FadeIn(FadeType type, float duration);
    engine::Task<> FadeOut();
};

}  // namespace quillmere::action
