/*
 * Connects the core ports to the running chapter, and does without the chapter when no GameAdmin
 * or dress choice is in the scene.
 */
#include "story/action/action_ports.h"

#include "story/action/choice/choice_dress.h"
#include "story/action/data_game_storage.h"
#include "story/action/game_admin.h"

namespace quillmere::action {

std::optional<std::string> RunningStory::SelectedSingleDressName() const {
    const auto dress = engine::FindComponent<Choice_Dress>();
    // A dress set gives no name here, just as a choice without dress info does.
    if (!dress || !dress->DressInfo() || dress->GetDressItemSet()) return std::nullopt;
    return dress->GetDressName();
}

void RunningStory::SetChoiceAnswer(bool isEnd, const std::optional<std::string>& node) {
    const auto admin = engine::FindComponent<GameAdmin>();
    if (!admin) return;
    admin->mGameData.IsEnd = isEnd;
    // Without a node the chapter stays where it is, though the end flag is written either way.
    if (node) admin->mGameData.SetNode(*node);
}

void SavedGames::ResetSaveData() {
    // A chapter that is still open would store its position again as it closes.
    if (const auto admin = engine::FindComponent<GameAdmin>()) admin->DropGameData();
    Data_GameStorage::ResetSaveData();
}

}  // namespace quillmere::action
