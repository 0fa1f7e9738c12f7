#pragma once

#include <memory>
#include <string>
#include <vector>

#include "story/classic/story_event.h"

namespace quillmere::engine {
class Animator;
class Image;
class Sprite;
}  // namespace quillmere::engine

namespace quillmere::commands {

/// Row C006: a notification that flashes over the blurred stage, with an icon of its kind. The
/// icon's sprite ends in the letter of its animation. It goes at the next row.
class AlarmLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<AlarmLine>& s);

    void Initialize() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    /// The letter of the animation in use.
    std::string mCurrentAnimType = "B";

private:
    void ShowIcon(bool shown);

    std::vector<std::shared_ptr<engine::Sprite>> mIconSpt;
    engine::Ref<engine::Image> mBlurImg;
    engine::Ref<engine::Image> mIconImg;
    engine::Ref<engine::Image> mCircle;
    engine::Ref<engine::Image> mCircleAnim;
    engine::Ref<engine::Animator> mAnim;
};

}  // namespace quillmere::commands
