#pragma once

#include <vector>

#include "story/classic/story_event.h"
#include "story/commands/line_note.h"

namespace quillmere::engine {
class CanvasGroup;
class Image;
class VerticalLayoutGroup;
}  // namespace quillmere::engine
namespace quillmere::ui {
class TextEx;
}

namespace quillmere::commands {

/// One line of the typing page.
class TypingLine_TextObj final : public engine::Component {
public:
    static void Describe(engine::Schema<TypingLine_TextObj>&) {}

    /// Empty, every character shown, transparent and hidden.
    void ResetValue();

    engine::Ref<ui::TextEx> text;
    engine::Ref<engine::CanvasGroup> canvasGroup;

private:
    void OnCreate() override;
};

/// Row A008: lines typed or faded in on a page of their own, over a dimmed stage if the row asks.
/// A row that allows it lets the next A008 row add its line below.
class TypingLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<TypingLine>& s);

    void Initialize() override {}
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    /// The first hidden line, or a new one, reset and shown.
    engine::Ref<TypingLine_TextObj> GetTextObj();
    /// The lines on the page.
    int ShownLines() const;

private:
    void ResetAll();

    float mFadeTime = 0.45f;
    float mTextFadeTime = 0.25f;
    std::vector<engine::Ref<TypingLine_TextObj>> mTextObj;
    engine::Ref<engine::Object> mTextObjPrefab;
    engine::Ref<engine::CanvasGroup> mTextObjParent;
    engine::Ref<engine::Image> mGrayImg;
    engine::Ref<engine::VerticalLayoutGroup> mLayout;
    LineNote mNote;
};

}  // namespace quillmere::commands
