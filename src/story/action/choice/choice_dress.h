#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "story/action/action.h"

namespace quillmere::engine {
class CanvasGroup;
}  // namespace quillmere::engine

namespace quillmere::action {

class Character_Game;
class Choice_Controller;

/// A costume on offer in a dress choice, and the figure that wears it.
struct ChoiceDressInfo {
    int chaIdx = 0;
    std::string choice_1;
    std::string choice_2;  ///< may be empty
    std::string tipText;
    std::string itemName;       ///< empty without a costume
    std::int64_t dressTid = 0;  ///< the closet's entry; 0 for the character's own clothes
    engine::Ref<Character_Game> character;
};

/// "SA_38": the character dressed in each costume on offer, one at a time between two arrows, with
/// the costume's choices below.
class Choice_Dress final : public Action {
public:
    static void Describe(engine::Schema<Choice_Dress>& s);

    void Init(const ActionInfo& info) override;
    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;

    /// The arrows: -1 left, 1 right.
    void Next(int dir);
    /// A costume is on show.
    bool DressInfo() const;
    /// The costume on show is a set of dresses.
    bool GetDressItemSet() const;
    std::string GetDressName() const;

    int CurrentIdx() const { return mCurrentIdx; }

private:
    void Activate() override;
    void Deactivate() override;
    void Reset();
    void SetCurrentIdx(int idx);
    engine::Task<> Dress(ChoiceDressInfo& info);
    engine::Task<> RotateCharacters(int dir);

    engine::Ref<engine::Object> mRespawnPos;
    engine::Ref<engine::CanvasGroup> mChoiceDressCanvas;
    engine::Ref<Choice_Controller> mChoiceController;
    engine::Ref<engine::Object> mLeftBtn;
    engine::Ref<engine::Object> mRightBtn;
    int mCurrentIdx = -1;
    std::vector<ChoiceDressInfo> mChoiceInfos;
    engine::TaskHandle mChoiceCoroutine;
    engine::TaskHandle mSetChoiceCoroutine;
    bool mIsSelect = false;
    /// The bars are in the choice layout for this action.
    bool mBarsSwitched = false;
};

}  // namespace quillmere::action
