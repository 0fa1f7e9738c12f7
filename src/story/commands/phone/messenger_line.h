#pragma once

#include <deque>
#include <string>

#include "story/classic/story_event.h"

namespace quillmere::engine {
class Animator;
class Image;
class ScrollView;
class Text;
}  // namespace quillmere::engine

namespace quillmere::commands {

class AlarmScreen;
class Choice_Hint;
class PhoneMessage;

/// The chat window of the phone: a thread of bubbles that outlives the phone being put away.
class Messenger final : public engine::Component {
public:
    static void Describe(engine::Schema<Messenger>& s);

    void Initialize();
    void InsertImage();
    void DeleteImage();
    /// Adds the row's bubble and scrolls down to it.
    engine::Task<> StartEventCoroutine(classic::ScriptRow row);
    /// Settles the newest bubble's answers, once one has been taken.
    engine::Task<> EndEventCoroutine();
    /// A tap on the thread, which reads on unless a bubble asks or the thread is being dragged.
    void ScrollNext();
    void SetDrag(bool dragging) { mIsDrag = dragging; }
    void DeleteAllMessage();
    void DeleateMessage(int keep);

    const std::deque<engine::Ref<PhoneMessage>>& Messages() const { return mMessageList; }
    engine::Ref<PhoneMessage> mCurrentMessage;
    engine::Ref<engine::Text> mTitleText;

private:
    engine::Task<> ScrollToBottom();
    void Forget(const engine::Ref<PhoneMessage>& message);

    engine::Ref<engine::Image> mMessengerBg;
    engine::Ref<engine::Image> mPhoneTalkTop;
    engine::Ref<engine::Image> mPhoneTalkBottom;
    engine::Ref<engine::ScrollView> mScrollRect;
    engine::Ref<engine::Object> mMessengerParent;
    engine::Ref<Choice_Hint> mHintIcon;
    bool mIsPlay = false;
    bool mIsDrag = false;
    bool mSetImage = false;
    std::deque<engine::Ref<PhoneMessage>> mMessageList;
};

/// Rows C001 and C002: the phone, with its lock screen and its messenger. It stays on screen
/// while the rows after it are phone rows.
class MessengerLine final : public classic::StoryEvent {
public:
    /// The bubbles that remain when the phone is put away.
    static constexpr int kKeptMessages = 20;

    static void Describe(engine::Schema<MessengerLine>& s);

    void Initialize() override;
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    engine::Task<> EndEventCoroutine(classic::ScriptRow nextRow) override;
    /// A tap beside the phone counts as one on its screen.
    void OnTapAround();

    engine::Ref<Messenger> mMessenger;
    engine::Ref<AlarmScreen> mAlarmScreen;

private:
    engine::Task<> AwaitPhone();
    void BringMessenger();

    engine::Ref<engine::Image> mPhoneTopBar;
    engine::Ref<engine::Animator> mAnim;
    Enums::eStoryObjectType mPrevType = Enums::eStoryObjectType::NONE;
};

}  // namespace quillmere::commands
