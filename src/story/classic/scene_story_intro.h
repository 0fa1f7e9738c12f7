#pragma once

#include "engine/scene/component.h"

namespace quillmere::engine {
class Animation;
}

namespace quillmere::classic {

/// Plays a title's opening animation while its story data load, and then starts its engine.
class Scene_StoryIntro final : public engine::Component {
public:
    static void Describe(engine::Schema<Scene_StoryIntro>& s);

    /// The second tap hurries the animation.
    void Click();

private:
    void OnStart() override;
    engine::Task<> PlayAndGoOn(engine::Ref<engine::Animation> opening);

    engine::Ref<engine::Object> mContentPanel;
    int mTapsToHurry = 2;
};

}  // namespace quillmere::classic
