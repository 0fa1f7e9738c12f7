#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "story/action/action.h"

namespace quillmere::engine {
class Animator;
class Image;
class Text;
}  // namespace quillmere::engine

namespace quillmere::action {

/// "SA_16": the message in the global toast, gone by itself, or until the story moves on when its
/// second field is true.
class System_Toast final : public Action {
public:
    static void Describe(engine::Schema<System_Toast>& s);

    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;

private:
    void Activate() override {}
    void Deactivate() override {}

    bool useTouch = false;
};

/// A card that tells what was obtained: an icon, a title and a description of its kind.
class Toast_IconObj final : public engine::Component {
public:
    static void Describe(engine::Schema<Toast_IconObj>& s);

    /// Shows the card, and calls `onDone` once it has gone.
    void SetToast(TOAST_ICON_TYPE type, const std::string& titleText, std::function<void()> onDone);

private:
    engine::Task<> Pop(std::function<void()> onDone);

    engine::Ref<engine::Image> mIcon;
    engine::Ref<engine::Text> mTitleTxt;
    engine::Ref<engine::Text> mDescTxt;
    engine::Ref<engine::Animator> mAnim;
    float mWaitTime = 2;
};

/// The game screen's stack of icon toasts, downwards from a start position.
class Toast_IconController final : public engine::Component {
public:
    static void Describe(engine::Schema<Toast_IconController>& s);

    void AddToast(TOAST_ICON_TYPE type, const std::string& titleText);
    /// The slots that cards stand in now.
    std::vector<int> Slots() const;

private:
    engine::Ref<Toast_IconObj> GetIcon();
    int FreeSlot() const;

    engine::Ref<engine::Object> mToastTemplate;
    std::vector<engine::Ref<Toast_IconObj>> mIcons;
    engine::Vec2 mStartPos{195, -120};
    engine::Vec2 mIntervalPos{0, -125};
    std::map<int, engine::Ref<Toast_IconObj>> mPosition;
};

}  // namespace quillmere::action
