#pragma once

#include <string>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Animator;
}

namespace quillmere::lobby {

/// Plays the logo, brings the publisher's SDK up and learns the player's country. A step that fails
/// says so, and is repeated when the player closes the message.
class Scene_Logo final : public engine::Component {
public:
    static void Describe(engine::Schema<Scene_Logo>& s);

    void QuibSetup();
    void onQUIBManagerSetup(bool isSuccess, const std::string& message);
    void CheckNotice();
    void IPCheck();

private:
    using Step = void (Scene_Logo::*)();

    void OnStart() override;
    engine::Task<> Start();
    engine::Task<> RetryAfterMessage(std::string text, Step step);
    engine::Task<> PushIntro();

    engine::Ref<engine::Animator> mAnim;
};

}  // namespace quillmere::lobby
