#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace quillmere::ui {

/// A short effect under the finger, which hides itself when it is over.
class PreTouchEffect final : public engine::Component {
public:
    void PlayEffect();

private:
    void MoveToTouch();
    engine::Task<> HideWhenOver();
};

/// Reports the first finger, and plays an effect wherever it is lifted.
class TouchManager final : public engine::Component {
public:
    using TouchDelegate = engine::Event<>::Handler;

    static void Describe(engine::Schema<TouchManager>& s);

    /// None when no scene holds one.
    static engine::Ref<TouchManager> Instance();

    static inline engine::WorldLocal<engine::Event<>> OnTouchDown;
    static inline engine::WorldLocal<engine::Event<>> OnTouchUp;
    static inline engine::WorldLocal<engine::Event<>> OnTouchDrag;

private:
    void OnEnable() override;
    void OnDisable() override { OnTouchUp->Remove(*this); }
    void OnUpdate() override;
    void ShowEffect();

    static inline engine::WorldLocal<engine::Ref<TouchManager>> _instance;

    engine::Ref<PreTouchEffect> touchEffect;
    engine::Ref<engine::Object> trans;

    std::vector<engine::Ref<PreTouchEffect>> effectObjList;
};

}  // namespace quillmere::ui
