#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Image;
class Sprite;
class Text;
}  // namespace quillmere::engine

namespace quillmere::commands {

/// Base of the choice buttons of both engines, as the hint button sees them.
class HintedChoice : public engine::Component {
public:
    virtual void HintControl(bool on) = 0;
    /// The script or node being played. One watched video opens the hints of all its choices.
    virtual std::string HintScope() const = 0;
};

/// One badge that tells what an answer does to a factor. Its template is "story/HintBadge".
class Choice_HintObj final : public engine::Component {
public:
    static void Describe(engine::Schema<Choice_HintObj>& s);

    void SetHintObj(std::shared_ptr<engine::Sprite> icon, std::string_view valueText);

private:
    engine::Ref<engine::Image> mTapImg;
    engine::Ref<engine::Image> mPlateImg;
    engine::Ref<engine::Text> mText;
};

/// The button that reveals those badges, for free or for a video. Its template is
/// "story/HintButton".
class Choice_Hint final : public engine::Component {
public:
    static void Describe(engine::Schema<Choice_Hint>& s);

    void HintBtn();
    void PopChoiceHint(bool btnProduct);

    /// The action engine's buttons, and the classic ones.
    std::vector<engine::Ref<HintedChoice>> mChoices;
    std::vector<engine::Ref<HintedChoice>> mChoices_old;

private:
    void OnCreate() override;
    void OnEnable() override;
    const std::vector<engine::Ref<HintedChoice>>& Buttons() const;
    void WatchVideo();
    void Toggle();

    engine::Ref<engine::Image> mHintOn;
    engine::Ref<engine::Image> mHintIcon;
    engine::Ref<engine::Image> mHintTuto;
    engine::Ref<engine::Object> mTutorialObj;
    bool mUsingHint = false;
    std::set<std::string> mWatchNodeList;
};

}  // namespace quillmere::commands
