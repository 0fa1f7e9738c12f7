#pragma once

#include "core/ports/action_story_port.h"
#include "core/ports/saved_games_port.h"

namespace quillmere::action {

/// Hands the server's choice answers to the chapter being played, if there is one.
class RunningStory final : public core::ActionStoryPort {
public:
    /// That of the dress choice on screen.
    std::optional<std::string> SelectedSingleDressName() const override;
    void SetChoiceAnswer(bool isEnd, const std::optional<std::string>& node) override;
};

class SavedGames final : public core::SavedGamesPort {
public:
    void ResetSaveData() override;
};

}  // namespace quillmere::action
