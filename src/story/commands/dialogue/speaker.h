#pragma once

#include <optional>
#include <string>
#include <vector>

#include "story/classic/story_event.h"
#include "story/commands/line_note.h"

namespace quillmere::engine {
class Animation;
class Material;
}  // namespace quillmere::engine

namespace quillmere::commands {

class ChoiceTimer;
class SpeakerCharacter;
class SpeakerTextBox;
class TextBoxChoice_GaugeType;

/// The material that a row's `String_8` cell ("character, material") gives a character, or none.
std::shared_ptr<engine::Material> CharacterMaterial(const std::string& cell, int character);
/// The same, told apart from a cell that chooses nothing: the inner one is empty when the chosen
/// material is missing.
std::optional<std::shared_ptr<engine::Material>> ChosenCharacterMaterial(const std::string& cell,
                                                                         int character);

/// The dialogue rows A001 to A004: a portrait and a speech box that come in from one side, and up
/// to five answers. A speaker who goes on talking stays on screen.
class Speaker final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<Speaker>& s);

    void Initialize() override;
    engine::Task<> Preload() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;
    void ResetPosition();

private:
    enum class State { OUT, IN, Choice5_IN };

    /// "LeftIn" or "RightIn" for "In".
    std::string Clip(std::string_view move) const;
    void WriteBackLog(const tables::ScriptTable& row) const;
    /// Builds the portrait with the face that it has now. True when the row asks for another.
    engine::Task<bool> PreparePortrait(classic::ScriptRow row);
    /// Returns how much of the entrance is still to play.
    engine::Task<float> Enter();
    void ChangeLook(const tables::ScriptTable& row, bool hasNewLook, float entranceLeft);
    engine::Task<> ShowAnswers(classic::ScriptRow row);
    engine::Task<> MakeRoomForAnswers();
    engine::Task<> CloseAnswers();
    float AnswerClipLength() const;
    bool StaysFor(const tables::ScriptTable& nextRow) const;
    engine::Task<> Leave(classic::ScriptRow nextRow);
    void BecomeOut();

    bool mIsLeft = true;
    engine::Ref<engine::Animation> mAnimation;
    engine::Ref<engine::Object> mChoiceLine;
    engine::Ref<SpeakerTextBox> mSpeakerTextBox;
    std::vector<engine::Ref<TextBoxChoice_GaugeType>> mChoices;
    engine::Ref<ChoiceTimer> mChoiceTimer;
    engine::Ref<SpeakerCharacter> mSpeakerCharacter;
    engine::Ref<engine::Object> mChoiceParticle;
    engine::Ref<engine::Object> mHint;
    // Fractions of a clip: of the exit when the other side speaks next, of a button's entrance
    // before the next button, and of the line's entrance before its text.
    float mAnimationInterval = 0.5f;
    float mChoiceAnimationInterval = 0.5f;
    float mAnimationOffset = 0.1f;
    float mInAnimationTime = 0.15f;

    State mCurrentState = State::OUT;
    int mCurrentCharacter = 99;
    int mCurrentBgIndex = -1;
    std::string mCurrentPartInfo;
    std::optional<std::string> backLogName;
    LineNote mNote;
    bool mShowsTip = false;
    bool mShowsAnswers = false;
};

}  // namespace quillmere::commands
