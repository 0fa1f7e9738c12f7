#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "story/action/action.h"
#include "story/action/texts/line_overlays.h"

namespace quillmere::engine {
class Animation;
class Animator;
class CanvasGroup;
class Image;
class ScrollView;
class Sprite;
class Text;
}  // namespace quillmere::engine

namespace quillmere::action {

class Choice_Controller;
class Choice_PhoneUnlockType;
class Phone_AlarmScreen;
class Phone_MessengerScreen;

/// The fields of "SA_28", one bubble of a thread.
namespace message_field {
inline constexpr std::size_t kText = 0;
inline constexpr std::size_t kImage = 1;
inline constexpr std::size_t kSender = 2;
inline constexpr std::size_t kName = 3;
inline constexpr std::size_t kKind = 4;
inline constexpr std::size_t kProfile = 5;
}  // namespace message_field

/// An emoticon, which shows its frames one after the other for as long as it lives.
class Phone_Emoticon final : public engine::Component {
public:
    static void Describe(engine::Schema<Phone_Emoticon>& s);

    void SetEmoticon(std::vector<std::shared_ptr<engine::Sprite>> frames);

    engine::Ref<engine::Image> mImage;
    float mIntervalTime = 0.5f;

private:
    engine::Task<> Animate();

    std::vector<std::shared_ptr<engine::Sprite>> mSprites;
    engine::TaskHandle mAnimation;
};

/// One bubble of the thread: a text, a photo or an emoticon, and a read mark. It stays transparent
/// until `StartAnimation`, at the end of its line.
class Phone_Message : public engine::Component {
public:
    static void Describe(engine::Schema<Phone_Message>& s);

    virtual void SetObject(const std::vector<std::string>& messageInfo,
                           const std::string& prevName);
    virtual engine::Task<> StartAnimation();
    /// Nothing for a bubble without a mark.
    void CheckRead(bool shown);
    bool IsChecked() const { return mIsCheck; }
    const std::string& BackLogName() const { return mBackLogName; }
    std::optional<engine::Color> BackLogNameColor() const { return mBackLogNameColor; }
    void ShowText(const std::string& text);
    /// Gives an empty bubble the reply chosen for it.
    void ShowReply(const std::string& reply);
    /// Empty for a bubble that came with its text.
    const std::string& Reply() const { return mReply; }
    /// The fields of "SA_28" that it was last filled with.
    const std::vector<std::string>& Fields() const { return mFields; }
    /// The line that made it, which plays again when the chapter is reopened on it.
    std::string mNode;
    int mLine = -1;

    engine::Ref<engine::Object> mParent;
    engine::Ref<engine::Text> mScriptText;
    engine::Ref<engine::CanvasGroup> mCanvasgroup;
    engine::Ref<engine::Object> mCheck;

protected:
    bool mIsCheck = false;
    std::string mBackLogName;
    std::optional<engine::Color> mBackLogNameColor;
    bool mUsePlate = true;

private:
    void AddPicture(const std::string& name);

    std::vector<std::string> mFields;
    std::string mReply;
};

/// A bubble that the hero sent.
class Phone_SendMessage final : public Phone_Message {
public:
    static void Describe(engine::Schema<Phone_SendMessage>& s);

    void SetObject(const std::vector<std::string>& messageInfo,
                   const std::string& prevName) override;
    engine::Task<> StartAnimation() override;

private:
    engine::Ref<engine::Animation> mAnim;
    engine::Ref<engine::Image> mPlateImg;
};

/// A bubble from someone else, with their name and picture above the first of a run.
class Phone_ReceiveMessage final : public Phone_Message {
public:
    static void Describe(engine::Schema<Phone_ReceiveMessage>& s);

    void SetObject(const std::vector<std::string>& messageInfo,
                   const std::string& prevName) override;
    engine::Task<> StartAnimation() override;
    /// A tap on the sender's picture shows their profile.
    void PopupProfile();

    int talker = 999;

private:
    engine::Ref<engine::Animation> mAnim;
    engine::Ref<engine::Image> mFaceImg;
    engine::Ref<engine::Image> mFaceBgImg;
    engine::Ref<engine::Image> mPlateImg;
    engine::Ref<engine::Object> mBlank;
    engine::Ref<engine::Text> mNameText;
};

/// The three dots of someone typing, with the countdown of a locked wait under them.
class Phone_WaitBox final : public engine::Component {
public:
    static void Describe(engine::Schema<Phone_WaitBox>& s);

    /// Counts down to that Unix time on the server's clock; when it is reached the wait's paid
    /// way on becomes free.
    void SetTime(std::int64_t unixTime);
    engine::Task<> End();
    void Show(bool shown);

    engine::Ref<engine::Animator> mAnim;
    engine::Ref<engine::Text> mTimeText;

private:
    void OnDisable() override;
    engine::Task<> CountDown(std::int64_t unixTime);

    engine::TaskHandle mCountDown;
};

/// The text of a countdown: the whole hours, however many, then minutes and seconds.
std::string RemainingText(std::int64_t seconds);

/// The thread of the hero's phone. Its bubbles outlive a messenger scene, so that the next one
/// shows them again.
class Phone_MessengerScreen final : public engine::Component {
public:
    static void Describe(engine::Schema<Phone_MessengerScreen>& s);

    /// Adds the line's bubble, and waits out its lock or its reply.
    engine::Task<> StartAction(Script currentScript);
    void DeleteAllMessage();
    /// Keeps the newest `count` bubbles.
    void DeleateMessage(std::size_t count);
    engine::Task<> ScrollDown(float time);
    /// A tap on the thread, which plays the next line unless it ended a drag.
    void ScrollNext();
    void SetDrag(bool dragging) { mIsDrag = dragging; }
    void SetTitleText(const std::string& text);
    /// Shows again, in a new scene, the thread that the play state kept, but for the bubble of the
    /// line that plays again. A thread that this scene has shown is left as it is.
    engine::Task<> Restore(const Data_Game& saved);
    /// The wait is over: its way on costs nothing any more.
    void SetFree();
    bool IsShown() const;
    std::size_t MessageCount() const { return mMessageList.size(); }
    const std::deque<engine::Ref<Phone_Message>>& Messages() const { return mMessageList; }

    engine::Ref<engine::CanvasGroup> mCanvas;
    float mScrollDownTime = 0.65f;

private:
    void OnStart() override;
    engine::Ref<Phone_Message> MakeMessage(int kind, bool locked, std::string node, int line);
    /// The name of the bubble before, when it is a received one, for a run of one sender.
    std::string PreviousName() const;
    /// Writes the thread into the play state.
    void Keep() const;
    engine::Task<> ShowTip(const std::string& tip);
    engine::Task<> HideTip();
    engine::Task<> LockedWait(std::vector<std::string> lock, int kind);
    struct Release {
        /// The unlock time, -1 when the wait is already over; none when the server could not say.
        std::optional<std::int64_t> date;
        /// The game is leaving for the intro.
        bool abandoned = false;
    };
    engine::Task<Release> AskReleaseDate(std::string id);
    engine::Task<> ReplyChoice(Script line);
    engine::Task<> Finish();
    engine::Ref<Choice_PhoneUnlockType> UnlockChoice() const;

    engine::Ref<engine::Text> mTitleText;
    /// As the line gave it, before names were put in.
    std::string mTitle;
    engine::Ref<engine::Text> mTipText;
    engine::Ref<engine::CanvasGroup> mTipCG;
    engine::Ref<engine::ScrollView> mScrollRect;
    engine::Ref<engine::Object> mMessengerParent;
    engine::Ref<engine::Object> mChoiceEmptySpace;
    engine::Ref<Phone_WaitBox> mWaitSend;
    engine::Ref<Phone_WaitBox> mWaitRecieve;
    engine::Ref<Choice_Controller> mChoiceController;

    engine::Ref<Phone_Message> mCurrentMessage;
    bool mIsDrag = false;
    std::deque<engine::Ref<Phone_Message>> mMessageList;
};

/// The hero's phone over the story: the lock screen with its notices, and the messenger thread.
class Phone_Messenger final : public Action {
public:
    static void Describe(engine::Schema<Phone_Messenger>& s);

    void Init(const ActionInfo& info) override;
    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;
    engine::Task<> Restore(const Data_Game& saved, const Script& startScript) override;

    Phone_MessengerScreen& Messenger() { return *mMessenger; }

private:
    /// Until the phone's animation has come to its end.
    engine::Task<> AwaitPhone();
    engine::Task<> ShowLockScreen(std::string notices);
    engine::Task<> ShowMessage(Script line);
    engine::Task<> ShowOverlay(Script line);
    void ReadHeader(const Script& line);

    engine::Ref<Phone_AlarmScreen> mAlarmScreen;
    engine::Ref<Phone_MessengerScreen> mMessenger;
    engine::Ref<engine::Animator> mAnim;
    LineOverlays mOverlays;
    /// The lock screen is up, rather than the thread.
    bool mOnLockScreen = false;
};

}  // namespace quillmere::action
