#pragma once

#include <functional>
#include <string>
#include <vector>

#include "story/action/action.h"

namespace quillmere::engine {
class Animation;
class Canvas;
class CanvasGroup;
class Image;
class InputField;
}  // namespace quillmere::engine
namespace quillmere::ui {
class TextEx;
}

namespace quillmere::action {

class Character_Game;

/// "SA_36": the player names a character in the middle of a chapter. The line ends once the
/// server has taken the name.
class UserInfo_Name final : public Action {
public:
    static void Describe(engine::Schema<UserInfo_Name>& s);

    void Init(const ActionInfo& info) override;
    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;

    virtual engine::Task<> FillGauge();
    virtual void BoxIn();
    virtual void BoxOut();

    /// What the field holds, or its hint when it holds only blanks.
    std::string GetSur() const;
    std::string GetName() const;
    /// Without blanks and pictographs, and cut to `limit` UTF-16 units.
    static std::string Filtered(std::string_view typed, int limit);
    /// The toast that refuses the name; none when it may be sent.
    static std::optional<std::string> Refusal(const std::string& names, bool korean);

private:
    /// The input types of "SA_36".
    enum class InputType { FirstName = 0, FullName = 1 };

    void Reset();
    void Activate() override;
    void Deactivate() override;
    engine::Task<> ShowCharacter(int idx);
    engine::Task<> ShowMessage();
    void LimitFields();
    engine::Task<> Confirm(InputType type, int character);
    static std::string TypedOrHint(const engine::InputField& field);

    engine::Ref<engine::CanvasGroup> mMessageCanvasGroup;
    engine::Ref<engine::CanvasGroup> mUserInfoCanvas;
    engine::Ref<engine::Canvas> mCanvas;
    engine::Ref<engine::Animation> mAnimation;
    engine::Ref<engine::Image> mRightGauge;
    engine::Ref<engine::Image> mLeftGauge;
    /// The first name, then the surname.
    std::vector<engine::Ref<engine::InputField>> mInputField;
    engine::Ref<ui::TextEx> mTitleText;
    engine::Ref<ui::TextEx> mBtnText;
    engine::Ref<engine::Object> mRespawnPos;
    engine::Ref<Character_Game> mCharacter;
    engine::TaskHandle mGaugeRoutine;
    bool mActionComplete = false;
    std::function<void()> mAction;
};

}  // namespace quillmere::action
