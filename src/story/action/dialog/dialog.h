#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "story/action/action.h"
#include "story/action/texts/line_overlays.h"

namespace quillmere::engine {
class Canvas;
}

namespace quillmere::action {

class Character_Game;
class Choice_Controller;
class ExplanatoryNotes;
class TextBox_DialogCharacter;
class TextBox_DialogNormal;
struct Data_CharacterInfo;

/// "MA_1": characters on stage, and what they say. Both stay from one line to the next, and are
/// recorded in the play state.
class Dialog final : public Action {
public:
    static void Describe(engine::Schema<Dialog>& s);

    void Init(const ActionInfo& info) override;
    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;
    void SkipStartAction(const Script& currentScript) override;
    void SkipEndAction(const Script& nextScript) override;
    /// The camera on a character, unless the next line cuts to one itself; and, when the next line
    /// is a dialogue line, the cast and the open box.
    engine::Task<> Restore(const Data_Game& saved, const Script& startScript) override;

    /// Opens or continues a text box, from the value of an "SA_0".
    engine::Task<> SetDialogBox(std::string dialogInfo);
    void RiseOverChoices(bool rise);
    void RemoveDialogBox();

    /// Puts the entries of an "SA_1" on stage.
    engine::Task<> SetCharacter(std::vector<std::string> entries);
    engine::Task<> ExitCharacter(std::vector<int> characterIdx);
    /// None for one that has not been created. Creating one without a skeleton throws.
    engine::Ref<Character_Game> GetCharacter(int characterIdx, bool create);
    static void SetCharacterAnimation(Character_Game& character, const Data_CharacterInfo& look);

private:
    // dialog.cpp
    void Activate() override;
    void Deactivate() override;
    engine::Task<> UpdateCast(Script line);
    engine::Task<> MoveCamera(Script line);
    engine::Task<> ShowText(Script line);
    engine::Task<> CloseNote();
    /// Those of `present` that a line leaves behind, if it is the first of its node.
    std::vector<int> LeftBehind(const Script& line, std::vector<int> present) const;
    void SkipCast(const Script& line);

    // dialog_characters.cpp
    /// Yields how long the move takes; none when the slot has no place on the stage.
    std::optional<float> MoveTo(Character_Game& character, Position slot) const;
    std::optional<float> MoveOff(Character_Game& character, Position slot) const;
    void ChangeExpression(const std::string& entry);
    engine::Vec3 CameraTarget(const std::string& characterIdx);
    /// -1 for a talker on the left, 1 on the right, else 0.
    int SideOf(int talker) const;

    engine::Ref<engine::Object> mRespawnPos;
    engine::Ref<TextBox_DialogNormal> mDialogNormal;
    engine::Ref<TextBox_DialogCharacter> mDialogCharacter;
    engine::Ref<engine::Canvas> mDialogCanvas;
    /// Holds both boxes, and lifts them clear of the answers of their line.
    engine::Ref<engine::Object> mBoxes;
    float mRiseOverChoices = 0;
    engine::Ref<Choice_Controller> mChoiceController;
    /// Each is made on first use and kept, hidden while off stage.
    std::map<int, engine::Ref<Character_Game>> mCharacters;
    /// The slot of each character on stage.
    engine::OrderedMap<int, Position> mCharacterPos;
    LineOverlays mOverlays;
    engine::Ref<ExplanatoryNotes> mExplanatoryNotes;
    float mFadeTime = 0.025f;
};

}  // namespace quillmere::action
