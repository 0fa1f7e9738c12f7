#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "story/classic/story_event.h"

namespace quillmere::engine {
class Animator;
class AspectRatioFitter;
class CanvasGroup;
class Image;
class LayoutGroup;
class Sprite;
}  // namespace quillmere::engine
namespace quillmere::ui {
class TextEx;
}

namespace quillmere::commands {

/// A free-form box of the A019 row: a picture with up to five lines of text on it. Its lines are
/// copies of a hidden one, kept for reuse.
class CustomTextBox final : public engine::Component {
public:
    static void Describe(engine::Schema<CustomTextBox>& s);

    engine::Ref<ui::TextEx> AddText(const std::string& text);
    void ClearAllText();
    void SetBackground(const std::shared_ptr<engine::Sprite>& sprite);
    /// With `isOn` the box keeps its picture's shape and a margin of half the picture around the
    /// text; without, it has the picture's border for a margin.
    void FitAspectRatio(bool isOn);

    engine::Vec2 anchoredPosition() const;
    void setAnchoredPosition(engine::Vec2 position);
    void setTextColor(engine::Color color);
    const std::vector<engine::Ref<ui::TextEx>>& Texts() const { return _usedTexts; }
    int SpareTexts() const { return static_cast<int>(_extraTexts.size()); }

private:
    void OnCreate() override;
    void TakeParts();

    engine::Ref<engine::Object> _rectTransform;
    engine::Ref<engine::LayoutGroup> _layoutGroup;
    engine::Ref<engine::AspectRatioFitter> _aspectRatioFitter;
    engine::Ref<ui::TextEx> _origin;
    engine::Ref<engine::Image> _spBackground;
    engine::Color _textColor = engine::Color::White();
    /// The fitter's ratio as the box was made, for a row that gives it no picture.
    std::optional<float> mOwnRatio;
    std::vector<engine::Ref<ui::TextEx>> _usedTexts;
    std::vector<engine::Ref<ui::TextEx>> _extraTexts;
};

/// Row A019: puts a free-form text box where the row says, either in place of the boxes on screen
/// or beside them. Boxes are never destroyed; the spare ones are reused.
class CustomTextBoxLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<CustomTextBoxLine>& s);

    void Initialize() override;
    engine::Task<> Preload() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    engine::Ref<CustomTextBox> AddTextBox();
    void ClearAllTextBox();
    const std::vector<engine::Ref<CustomTextBox>>& Boxes() const { return _usedTextBoxes; }

private:
    engine::Vec2 PlaceOf(const std::string& cell) const;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<CustomTextBox> _origin;
    engine::Ref<engine::Object> _rectTransform;
    engine::Ref<engine::Object> _rootRectTransform;
    std::vector<engine::Ref<CustomTextBox>> _usedTextBoxes;
    std::vector<engine::Ref<CustomTextBox>> _extraTextBoxes;
};

}  // namespace quillmere::commands
