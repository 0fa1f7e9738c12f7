#pragma once

#include <string>

#include "core/singleton.h"

namespace quillmere::engine {
class Animator;
class Text;
}  // namespace quillmere::engine

namespace quillmere::classic {

/// A short message that slides in and out.
class StoryToast final : public core::Singleton<StoryToast> {
public:
    static void Describe(engine::Schema<StoryToast>& s);

    engine::Task<> Popup(std::string text, float delay, float popupTime, bool autoClose);
    /// The same as the toast's own task, closing by itself.
    void StartPopup(std::string text, float delay, float popupTime);
    engine::Task<> CloseToast();

    /// Left by a choice, to be shown before the next row. Any toast consumes it.
    std::string mSaveMsg;

private:
    engine::Ref<engine::Animator> mAnim;
    engine::Ref<engine::Text> mText;
    int mToastCount = 0;
};

/// The bubble with a tip about the choice on screen.
class ChoiceTip final : public core::Singleton<ChoiceTip> {
public:
    static void Describe(engine::Schema<ChoiceTip>& s);

    /// Shows the tip, and takes it away after ten seconds.
    engine::Task<> StartAnimation(std::string text);
    void End();

private:
    engine::Ref<engine::Text> mTipText;
    engine::Ref<engine::Animator> mAnim;
    int mTipCount = 0;
};

/// The box that explains a word of the line on screen.
class ExplanatoryNotes final : public core::Singleton<ExplanatoryNotes> {
public:
    static void Describe(engine::Schema<ExplanatoryNotes>& s);

    /// The text is shown as it stands.
    engine::Task<> OpenNotes(std::string text);
    engine::Task<> CloseNotes();

private:
    engine::Ref<engine::Text> mText;
    engine::Ref<engine::Animator> mAnim;
};

}  // namespace quillmere::classic
