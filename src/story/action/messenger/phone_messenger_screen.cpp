// The messenger's thread: its bubbles, the typing boxes, the reply and the locked wait.
#include <algorithm>

#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_view.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "session/delivery/asset_manager.h"
#include "session/store.h"
#include "story/action/choice/choice_controller.h"
#include "story/action/choice/choice_kinds.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/action/messenger/phone_messenger.h"
#include "ui/text/text_translator.h"

namespace quillmere::action {
namespace {

using engine::Task;
using session::Store;

// MakeMessage has a bubble for these two kinds only. The number comes from the kind field of
// "SA_28", and it also picks the wait box in LockedWait.
constexpr int kSent = 0;
constexpr int kReceived = 1;
// Stands in for two things that are absent: a kind field that "SA_28" lacks, and the previous name
// when the bubble before was not a received one.
constexpr char kNoName[] = "999";
// Compared with "SA_47" as a whole string, so a lock with even one field filled in does not match
// it.
constexpr char kNoLock[] = "[,][,][,]";
constexpr char kReceiveTemplate[] = "Phone_ReceiveMessage";
constexpr char kSendTemplate[] = "Phone_SendMessage";
constexpr char kUnlockTemplate[] = "Choice_PhoneUnlockType";
constexpr float kTipIn = 0.4f;
constexpr float kTipOut = 0.15f;
constexpr float kBeforeWait = 0.15f;
/// The last scroll, onto the bubble of the line.
constexpr float kLastScroll = 0.05f;
/// "release_lock_date" until the server has told it.
constexpr std::int64_t kAsked = -2;
// A date of -1 is a real answer: LockedWait shows its box but starts no countdown. It must differ
// from kAsked, or AskReleaseDate would take it for an answer without a date.
constexpr std::int64_t kNoWait = -1;
/// Answers without the date that are taken before the wait gives up.
constexpr int kLockAttempts = 3;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerMinute = 60;

/// The fields of "SA_47".
enum LockField { kLockNode = 0, kLockItem = 1 };

/// The keys of the thread kept in the play state.
constexpr char kKeptTitle[] = "title";
constexpr char kKeptBubbles[] = "bubbles";
constexpr char kKeptNode[] = "node";
constexpr char kKeptLine[] = "line";
constexpr char kKeptReceived[] = "received";
constexpr char kKeptFields[] = "fields";
constexpr char kKeptReply[] = "reply";
constexpr char kKeptRead[] = "read";

// The kind is told from the bubble's class, so Keep and PreviousName cannot disagree about it.
bool IsReceived(const Phone_Message& message) {
    return dynamic_cast<const Phone_ReceiveMessage*>(&message) != nullptr;
}

}  // namespace

// Hours are not folded into days: 90061 seconds give 25:01:01. A negative time counts as zero and
// gives 00:00:00.
std::string RemainingText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    return engine::Format("{0:D2}:{1:D2}:{2:D2}", seconds / kSecondsPerHour,
                          seconds % kSecondsPerHour / kSecondsPerMinute,
                          seconds % kSecondsPerMinute);
}

// ---- Phone_WaitBox

QM_COMPONENT(Phone_WaitBox);

void Phone_WaitBox::Describe(engine::Schema<Phone_WaitBox>& s) {
    QM_FIELD(mAnim);
    QM_FIELD(mTimeText);
}

// The trigger that End() sets is cleared before the box appears, so that one left over cannot
// close it at once. Hiding empties the time, since a later wait without a date would otherwise
// show the old one.
void Phone_WaitBox::Show(bool shown) {
    if (shown) mAnim->ResetTrigger("End");
    if (!shown) mTimeText->SetText("");
    SetActive(shown);
}

// SetTime starts nothing while a countdown runs, so one that outlived the box would keep the next
// wait on the old date.
void Phone_WaitBox::OnDisable() {
    mCountDown.Stop();
}

// The first date wins: while a countdown is running, a further call is ignored, even with another
// date.
void Phone_WaitBox::SetTime(std::int64_t unixTime) {
    if (!mCountDown.IsRunning()) mCountDown = StartTask(CountDown(unixTime));
}

// The end is worked out once, but the server time is read anew on each frame, so the text follows
// the store's clock. Part seconds are cut off: with 59.9 seconds left it shows 00:00:59. A date
// already past skips the loop and frees the lock straight away.
Task<> Phone_WaitBox::CountDown(std::int64_t unixTime) {
    const engine::DateTime end =
        core::UGUIUtil::CountryFromUnixTimestamp(static_cast<double>(unixTime));
    const std::string label = ui::TextTranslator::Translate("{GAME_3}");
    while (Store().serverTime() < end) {
        const auto left = static_cast<std::int64_t>((end - Store().serverTime()).TotalSeconds());
        mTimeText->SetText(label + " " + RemainingText(left));
        co_await engine::NextFrame();
    }
    mTimeText->SetText("");
    // The box does not know the unlock button. It reaches it through the screen above it in the
    // scene, which passes the call on to the current bubble.
    if (const auto screen = GetObject().GetComponentInParent<Phone_MessengerScreen>()) {
        screen->SetFree();
    }
}

// The box is still active when this returns, so callers follow it with Show(false). The first
// frame gives the animator time to take the trigger; without it IsPlaying might be read before the
// closing has begun.
Task<> Phone_WaitBox::End() {
    mAnim->SetTrigger("End");
    co_await engine::NextFrame();
    while (mAnim->IsPlaying()) co_await engine::NextFrame();
}

// ---- Phone_MessengerScreen

QM_COMPONENT(Phone_MessengerScreen);

void Phone_MessengerScreen::Describe(engine::Schema<Phone_MessengerScreen>& s) {
    QM_FIELD(mCanvas);
    QM_FIELD(mTitleText);
    QM_FIELD(mTipText);
    QM_FIELD(mTipCG);
    QM_FIELD(mScrollRect);
    QM_FIELD(mMessengerParent);
    QM_FIELD(mChoiceEmptySpace);
    QM_FIELD(mWaitSend);
    QM_FIELD(mWaitRecieve);
    QM_FIELD(mScrollDownTime);
    QM_METHOD(ScrollNext);
    QM_METHOD(SetDrag);
}

// Finds the action that ReplyChoice hands its line to. A controller that is already set is kept.
void Phone_MessengerScreen::OnStart() {
    if (!mChoiceController) {
        mChoiceController = GameAdmin::Instance().GetAction<Choice_Controller>("SA_5");
    }
}

// An active screen whose canvas is fully faded out counts as not shown.
bool Phone_MessengerScreen::IsShown() const {
    return IsActive() && mCanvas->Alpha() > 0;
}

// mTitle holds the text before replacement and only the label gets the replaced one. Keep
// therefore saves the raw title, and Restore runs the replacement again with the values of that
// time. The play state has the new title only after the next Keep.
void Phone_MessengerScreen::SetTitleText(const std::string& text) {
    mTitle = text;
    mTitleText->SetText(GameUtility::ReplaceString(text));
}

// The title stays, so the kept state becomes an empty string only when there is no title either.
void Phone_MessengerScreen::DeleteAllMessage() {
    for (const auto& message : mMessageList) {
        if (message) message->GetObject().Destroy();
    }
    mMessageList.clear();
    Keep();
}

// The count is how many bubbles stay, not how many go: with five on the thread and a count of 3,
// the two oldest are destroyed.
void Phone_MessengerScreen::DeleateMessage(std::size_t count) {
    while (mMessageList.size() > count) {
        if (const auto& oldest = mMessageList.front()) oldest->GetObject().Destroy();
        mMessageList.pop_front();
    }
    Keep();
}

// Writes the whole thread anew each time, so it has to be called after any change that should
// survive a reload. Bubbles already destroyed are skipped, and the unlock bubble is never here
// because MakeMessage does not list it.
void Phone_MessengerScreen::Keep() const {
    engine::Json bubbles = engine::Json::array();
    for (const auto& message : mMessageList) {
        if (!message) continue;
        bubbles.push_back({{kKeptNode, message->mNode},
                           {kKeptLine, message->mLine},
                           {kKeptReceived, IsReceived(*message)},
                           {kKeptFields, message->Fields()},
                           {kKeptReply, message->Reply()},
                           {kKeptRead, message->IsChecked()}});
    }
    // With no bubbles and no title the state is an empty string, which Restore takes as nothing to
    // bring back.
    GameAdmin::Instance().mGameData.MessengerInfo =
        bubbles.empty() && mTitle.empty()
            ? std::string()
            : engine::DumpJson({{kKeptTitle, mTitle}, {kKeptBubbles, std::move(bubbles)}});
}

// Fills an empty thread only, so bubbles are not doubled if the thread already has some. The last
// bubble made stays as mCurrentMessage, and the next line takes its previous name from it. The
// saved data is held by reference across the awaits and must outlive the task.
Task<> Phone_MessengerScreen::Restore(const Data_Game& saved) {
    if (!mMessageList.empty() || saved.MessengerInfo.empty()) co_return;
    try {
        const engine::Json kept = engine::ParseJson(saved.MessengerInfo);
        if (kept.contains(kKeptTitle)) SetTitleText(kept.at(kKeptTitle).get<std::string>());
        for (const engine::Json& bubble : kept.value(kKeptBubbles, engine::Json::array())) {
            const std::string node = bubble.at(kKeptNode).get<std::string>();
            const int line = bubble.at(kKeptLine).get<int>();
            // That line plays again, and brings its bubble with it.
            if (node == saved.Node() && line == saved.CurrentIdx) continue;
            const std::string prevName = PreviousName();
            mCurrentMessage = MakeMessage(bubble.at(kKeptReceived).get<bool>() ? kReceived : kSent,
                                          false, node, line);
            mCurrentMessage->SetObject(bubble.at(kKeptFields).get<std::vector<std::string>>(),
                                       prevName);
            if (const std::string reply = bubble.value(kKeptReply, ""); !reply.empty()) {
                mCurrentMessage->ShowReply(reply);
            }
            if (bubble.value(kKeptRead, false)) mCurrentMessage->CheckRead(true);
            co_await mCurrentMessage->StartAnimation();
        }
    } catch (const std::exception& error) {
        // What was kept before the fault stays; the chapter goes on without the rest.
        engine::LogWarning(std::string("The kept messenger thread cannot be read: ") +
                           error.what());
    }
}

// Without a current bubble a tap does nothing here, which is why StartAction sets mContinueNext
// itself when the thread has none.
void Phone_MessengerScreen::ScrollNext() {
    // A drag of the thread ends over it too, and must not play the next line.
    if (mCurrentMessage && !mIsDrag && !mScrollRect->IsDragging()) {
        GameAdmin::Instance().ClickRunScript();
    }
}

// Inactive children are searched too, so the button is found even while it is hidden. The result
// is empty when there is no bubble or the bubble has no such button.
engine::Ref<Choice_PhoneUnlockType> Phone_MessengerScreen::UnlockChoice() const {
    if (!mCurrentMessage) return {};
    return mCurrentMessage->GetObject().GetComponentInChildren<Choice_PhoneUnlockType>(
        engine::Inactive::Include);
}

// Called when a countdown runs out. It does nothing if the unlock bubble has gone by then.
void Phone_MessengerScreen::SetFree() {
    if (const auto unlock = UnlockChoice()) unlock->SetFree();
}

// The layout is rebuilt first so that the position takes in a bubble just added; 0 is the bottom
// of the thread. From 0.8 with a time of 0.05 and frames of 0.02 seconds, the position goes 0.48,
// 0.16, then 0, as the ratio is capped at 1 and cannot overshoot.
Task<> Phone_MessengerScreen::ScrollDown(float time) {
    engine::Layout::RebuildNow(GetObject());
    const float start = mScrollRect->VerticalNormalizedPosition();
    if (start <= 0) co_return;
    for (float t = 0; t <= time;) {
        co_await engine::NextFrame();
        t += engine::GetTime().delta;
        mScrollRect->SetVerticalNormalizedPosition(start * (1 - std::min(t / time, 1.0f)));
    }
}

// A lock goes before the kind and always makes the unlock bubble. That one stays off mMessageList,
// so it is neither kept nor deleted with the rest, and LockedWait has to destroy it. The result
// may be empty, when another kind comes before any bubble.
engine::Ref<Phone_Message> Phone_MessengerScreen::MakeMessage(int kind, bool locked,
                                                              std::string node, int line) {
    const char* name = locked              ? kUnlockTemplate
                       : kind == kReceived ? kReceiveTemplate
                       : kind == kSent     ? kSendTemplate
                                           : nullptr;
    // Another kind makes no bubble: the line fills the one before again.
    if (!name) return mCurrentMessage;
    const auto original = session::AssetManager::Instance().getTemplate(name);
    if (!original) throw std::runtime_error(std::string("The messenger has no template ") + name);
    const auto made = original->Clone(mMessengerParent)->GetComponent<Phone_Message>();
    // Node and line mark where the bubble came from; Restore compares them with the saved place to
    // leave out the line that will play again.
    made->mNode = std::move(node);
    made->mLine = line;
    if (!locked) mMessageList.push_back(made);
    return made;
}

// Has to be read before mCurrentMessage is replaced, as StartAction and Restore both do;
// afterwards it would give the new bubble's own name.
std::string Phone_MessengerScreen::PreviousName() const {
    return mCurrentMessage && IsReceived(*mCurrentMessage) ? mCurrentMessage->BackLogName()
                                                           : std::string(kNoName);
}

// Plays one line: old bubbles are marked read, the new bubble is made, the tip is shown, and then
// comes the empty lock, the locked wait or the reply. Keep comes last on both ways out, so the
// kept thread includes the reply. An exception on the way skips it and leaves the state as it was.
Task<> Phone_MessengerScreen::StartAction(Script currentScript) {
    mWaitSend->Show(false);
    mWaitRecieve->Show(false);
    const std::string lock = GameUtility::ValueOf(currentScript, "SA_47");
    const bool locked = !GameUtility::IsEmpty(currentScript, "SA_47");

    // Done before this line's own bubble is made, so the new one is not marked with the others. A
    // value that does not parse as a bool counts as false.
    if (engine::TryParseBool(GameUtility::ValueOf(currentScript, "SA_46")).value_or(false)) {
        for (const auto& message : mMessageList) {
            if (message && !message->IsChecked()) message->CheckRead(true);
        }
    }

    const auto info =
        GameUtility::Split(GameUtility::ValueOf(currentScript, "SA_28"), SplitType::Comma);
    // A line without the kind field parses as 999, which is neither sent nor received, so
    // MakeMessage returns the current bubble.
    const int kind = engine::ParseInt(
        info.size() > message_field::kKind ? info[message_field::kKind] : std::string(kNoName));
    const std::string prevName = PreviousName();
    if (mCurrentMessage) co_await engine::NextFrame();
    // An empty lock has nothing to unlock: it adds no button, which nothing would ever take
    // away, and leaves the thread as it was.
    const bool noLock = lock == kNoLock;
    if (!noLock) {
        const Data_Game& state = GameAdmin::Instance().mGameData;
        mCurrentMessage = MakeMessage(kind, locked, state.Node(), state.CurrentIdx);
        if (mCurrentMessage) mCurrentMessage->SetObject(info, prevName);
    }
    if (!GameUtility::IsEmpty(currentScript, "SA_24")) {
        co_await ShowTip(GameUtility::ValueOf(currentScript, "SA_24"));
    }

    if (noLock) {
        co_await engine::Seconds(kBeforeWait);
        co_await HideTip();
        co_await ScrollDown(kLastScroll);
        // Without a bubble to tap, the story goes on by itself.
        if (!mCurrentMessage) GameAdmin::Instance().mContinueNext = true;
        Keep();
        co_return;
    }
    if (locked) {
        co_await LockedWait(GameUtility::Split(lock, SplitType::Comma), kind);
    } else if (!GameUtility::IsEmpty(currentScript, "SA_5")) {
        co_await ReplyChoice(currentScript);
    }
    // After LockedWait there is no current bubble, whichever way it ended, so this only hides the
    // tip and scrolls. LockedWait has set mContinueNext itself if the story may go on, hence the
    // test for a lock below.
    co_await Finish();
    // A line of another kind, with no bubble before it, leaves nothing on the thread to tap.
    if (!locked && !mCurrentMessage) GameAdmin::Instance().mContinueNext = true;
    Keep();
}

// Returns as soon as the fade has started, so the line goes on while the tip comes in. The tip
// stays through a wait or a reply until HideTip.
Task<> Phone_MessengerScreen::ShowTip(const std::string& tip) {
    mTipText->SetText(GameUtility::ReplaceString(tip));
    mTipCG->SetActive(true);
    mTipCG->SetAlpha(0);
    engine::TweenFade(mTipCG, 1, kTipIn).SetEase(engine::Ease::InOutQuart);
    co_return;
}

// A line without a tip returns at once and does not spend the 0.15 seconds of the fade.
Task<> Phone_MessengerScreen::HideTip() {
    if (!mTipCG->IsActiveSelf()) co_return;
    engine::TweenFade(mTipCG, 0, kTipOut).SetEase(engine::Ease::InOutQuart);
    co_await engine::Seconds(kTipOut);
    mTipCG->SetActive(false);
}

// Only an answer that arrives without the date is asked for again, three times in all. A request
// that fails ends the asking with an empty Release, and an abandoned one is flagged so that
// LockedWait raises no error popup.
Task<Phone_MessengerScreen::Release> Phone_MessengerScreen::AskReleaseDate(std::string id) {
    // Set before the first request, so that a date left from an earlier lock cannot pass for this
    // answer.
    Store().release_lock_date = kAsked;
    // An answer that lacks the date is asked again, but not for ever.
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        const auto sent = co_await net::NetworkManager::Instance().LockChapter(id);
        if (sent.IsAbandoned()) co_return Release{.abandoned = true};
        if (!sent) co_return Release{};
        if (Store().release_lock_date != kAsked) co_return Release{Store().release_lock_date};
    }
    GameUtility::DebugMsg("The lock's answer has no release date.", LogType::Error);
    co_return Release{};
}

// Needs the unlock bubble from MakeMessage as mCurrentMessage, and takes it away again on both
// normal ways out.
Task<> Phone_MessengerScreen::LockedWait(std::vector<std::string> lock, int kind) {
    GameAdmin& admin = GameAdmin::Instance();
    // Makes sure that both indexes exist: a lock with only a node gets an empty item, and a longer
    // one keeps its length.
    lock.resize(std::max<std::size_t>(lock.size(), kLockItem + 1));
    const auto unlock = UnlockChoice();
    if (!unlock) throw std::runtime_error("The locked wait has no button.");
    // Counted between the separators, the node is the first field and the item the fifth: node A
    // and item 7 give A[,][,][,][,]7[,][,].
    unlock->SetChoice("", lock[kLockNode] + "[,][,][,][,]" + lock[kLockItem] + "[,][,]");

    const Release answer = co_await AskReleaseDate(lock[kLockItem]);
    const auto release = answer.date;
    if (!release) {
        // Without the date the wait cannot end: the story leaves with its place kept, unless
        // the game is leaving already.
        mCurrentMessage->GetObject().Destroy();
        mCurrentMessage = {};
        admin.ChangeTouchState(true);
        if (!answer.abandoned) admin.InitErrorPopup("{ERROR_GAME_LINE}");
        co_return;
    }

    // Started without waiting, so the box and the scroll come in alongside the bubble's animation.
    StartTask(mCurrentMessage->StartAnimation());
    // A kind that is neither sent nor received, such as 999, waits in the received box.
    const auto box = kind != kSent ? mWaitRecieve : mWaitSend;
    co_await engine::Seconds(kBeforeWait);
    box->GetObject().SetAsLastSibling();
    box->Show(true);
    if (*release != kNoWait) box->SetTime(*release);
    co_await ScrollDown(mScrollDownTime);
    co_await TakePressesOnceShown({unlock});

    // The selection is run from here once the button is pressed, and not while another is under
    // way. If Select returns without setting mSelectEnd, the wait simply goes on.
    while (!unlock->mSelectEnd) {
        if (unlock->mIsSelected && !unlock->mSelectIng) {
            co_await unlock->Select();
        }
        co_await engine::NextFrame();
    }
    mCurrentMessage->GetObject().Destroy();
    mCurrentMessage = {};
    co_await box->End();
    box->Show(false);
    admin.ChangeTouchState(true);
    admin.mContinueNext = true;
}

Task<> Phone_MessengerScreen::ReplyChoice(Script line) {
    GameAdmin& admin = GameAdmin::Instance();
    // Taken before the empty space is moved to the end. Without a bubble the child count stands
    // in, as if one came after the last child.
    const int bubbleIndex = mCurrentMessage ? mCurrentMessage->GetObject().SiblingIndex()
                                            : mMessengerParent->ChildCount();
    // The space is switched on before the scroll, whose layout rebuild then counts it in.
    mChoiceEmptySpace->SetAsLastSibling();
    mChoiceEmptySpace->SetActive(true);
    co_await ScrollDown(mScrollDownTime);

    // A bubble at index 4 puts the box at 3. The clamp is for a bubble that is the first child,
    // where the index would be -1.
    mWaitSend->GetObject().SetSiblingIndex(std::max(bubbleIndex - 1, 0));
    mWaitSend->Show(true);
    if (mCurrentMessage) {
        mChoiceController->mBackLogName = mCurrentMessage->BackLogName();
        mChoiceController->mBackLogNameColor = mCurrentMessage->BackLogNameColor();
    }
    mChoiceController->PutHintOverAnswers();
    co_await mChoiceController->StartAction(line);

    co_await mWaitSend->End();
    mWaitSend->Show(false);
    mChoiceEmptySpace->SetActive(false);
    // The answer comes in as a bubble, and the story waits for a tap after it.
    admin.mContinueNext = false;
    // An empty choice text adds no reply. Without a bubble there is nowhere to show one, and
    // StartAction turns mContinueNext on again after Finish.
    if (!mChoiceController->mChoiceText.empty() && mCurrentMessage) {
        mCurrentMessage->ShowReply(mChoiceController->mChoiceText);
    }
}

// The thread is at the bottom before the animation starts, so the bubble plays in view.
Task<> Phone_MessengerScreen::Finish() {
    co_await HideTip();
    co_await ScrollDown(kLastScroll);
    if (mCurrentMessage) co_await mCurrentMessage->StartAnimation();
}

}  // namespace quillmere::action
