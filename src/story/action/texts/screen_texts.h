#pragma once

#include <string>
#include <vector>

#include "story/action/action.h"

namespace quillmere::engine {
class Animator;
class AspectRatioFitter;
class CanvasGroup;
class Image;
class LayoutGroup;
class Text;
}  // namespace quillmere::engine
namespace quillmere::ui {
class TextEx;
}

namespace quillmere::action {

class ExplanatoryNotes;

/// "SA_42": the name of a new place, which the background's line brings in.
class PlaceText final : public Action {
public:
    static void Describe(engine::Schema<PlaceText>& s);

    engine::Task<> StartAction(Script currentScript) override;
    bool mIsAnimPlaying() const;

private:
    void Activate() override;
    void Deactivate() override {}

    engine::Ref<engine::Animator> mPlaceAnim;
    engine::Ref<engine::Text> mPlaceText;
};

/// One paragraph of a full-screen text.
class ScreenText_TextObj final : public engine::Component {
public:
    static void Describe(engine::Schema<ScreenText_TextObj>& s);

    void ResetValue();

    engine::Ref<ui::TextEx> text;
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

/// "SA_10": paragraphs of text over the whole screen, each faded in or typed, replacing those on
/// screen or added below them.
class ScreenText final : public Action {
public:
    static void Describe(engine::Schema<ScreenText>& s);

    void Init(const ActionInfo& info) override;
    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;

    /// A free paragraph, made when every one is in use; reset and shown.
    engine::Ref<ScreenText_TextObj> GetTextObj();
    /// Those on screen.
    int ShownParagraphs() const;

private:
    engine::Ref<engine::Object> mTextObjTemplate;
    engine::Ref<engine::CanvasGroup> mTextObjParent;
    engine::Ref<engine::Image> mGrayImg;
    engine::Ref<engine::LayoutGroup> mLayout;
    float mFadeTime = 0.45f;
    float mTextFadeTime = 0.25f;
    std::vector<engine::Ref<ScreenText_TextObj>> mTextObj;
    engine::Ref<ExplanatoryNotes> mExplanatoryNotes;
};

/// One shape of speech bubble.
class SpeechBubble_Obj final : public engine::Component {
public:
    static void Describe(engine::Schema<SpeechBubble_Obj>& s);

    void SetObject(const std::string& text, float x, float y, int fontSize);

    int mBubbleType = 0;
    /// 0 comes in by itself, 1 on "start".
    int mAnimType = 0;
    engine::Ref<ui::TextEx> mText;
    engine::Ref<engine::Animator> mAnim;
    /// A bubble that keeps its shape as it grows has both: the block of its text, and the fitter
    /// that keeps its ratio. Without them the template sizes the bubble.
    engine::Ref<engine::Object> mLayoutRoot;
    engine::Ref<engine::AspectRatioFitter> mAspectRatioFitter;
};

/// "SA_9": a comic speech bubble over the stage. The actions that own the line start, check and
/// end it; it leaves the line's music and effects to them.
class SpeechBubble final : public Action {
public:
    static void Describe(engine::Schema<SpeechBubble>& s);

    void Init(const ActionInfo& info) override;
    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;
    /// Ends the bubble on screen, unless the line asks for one of the same shape.
    engine::Task<> CheckEnd(Script line, std::string param);

    bool mInUse() const { return static_cast<bool>(mCurrentSpeechBubbleObj); }
    engine::Ref<SpeechBubble_Obj> Current() const { return mCurrentSpeechBubbleObj; }

private:
    std::vector<engine::Ref<SpeechBubble_Obj>> mSpeechBubbleObj;
    engine::Ref<SpeechBubble_Obj> mCurrentSpeechBubbleObj;
};

}  // namespace quillmere::action
