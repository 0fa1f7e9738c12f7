#pragma once

#include <string>
#include <vector>

#include "story/action/action.h"

namespace quillmere::engine {
class Animation;
class Animator;
class Image;
class Material;
class Text;
}  // namespace quillmere::engine

namespace quillmere::action {

class Choice_Alarm;

/// A ringing phone icon over the blurred stage.
class Alarm_Icon final : public Action {
public:
    static void Describe(engine::Schema<Alarm_Icon>& s);

    void Init(const ActionInfo& info) override;
    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;

    /// The letter that the icon's sprite ends in names its trigger and states; "B" without one.
    const std::string& AnimType() const { return mCurrentAnimType; }

private:
    engine::Ref<engine::Image> mBlurImg;
    engine::Ref<engine::Image> mIconImg;
    engine::Ref<engine::Animator> mAnim;
    engine::Ref<engine::Object> mAlarmIcon;
    std::shared_ptr<engine::Material> mBlur;
    std::string mCurrentAnimType = "B";
};

/// "SA_50": a character's message on the lock screen, answered by "send" or "close", each of
/// which leads to a node of its own.
class Alarm_Messenger final : public Action {
public:
    static void Describe(engine::Schema<Alarm_Messenger>& s);

    engine::Task<> StartAction(Script currentScript) override;
    void Reset();

private:
    engine::Ref<engine::Animator> mAnim;
    engine::Ref<engine::Text> mNameText;
    engine::Ref<engine::Text> mDescText;
    engine::Ref<engine::Text> mTipText;
    engine::Ref<engine::Image> mProfile;
    engine::Ref<engine::Object> mTipObj;
    /// The "close" button, then the "send" one.
    std::vector<engine::Ref<Choice_Alarm>> mChoices;
};

/// Which app a box of the lock screen stands for.
QM_ENUM(AlarmBox_IconType, MESSAGE = 0, MESSENGER = 1, SNS = 2, CALL = 3, NOTICE = 4);

/// A notification box of the lock screen, which counts what has come in.
class Phone_AlarmBox final : public engine::Component {
public:
    static void Describe(engine::Schema<Phone_AlarmBox>& s);

    void Init();
    /// "-2" leaves a text as it is.
    void SetObject(int pushCount, const std::string& titleText, const std::string& descText);

    engine::Ref<engine::Animation> mAnim;
    AlarmBox_IconType mIconType = AlarmBox_IconType::MESSAGE;
    int mCurrentPushCount = 0;

private:
    engine::Ref<engine::Text> mPushCountText;
    engine::Ref<engine::Text> mTitleText;
    engine::Ref<engine::Text> mDescText;
};

/// The phone's lock screen: its clock, and a stack of boxes for the lines that carry "SA_27".
class Phone_AlarmScreen final : public engine::Component {
public:
    static void Describe(engine::Schema<Phone_AlarmScreen>& s);

    void Initialize();
    void OffBoxes();
    /// Entries of icon type, count, title and description.
    engine::Task<> StartAction(std::string alarmInfo);
    void SetTimeText(const std::string& text);

private:
    engine::Ref<engine::Text> mTimeText;
    std::vector<engine::Ref<Phone_AlarmBox>> mAlarmBoxes;
};

}  // namespace quillmere::action
