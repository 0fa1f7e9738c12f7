#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Animator;
class Image;
class Material;
}  // namespace quillmere::engine

namespace quillmere::ui {
class AnimatedContentSizeFitter;
class TextEx;
}  // namespace quillmere::ui

namespace quillmere::commands {

/// The speech box with its name plate. It turns into a bubble for thoughts.
class SpeakerTextBox final : public engine::Component {
public:
    static void Describe(engine::Schema<SpeakerTextBox>& s);

    void Initialize();
    /// Shows the speaker's name and returns it; none for a line without one.
    std::optional<std::string> SetTextSetting(int character, const std::string& name);
    /// Takes the line, with none of it visible yet. A blank one hides the box.
    void SetText(const std::string& text);
    /// Types the line.
    engine::Task<> StartEvent();
    void EndEvent();
    engine::Task<> UseThinkTheme(bool on, float seconds);
    /// The side of the speaker that the tail points to.
    void SetIsLeft(bool isLeft) { mIsLeft = isLeft; }

    engine::Ref<ui::AnimatedContentSizeFitter> mAnimatedFitter;
    engine::Ref<ui::TextEx> mText;

private:
    void OnEnable() override;
    void ShowName(const std::string& name, engine::Color color);

    bool mIsLeft = true;
    engine::Ref<engine::Object> mNameGo;
    /// What points at the portrait.
    engine::Ref<engine::Object> mTails;
    engine::Ref<engine::Animator> mAnimator;
    engine::Ref<engine::Image> mTextBox;
    engine::Ref<engine::Image> mNameDeco;
    std::vector<engine::Ref<engine::Image>> mThinkTails;
    engine::Ref<ui::TextEx> mName;
    std::shared_ptr<engine::Material> mMaterial;
    /// The bubble has been asked for, and has been reached.
    bool mIsMind = false;
    bool mUseThinkTheme = false;
};

}  // namespace quillmere::commands
