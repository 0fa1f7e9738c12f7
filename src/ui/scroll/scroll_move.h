#pragma once

#include "engine/base/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace quillmere::ui {

class UGUIScrollRect;

/// The timing of all the `ScrollMove`s of a scene.
class ScrollManager final : public engine::Component {
public:
    static void Describe(engine::Schema<ScrollManager>& s);

    /// The one that started last, or none.
    static engine::Ref<ScrollManager> Instance() { return *sInstance; }

    /// From the fraction of the time to the fraction of the way.
    engine::Curve scrollMoveStyle = engine::Curve::Linear(0, 0, 1, 1);
    /// 0 switches the movements off.
    float playTime = 0;
    float delayTime = 0;
    bool isRepeatMove = false;

private:
    // Already when it is created, since the lists may start before it does.
    void OnCreate() override { sInstance = this; }
    void OnStart() override { sInstance = this; }

    static inline engine::WorldLocal<engine::Ref<ScrollManager>> sInstance;
};

QM_ENUM(ScrollMoveDirection, TopToBottom, BottomToTop, LeftToRight, RightToLeft);

/// Scrolls a list from one end to the other by itself, to show what it holds.
class ScrollMove final : public engine::Component {
public:
    static void Describe(engine::Schema<ScrollMove>& s);

    void Set();
    void PlayMove();

private:
    void OnStart() override { Set(); }
    void OnEnable() override;

    engine::Task<> SetUp();
    engine::Task<> Move(engine::Ref<ScrollManager> timing);
    bool IsLongEnough() const;
    void ShowProgress(float fraction);

    ScrollMoveDirection direction = ScrollMoveDirection::BottomToTop;
    engine::Ref<UGUIScrollRect> scroll;

    engine::TaskHandle mMoving;
    bool isMove = false;
    bool isInit = false;
};

}  // namespace quillmere::ui
