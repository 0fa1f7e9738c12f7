/*
 * Declares the blurred narration line, whose run of rows shares one backdrop through mIsUse.
 */
#pragma once

#include <memory>

#include "engine/anim/tween.h"
#include "story/classic/story_event.h"
#include "story/commands/line_note.h"

namespace quillmere::ui {
class TextEx;
}

namespace quillmere::commands {

/// Row A015: the narrator's text over the blurred stage. Rows that follow each other keep the blur.
class BlurNarrationLine final : public classic::StoryEvent {
public:
    // The numbers are those a row writes in Int_1, so changing them changes what existing scripts
    // show.
    enum class TextAnimationType { Fade_Type = 0, Typing_Type = 1 };

    static void Describe(engine::Schema<BlurNarrationLine>& s);

    void Initialize() override;
    void InsertImage() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

private:
    // The blur goes to 3 when shown and to 0 when not.
    engine::Tween FadeBlur(bool shown);
    engine::Task<> ShowText(std::string text, TextAnimationType animation);

    engine::Ref<engine::Image> mGradationImg;
    engine::Ref<engine::Image> mBlurImg;
    engine::Ref<ui::TextEx> mText;
    engine::Ref<engine::CanvasGroup> mCanvasGroup;
    // Taken from the text's own object when the template leaves it unset.
    engine::Ref<engine::CanvasGroup> mTextCanvasGroup;
    float mFadeTime = 0.25f;
    float mTextFadeTime = 0.1f;
    // True from the first row of a run until a row of another code ends it.
    bool mIsUse = false;
    LineNote mNote;
};

}  // namespace quillmere::commands
