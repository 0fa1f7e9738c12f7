#pragma once

#include <string_view>

#include "story/action/action.h"

namespace quillmere::action {

/// "MA_0": the stage's background.
class Background_Controller final : public Action {
public:
    engine::Task<> ChangeBackground(int bgIdx, int fadeType, int cameraEffectType);
    /// The text is "group[,]effect". The first asks the screen, the second the play state.
    bool IsSameBackground(std::string_view background) const;
    bool IsSameBackgroundForSkip(std::string_view background) const;
};

}  // namespace quillmere::action
