#pragma once

#include <string>

#include "story/action/action.h"

namespace quillmere::engine {
class Animation;
class Image;
}  // namespace quillmere::engine
namespace quillmere::ui {
class AnimatedContentSizeFitter;
class TextEx;
}  // namespace quillmere::ui

namespace quillmere::action {

/// A narration typed into a box, which stays open from one of its lines to the next.
class BoxedNarration : public Action {
public:
    static void Describe(engine::Schema<BoxedNarration>& s);

    void Init(const ActionInfo& info) override;
    bool IsOn() const { return mIsOn; }

protected:
    engine::Task<> Narrate(std::string text);
    engine::Task<> Close();

private:
    engine::Ref<engine::Animation> mAnimation;
    engine::Ref<ui::TextEx> mText;
    engine::Ref<ui::AnimatedContentSizeFitter> mAnimatedFitter;
    bool mIsOn = false;
};

/// "SA_8": a box anywhere over the stage. Other actions start and end it with their own lines, and
/// see to music and effects themselves.
class Narration_Box final : public BoxedNarration {
public:
    static void Describe(engine::Schema<Narration_Box>& s);

    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;

private:
    engine::Ref<engine::Object> mRect;
};

/// The fixed box of a line's "SA_25".
class Narration_System final : public BoxedNarration {
public:
    static void Describe(engine::Schema<Narration_System>& s);

    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;
};

/// Blurs the whole stage, and shows a line's "SA_14" over it.
class Narration_Blur final : public Action {
public:
    static void Describe(engine::Schema<Narration_Blur>& s);

    void Init(const ActionInfo& info) override;
    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;

private:
    engine::Task<> FadeVeil(bool shown);

    engine::Ref<engine::Image> mBlurImg;
    engine::Ref<ui::TextEx> mText;
    engine::Ref<engine::CanvasGroup> mCanvasGroup;
    engine::Ref<engine::CanvasGroup> mTextCanvasGroup;
    float mFadeTime = 0.45f;
    float mTextFadeTime = 0.25f;
};

}  // namespace quillmere::action
