#pragma once

#include <vector>

#include "story/classic/story_event.h"
#include "story/commands/line_note.h"

namespace quillmere::engine {
class Animator;
class AspectRatioFitter;
class Image;
}  // namespace quillmere::engine
namespace quillmere::ui {
class TextEx;
}

namespace quillmere::commands {

QM_ENUM(TalkBoxType, TalkBoxType_0 = 0, TalkBoxType_1 = 1, TalkBoxType_2 = 2, TalkBoxType_3 = 3,
        TalkBoxType_4 = 4, TalkBoxType_5 = 5, TalkBoxType_6 = 6, TalkBoxType_7 = 7);
/// A `Once` box opens once and is retyped by the rows that follow; a `Loop` box plays its
/// entrance on every row.
QM_ENUM(TalkBoxAnimationType, Once = 0, Loop = 1);

/// One balloon style of the talk-box command.
class TalkBox final : public engine::Component {
public:
    static void Describe(engine::Schema<TalkBox>& s);

    void SetObject(const std::string& text, float x, float y, int fontSize);
    /// Sizes the balloon to the text at its picture's ratio.
    void SetScale();
    void ReturnTalkBox() { mIsUse = false; }

    engine::Ref<ui::TextEx> mText;
    engine::Ref<engine::Image> mBox;
    engine::Ref<engine::Object> mRectTrans;
    engine::Ref<engine::Object> mLayoutRoot;
    TalkBoxType mTalkBoxType = TalkBoxType::TalkBoxType_0;
    TalkBoxAnimationType mTalkBoxAnimType = TalkBoxAnimationType::Once;
    engine::Ref<engine::Animator> mAnim;
    engine::Vec2 mMaxSize{0, 0};
    bool mUseSetScale = false;
    engine::Ref<engine::AspectRatioFitter> mAspectRatioFitter;
    bool mIsUse = false;

private:
    engine::Vec2 blankSpace{150, 130};
    engine::Vec2 originalBoxSize{556, 275};
};

/// A balloon over the stage for any row whose `String_7` begins with "1": style, place and font
/// size come from that cell. Rows of one code and style that follow retype an open balloon.
class TalkBoxLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<TalkBoxLine>& s);

    void Initialize() override {}
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    engine::Ref<TalkBox> Current() const { return mCurrentTalkbox; }

private:
    engine::Task<> AwaitPhone(const tables::ScriptTable& row);

    std::vector<engine::Ref<TalkBox>> mTalkBoxList;
    float mAnimationTime = 0.3f;
    engine::Ref<TalkBox> mCurrentTalkbox;
    LineNote mNote;
};

}  // namespace quillmere::commands
