#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/scene/world.h"
#include "story/classic/story_event.h"
#include "story/commands/firstperson/fpc_boxes.h"
#include "story/commands/line_note.h"

namespace quillmere::commands {

class TextBoxChoice_GaugeType;

/// Row A017: a conversation through the hero's eyes. The others stand in three places on a strip
/// of the stage, come and go as the rows name them, and speak in a plain box with a tail or in a
/// box with their portrait. A row may end in answers.
class FirstPersonConversationLine final : public classic::StoryEvent {
public:
    /// What one row does to one character.
    struct FpcAnimationInfo {
        int CharacterIdx = 0;
        engine::Ref<FpcCharacter> FpcCharacter;
        int NextPos = 0;
        engine::Vec2 OffsetPos{0};
        float OffsetScale = 1;
        std::string EventPartInfo = tables::kNotSet;
    };

    static void Describe(engine::Schema<FirstPersonConversationLine>& s);

    void Initialize() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;

    engine::Task<> PutInFpcCharacter(classic::ScriptRow row);
    engine::Task<> RemoveFpcCharacter(classic::ScriptRow nextRow);
    void SetTalker(int talker);
    void SetWhite();
    void resetTextBox();
    void ResetCharacter(FpcCharacter& slot);
    bool isTextBoxActive() const;
    bool hasChoice() const;

    /// The name written with a picked answer into the back-log.
    static inline engine::WorldLocal<std::string> mBackLogName;

    std::vector<engine::Ref<FpcCharacter>> mCharacters;
    int mCurrentTalker = tables::kNotSetNumber;
    int mCurrentTextBoxType = static_cast<int>(FPC_TextBoxType::None);

private:
    using Position = FpcCharacter::Position;

    std::optional<FpcAnimationInfo> ReadEntry(const std::string& entry) const;
    engine::Ref<FpcCharacter> SlotOf(int character) const;
    engine::Ref<FpcCharacter> FreeSlot() const;
    /// Starts the walk or fade of one character, and says whether it is an entrance.
    bool Move(const FpcAnimationInfo& info, std::vector<engine::Tween>& moves);
    void ChangeCostumes(const std::vector<FpcAnimationInfo>& infos,
                        std::vector<engine::TaskHandle>& changes);
    float MarkerX(Position place) const;
    engine::Task<> ShowAnswers(classic::ScriptRow row);
    engine::Task<> CloseAnswers();
    float AnswerClipLength() const;

    engine::Ref<FpcTextBox> mFpcTextBox;
    engine::Ref<FpcCharacterTextBox> mFpcCharacterTextBox;
    engine::Ref<engine::Object> mLeftOutPos;
    engine::Ref<engine::Object> mLeftInPos;
    engine::Ref<engine::Object> mRightOutPos;
    engine::Ref<engine::Object> mRightInPos;
    engine::Ref<engine::Object> mCenterPos;
    std::vector<engine::Ref<TextBoxChoice_GaugeType>> mChoices;
    engine::Ref<engine::Object> mChoiceParent;
    engine::Ref<engine::Object> mHint;
    std::map<Position, engine::Ref<engine::Object>> mPositions;
    engine::Ref<engine::Object> mChoiceLine;
    engine::Ref<engine::Object> mChoiceParticle;
    float mPutInAnimationTime = 0.5f;
    float mPutInMoveAnimationTime = 0.5f;
    float mPutOutAnimationTime = 0.5f;
    engine::Ease mPutInAnimationEase = engine::Ease::InSine;
    engine::Ease mPutInMoveAnimationEase = engine::Ease::InSine;
    engine::Ease mPutOutAnimationEase = engine::Ease::InSine;
    float mChoiceAnimationInterval = 0.5f;
    float mChoiceDelay = 0.2f;
    int mMainChaIdx = 0;
    engine::Vec2 mSmallTextBoxSize{611, 116};
    LineNote mNote;
};

}  // namespace quillmere::commands
