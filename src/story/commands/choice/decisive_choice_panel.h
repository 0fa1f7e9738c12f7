#pragma once

#include <functional>
#include <string>
#include <vector>

#include "story/classic/story_event.h"
#include "story/commands/choice/choice.h"

namespace quillmere::engine {
class Animator;
class CanvasGroup;
}  // namespace quillmere::engine
namespace quillmere::classic {
class Character;
}

namespace quillmere::commands {

class DecisiveChoicePanel;

/// An answer of a title's decisive panel, taken by a tap or by a press on its gauge.
class DecisiveChoice final : public Choice {
public:
    static void Describe(engine::Schema<DecisiveChoice>& s);

    void Initialize() override;
    void OnClick() override;
    void ResetGuage() override;
    /// `typeString` is the answer's text.
    void SetObject(int index, std::string typeString, std::string command,
                   std::string isObtain) override;
    engine::Task<> FillGauge() override;
    void BoxOut() override;

    std::string description() const;
    void SetDescription(std::string_view text);
    engine::Ref<DecisiveChoicePanel> root() const { return _root; }
    /// Stops taking touches once the panel goes.
    void Close();

    /// Runs after the button's own click, whether or not that sent anything.
    std::function<void()> onPicked;

private:
    /// Made only by its `SetObject`.
    void OnCreate() override {}

    engine::Ref<engine::Text> _lbText;
    engine::Ref<engine::Image> _longTap;
    engine::Ref<engine::CanvasGroup> _canvasgroup;
    engine::Ref<DecisiveChoicePanel> _root;
};

/// Row A013: the title's own panel for a decisive moment, with a character, their line and the
/// answers. Its state machine comes in with "choicesCount" and goes out with "selectedIndex".
class DecisiveChoicePanel final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<DecisiveChoicePanel>& s);

    /// The panel is made for each row, so there is nothing to set up.
    void Initialize() override {}
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;
    void EndEvent(classic::ScriptRow nextRow) override;

    /// Builds the panel for the row. False, with the reason logged, when the title's panel
    /// cannot show it.
    bool init(const classic::ScriptRow& row);
    void release();

    engine::Ref<engine::Animator> animator() const { return _animator; }
    std::string talk() const;
    void SetTalk(std::string_view text);
    int choicesCount() const { return static_cast<int>(_choices.size()); }

private:
    engine::Task<> AwaitAnimator();

    engine::Ref<classic::Character> _character;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Text> _lbTalk;
    std::string _currentPartInfo;
    std::vector<engine::Ref<DecisiveChoice>> _choices;
    int _selectedIndex = -1;
    engine::Ref<engine::Object> mPanel;
};

}  // namespace quillmere::commands
