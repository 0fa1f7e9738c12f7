#pragma once

#include "core/singleton.h"
#include "story/action/action_enums.h"

namespace quillmere::engine {
class Image;
}

namespace quillmere::action {

/// Covers the stage with a colour, and swallows touches meanwhile.
class FadeMask final : public core::Singleton<FadeMask> {
public:
    static void Describe(engine::Schema<FadeMask>& s);

    /// Each of the two takes half of `duration`.
    engine::Task<> FadeIn(FadeType type, float duration);
    engine::Task<> FadeOut();

private:
    void OnCreate() override { SetMaskOn(false); }
    void SetMaskOn(bool on);

    engine::Ref<engine::Image> mFadeMask;
    float mCurDuration = 0;
};

}  // namespace quillmere::action
