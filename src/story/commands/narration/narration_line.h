#pragma once

#include <string>

#include "story/classic/story_event.h"
#include "story/commands/line_note.h"

namespace quillmere::engine {
class Animation;
class CanvasGroup;
class Image;
}  // namespace quillmere::engine

namespace quillmere::ui {
class AnimatedContentSizeFitter;
class TextEx;
}  // namespace quillmere::ui

namespace quillmere::commands {

/// The narrator's box, which any row carries whose `String_7` is "0/x/y". It stays open through
/// rows of the same code.
class NarrationLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<NarrationLine>& s);

    void Initialize() override;
    void InsertImage() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;
    /// Types at this box's own, slower pace.
    engine::Task<> TypingAniamtion(std::string text);

private:
    engine::Task<> AwaitPhone(classic::ScriptRow row);

    float mTypingAnimationTime = 0.035f;
    engine::Ref<engine::Animation> mAnimation;
    engine::Ref<ui::TextEx> mText;
    engine::Ref<engine::Image> mNarrationBox;
    engine::Ref<engine::Object> mRect;
    engine::Ref<ui::AnimatedContentSizeFitter> mAnimatedFitter;
    engine::Ref<engine::CanvasGroup> mCanvasgroup;
    float mTypingTime = 0.01f;
    bool mIsOn = false;
    LineNote mNote;
};

}  // namespace quillmere::commands
