#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/enums.h"
#include "core/singleton.h"

namespace quillmere::engine {
class Animator;
class Button;
}  // namespace quillmere::engine

/// Numbered overlays that teach the game, each shown once per installation.
namespace quillmere::lobby {

/// The overlays' templates, in the order of their ids: the component of "tutorial/TutorialTable".
class TutorialTable final : public engine::Component {
public:
    static void Describe(engine::Schema<TutorialTable>& s);

    std::vector<std::string> mTutorials;
};

/// Shows an overlay as a popup layer unless it was shown before, and closes it when its animation
/// leaves its closing state. The shown ones are bits of the preference "tutorial_flags".
class TutorialManager final : public core::Singleton<TutorialManager> {
public:
    static void Describe(engine::Schema<TutorialManager>&) {}

    /// `callBack` runs when the overlay closes; it is kept even when nothing is shown.
    void Show(int id, std::function<void()> callBack = {});
    void Show(Enums::TutorialIds id, std::function<void()> callBack = {}) {
        Show(static_cast<int>(id), std::move(callBack));
    }
    void Hide();
    /// Fires the trigger "Proceed" of the open overlay.
    void Proceed();
    bool TutorialCheck(int id) const;
    void Reset();
    void Reset(int id);

    engine::Ref<engine::Object> Current() const { return _currentTutorial; }

private:
    const std::vector<std::string>& Table();

    engine::Ref<engine::Button> _tapBtn;
    std::vector<std::string> _table;
    bool _tableLoaded = false;
    engine::Ref<engine::Object> _currentTutorial;
    engine::Ref<engine::Animator> _currentTutorialAnimator;
    std::function<void()> OnCallBack;
};

/// Closes the open overlay when its animator leaves the state of this name.
class TutorialCloser final : public engine::Component {
public:
    static void Describe(engine::Schema<TutorialCloser>& s);

private:
    void OnUpdate() override;

    engine::Ref<engine::Animator> mAnim;
    std::string mState;
    bool mInState = false;
};

/// Stops the game's clock while the overlay's animator is in the state of this name.
class TutorialFreeze final : public engine::Component {
public:
    static void Describe(engine::Schema<TutorialFreeze>& s);

private:
    void OnUpdate() override;
    void OnDisable() override;
    void Leave();

    engine::Ref<engine::Animator> mAnim;
    std::string mState;
    bool mInState = false;
    float orgTimeScale = 1;
};

/// Lets the overlay's buttons set its animator's "Push".
class TutorialEvent final : public engine::Component {
public:
    static void Describe(engine::Schema<TutorialEvent>& s);

    void SetBool(bool value);

private:
    engine::Ref<engine::Animator> mAnim;
};

}  // namespace quillmere::lobby
