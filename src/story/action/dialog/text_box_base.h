#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Animator;
class Image;
class Sprite;
class Text;
}  // namespace quillmere::engine
namespace quillmere::ui {
class AnimatedContentSizeFitter;
class TextEx;
}  // namespace quillmere::ui

namespace quillmere::action {

/// A box in which somebody's line is typed.
class TextBox_Base : public engine::Component {
public:
    /// Speech, thought, and closed.
    QM_NESTED_ENUM(TextBoxState, NORMAL = 0, THINK = 1, NONE = 2);

    /// Runs once, when the box is first shown.
    virtual void Initialize() {}
    /// Ends when the line has been typed and logged. Each kind of box says what `etc` holds.
    virtual engine::Task<> SetDialog(std::string script, std::string name, int talker,
                                     TextBoxState dialogType, std::vector<std::string> etc) = 0;
    /// Closes the box.
    virtual void ResetDialog() = 0;

private:
    void OnCreate() override { Initialize(); }
};

/// What the two boxes of the dialogue share: a balloon with a name tag, which stays open while one
/// talker goes on in the same way.
class DialogBalloon : public TextBox_Base {
public:
    static void Describe(engine::Schema<DialogBalloon>& s);

    void ResetDialog() override;

protected:
    void SetNameTag(const std::string& name, int talker);
    bool IsOpenFor(int talker, TextBoxState dialogType) const;
    void SetLook(TextBoxState dialogType);
    /// Prepares the text for typing, and shows the box unless the text is blank.
    void ShowWith(std::string script);
    /// Records whose box this now is, and logs its first line.
    void FinishOpening(std::string script, std::string name, int talker, TextBoxState dialogType);
    /// A further line is logged without a name.
    static void LogContinuation(std::string script);

    engine::Ref<ui::TextEx> mScriptText;
    engine::Ref<engine::Animator> mAnim;
    engine::Ref<ui::AnimatedContentSizeFitter> mTextBoxFitter;

private:
    static constexpr int kNobody = -1;

    engine::Ref<engine::Image> mTalkBox;
    engine::Ref<engine::Image> mNameTag;
    engine::Ref<engine::Text> mName;
    std::shared_ptr<engine::Sprite> mTalkBoxSpt;
    std::shared_ptr<engine::Sprite> mTalkBoxThinkSpt;
    int mCurrentTalker = kNobody;
    TextBoxState mCurrentTextBoxState = TextBoxState::NONE;
};

}  // namespace quillmere::action
