#pragma once

#include "core/singleton.h"
#include "engine/anim/ease.h"
#include "engine/base/math.h"

namespace quillmere::engine {
class Image;
}

namespace quillmere::classic {

/// A colour over the whole stage.
class StoryFader final : public core::Singleton<StoryFader> {
public:
    static void Describe(engine::Schema<StoryFader>& s);

    /// Covers the stage with the opaque colour. Does nothing while the fader is active.
    engine::Task<> FadeIn(engine::Color color, float time);
    engine::Task<> FadeOut(float time);
    /// True from the start, and from each fade-in until a fade-out has ended.
    bool ActiveFader() const { return activeFader; }

private:
    void OnCreate() override;

    engine::Ref<engine::Image> mFader;
    engine::Ease mFadeInType = engine::Ease::Linear;
    engine::Ease mFadeOutType = engine::Ease::Linear;
    bool activeFader = false;
};

}  // namespace quillmere::classic
