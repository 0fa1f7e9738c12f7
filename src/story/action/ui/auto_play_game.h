#pragma once

#include <memory>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Image;
class Sprite;
}  // namespace quillmere::engine

namespace quillmere::action {

/// The auto button: continues the story a moment after each line, at one of two speeds.
class AutoPlay_Game final : public engine::Component {
public:
    QM_NESTED_ENUM(AutoState, NONE = 0, NORMAL = 1, DOUBLE = 2);

    static void Describe(engine::Schema<AutoPlay_Game>& s);

    /// Goes to the next state, and from the last to the first.
    void ActivateAutoPlay();
    void DiableAutoPlay() { SetState(AutoState::NONE); }

private:
    void SetState(AutoState state);
    engine::Task<> AutoPlay(float delay);

    engine::TaskHandle mAutoPlayRoutine;
    AutoState mCurrentAutoState = AutoState::NONE;
    engine::Ref<engine::Image> mAutoBtn;
    /// One for each state.
    std::vector<std::shared_ptr<engine::Sprite>> mAutoSpt;
};

}  // namespace quillmere::action
