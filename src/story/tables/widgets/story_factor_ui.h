#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas/image.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Animator;
class Image;
class LayoutGroup;
class Text;
}  // namespace quillmere::engine

namespace quillmere::tables {

struct StoryFactorTable;

/// Base of the widgets that show a factor, and play a change of it. Their state machine has an
/// integer "Type" and a trigger "End", and no state that loops.
class StoryFactorUI : public engine::Component {
public:
    static void Describe(engine::Schema<StoryFactorUI>& s);

    /// Takes up a factor and its pictures. False when it is not one that is shown.
    bool SetFactorImage(int factorIdx);
    virtual void SetFactorText(std::string_view factorText) {}
    /// The progress widget's fill.
    virtual void SetOthers(float thing) {}
    void Release() { mCurrentFactorTable = nullptr; }
    /// The factor already has its new value; `change` led to it.
    virtual engine::Task<> FactorChangeAnimation(int animationType, int change) = 0;

protected:
    virtual void ShowPictures(const StoryFactorTable& factor) = 0;
    void ShowText(engine::Text& label, std::string_view text) const;
    engine::Task<> WaitForAnimation();
    engine::Task<> HoldAndLeave();

    std::shared_ptr<StoryFactorTable> mCurrentFactorTable;
    engine::Ref<engine::Animator> mAnim;
    engine::Ref<engine::Image> mIconImg;
    float mViewFactorTime = 1;
};

/// An icon alone.
class StoryFactorUI_InfoType final : public StoryFactorUI {
public:
    static void Describe(engine::Schema<StoryFactorUI_InfoType>& s);
    engine::Task<> FactorChangeAnimation(int animationType, int change) override;

private:
    void ShowPictures(const StoryFactorTable& factor) override;
};

/// An icon and a text in a frame.
class StoryFactorUI_NormalType final : public StoryFactorUI {
public:
    static void Describe(engine::Schema<StoryFactorUI_NormalType>& s);
    void SetFactorText(std::string_view factorText) override;
    engine::Task<> FactorChangeAnimation(int animationType, int change) override;

private:
    void ShowPictures(const StoryFactorTable& factor) override;

    engine::Ref<engine::Image> mUIImg;
    engine::Ref<engine::LayoutGroup> mLayoutGroup;
    engine::Ref<engine::Text> mText;
};

/// A gauge with a percentage.
class StoryFactorUI_ProgressType final : public StoryFactorUI {
public:
    static void Describe(engine::Schema<StoryFactorUI_ProgressType>& s);
    void SetFactorText(std::string_view factorText) override;
    void SetOthers(float thing) override;
    engine::Task<> FactorChangeAnimation(int animationType, int change) override;

private:
    void ShowPictures(const StoryFactorTable& factor) override;

    engine::Ref<engine::Image> mUIImg;
    engine::Ref<engine::Image> mProgressBarBg;
    engine::Ref<engine::Image> mProgressTextBg;
    engine::Ref<engine::Text> mText;
    float mFactorUpgradeTime = 1;
};

}  // namespace quillmere::tables
