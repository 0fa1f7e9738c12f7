#pragma once

#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "story/classic/story_event.h"

namespace quillmere::engine {
class Animation;
class Image;
class Text;
}  // namespace quillmere::engine

namespace quillmere::commands {

/// One notification on the lock screen, for one kind of app, with its unread count.
class AlarmBox final : public engine::Component {
public:
    /// Each name is also the name of the icon's sprite.
    QM_NESTED_ENUM(IconType, message_icon = 0, messenger_icon = 1, sns_icon = 2, call_icon = 3,
                   notice_icon = 4);

    static void Describe(engine::Schema<AlarmBox>& s);

    void Init();
    void InsertImage();
    void DeleteImage();
    /// Adds to the count, and takes the texts unless they are "-2".
    void SetObject(int count, const std::string& title, const std::string& text);

    engine::Ref<engine::Animation> mAnim;
    IconType mIconType = IconType::message_icon;
    int mCurrentPushCount = 0;

private:
    engine::Ref<engine::Image> mMessageBox;
    engine::Ref<engine::Image> mPushIcon;
    engine::Ref<engine::Image> mAlarmIcon;
    engine::Ref<engine::Text> mPushCountText;
    engine::Ref<engine::Text> mTitleText;
    engine::Ref<engine::Text> mDescText;
};

/// The phone's lock screen: the clock and a stack of notifications.
class AlarmScreen final : public engine::Component {
public:
    static void Describe(engine::Schema<AlarmScreen>& s);

    void Initialize();
    void InsertImage();
    /// Adds the notifications of a C001 row, one box after another.
    engine::Task<> StartEventCoroutine(classic::ScriptRow row);
    void OffBoxes();
    /// A tap on the lock screen reads on.
    void Next();

    engine::Ref<engine::Text> mTimeText;
    std::vector<engine::Ref<AlarmBox>> mAlarmBoxes;
    engine::Ref<engine::Image> mAlamButton;

private:
    engine::Ref<engine::Image> mScreenBg_1;
    engine::Ref<engine::Image> mScreenBg_2;
};

}  // namespace quillmere::commands
