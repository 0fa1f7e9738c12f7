/*
 * Plays chat rows on a phone that has a lock screen and a thread of bubbles. MessengerLine
 * triggers the phone's clip, waits for it and hands the row to the alarm screen or to Messenger,
 * which clones a bubble, fills it, scrolls to it and animates it. Both steps share
 * mCurrentMessage, the newest bubble: the next row reads its sender's name, the end of a row
 * settles its answers, and a tap on the thread reads on only if it has none. When a row that is
 * not a phone row follows, the phone closes and the thread is cut to its newest bubbles.
 */
#include "story/commands/phone/messenger_line.h"

#include <algorithm>

#include "engine//anim/animator.h"
#include "engine/base/format.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/cache_data_manager.h"
#include "story/classic/overlays/story_toast.h"
#include "story/classic/overlays/story_ui_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/touch_panel.h"
#include "story/commands/choice/choice_hint.h"
#include "story/commands/phone/alarm_screen.h"
#include "story/commands/phone/phone_message.h"
#include "story/commands/skin.h"
#include "story/tables/managers/ui_table_manager.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;
using Code = Enums::eStoryObjectType;

namespace {

constexpr float kScrollSeconds = 0.15f;
// Passed to a bubble as the previous sender when no received bubble comes right before it.
constexpr std::string_view kNoSender = "999";

// C008 has no branch in MessengerLine::StartEventCoroutine, but as the next row it still keeps the
// phone from closing.
bool IsPhoneCode(Code code) {
    return code == Code::C001 || code == Code::C002 || code == Code::C008;
}

}  // namespace

QM_COMPONENT(Messenger);

void Messenger::Describe(Schema<Messenger>& s) {
    QM_FIELD(mMessengerBg);
    QM_FIELD(mPhoneTalkTop);
    QM_FIELD(mPhoneTalkBottom);
    QM_FIELD(mTitleText);
    QM_FIELD(mScrollRect);
    QM_FIELD(mMessengerParent);
    QM_FIELD(mHintIcon);
    QM_METHOD(ScrollNext);
    QM_METHOD(SetDrag);
}

// The exchange returns the old flag, so the first call does the work and later ones return at
// once.
void Messenger::Initialize() {
    if (std::exchange(mSetImage, true)) return;
    InsertImage();
    mTitleText->SetColor(
        tables::UITableManager::Instance().Get_Color("MessengerLine", "MessengerTitleText", true));
}

void Messenger::InsertImage() {
    Skin(mMessengerBg, "phone_talk_bg");
    Skin(mPhoneTalkTop, "phone_talk_top");
    Skin(mPhoneTalkBottom, "phone_talk_bottom");
}

// mSetImage stays true, so Initialize will not bring the sprites back afterwards; InsertImage has
// to be called for that.
void Messenger::DeleteImage() {
    for (const Ref<Image>& image : {mMessengerBg, mPhoneTalkTop, mPhoneTalkBottom}) {
        image->SetSprite(nullptr);
    }
}

Task<> Messenger::StartEventCoroutine(ScriptRow row) {
    classic::TouchPanel::Instance()->SetState(false);
    std::string prevName(kNoSender);
    if (mCurrentMessage) {
        // Only a received bubble carries a name. After a sent one prevName stays "999".
        if (const auto received = mCurrentMessage->GetComponent<ReceiveMessage>()) {
            prevName = received->mNameText->GetText();
        }
        co_await EndOfFrame();
        // The bubble can be forgotten during the frame's wait, hence the second test.
        if (mCurrentMessage) mCurrentMessage->Refresh();
    }

    // 1 picks the received bubble and everything else the sent one, so a 2 is logged and still
    // shown as sent.
    const char* kind = row->Int_2 == 1 ? "ReceiveMessage" : "SendMessage";
    if (row->Int_2 != 0 && row->Int_2 != 1) {
        LogError(Format("MessengerLine : row {0} has no bubble of kind {1}", row->idx, row->Int_2));
    }
    const Ref<Object> model = Assets::FindTemplate(kind);
    if (!model) {
        LogError(Format("MessengerLine : there is no template {0}", kind));
        // Without a bubble the thread cannot take the tap that reads on.
        classic::TouchPanel::Instance()->SetState(true);
        co_return;
    }
    const Ref<PhoneMessage> message = model->Clone(mMessengerParent)->GetComponent<PhoneMessage>();
    mCurrentMessage = message;
    mMessageList.push_back(message);
    message->SetObject(*row, prevName, mHintIcon);
    classic::StoryEvent::PlayVoice(*row);

    // The bubble is sized and given a frame before the scroll, because ScrollToBottom reads its
    // starting position only once.
    co_await message->ScrollSetting();
    message->Refresh();
    co_await EndOfFrame();
    co_await ScrollToBottom();
    co_await message->StartAnimation();
}

// Moves in a straight line to 0, the bottom. From 0.6, half the time (0.075 s) gives 0.6 + 0.5 *
// (0 - 0.6) = 0.3. The loop ends only once t has passed kScrollSeconds, and the clamp makes that
// last step land exactly on 0.
Task<> Messenger::ScrollToBottom() {
    const float from = mScrollRect->VerticalNormalizedPosition();
    float t = 0;
    while (t <= kScrollSeconds) {
        t += GetTime().delta;
        mScrollRect->SetVerticalNormalizedPosition(
            from + std::clamp(t / kScrollSeconds, 0.0f, 1.0f) * (0 - from));
        co_await EndOfFrame();
    }
}

Task<> Messenger::EndEventCoroutine() {
    if (!mCurrentMessage || !mCurrentMessage->mHaveChoice()) co_return;
    mCurrentMessage->EndAnimation();
    co_await EndOfFrame();
    if (mCurrentMessage) mCurrentMessage->Refresh();
    co_await EndOfFrame();
}

// Dragging is known from two sides, the flag set through SetDrag and the scroll view's own state;
// either one blocks the tap.
void Messenger::ScrollNext() {
    if (!mCurrentMessage || mCurrentMessage->mHaveChoice()) return;
    if (mIsDrag || mScrollRect->IsDragging()) return;
    if (const Ref<Scene_Story> scene = *Scene_Story::mSceneStory) scene->Click(false);
}

// Leaves the entry in mMessageList to the caller. The argument may refer to that very entry, so it
// must be removed after this call, not before.
void Messenger::Forget(const Ref<PhoneMessage>& message) {
    // The newest bubble must not outlive its object, or the next bubble reads a dead name.
    if (message == mCurrentMessage) mCurrentMessage = nullptr;
    if (message) message->GetObject().Destroy();
}

void Messenger::DeleteAllMessage() {
    for (const Ref<PhoneMessage>& message : mMessageList) Forget(message);
    mMessageList.clear();
}

// Drops the oldest first: with 23 bubbles and keep 20, three go from the front. A shorter thread
// is left alone. keep must not be negative, or the loop would go on to read the front of an empty
// deque.
void Messenger::DeleateMessage(int keep) {
    while (static_cast<int>(mMessageList.size()) > keep) {
        Forget(mMessageList.front());
        mMessageList.pop_front();
    }
}

// ---- MessengerLine

QM_COMPONENT(MessengerLine);

void MessengerLine::Describe(Schema<MessengerLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mPhoneTopBar);
    QM_FIELD(mAlarmScreen);
    QM_FIELD(mMessenger);
    QM_FIELD(mAnim);
    QM_METHOD(OnTapAround);
}

// While the lock screen is up, a tap counts only if its button accepts touches; otherwise it is
// dropped.
void MessengerLine::OnTapAround() {
    if (!mAlarmScreen->GetObject().IsActiveSelf()) return mMessenger->ScrollNext();
    if (mAlarmScreen->mAlamButton->IsRaycastTarget()) mAlarmScreen->Next();
}

void MessengerLine::Initialize() {
    mAlarmScreen->Initialize();
    mMessenger->Initialize();
    Skin(mPhoneTopBar, "phone_top_bar");
}

// The frame comes before the first test so that the trigger just set can take effect; the clip
// before it may already stand at 1 and would end the wait at once.
Task<> MessengerLine::AwaitPhone() {
    do {
        co_await EndOfFrame();
    } while (mAnim->GetState().normalizedTime < 1);
}

void MessengerLine::BringMessenger() {
    mAnim->SetTrigger(mAlarmScreen->GetObject().IsActiveSelf() ? "AB" : "B");
}

Task<> MessengerLine::StartEventCoroutine(ScriptRow row) {
    const Code code = GetObjectType(row->ActionType);
    // The phone fills the stage from bar to bar, so the offers would sit on its corner.
    classic::StoryUIManager::ShowVipIndicator(false);
    if (code == Code::C002) {
        // Clearing also empties mCurrentMessage, so the row's bubble starts with no previous
        // sender.
        if (row->Int_4 == 1) mMessenger->DeleteAllMessage();
        if (IsUseData(row->String_3)) mNotUseAutoPlay = true;
        if (IsUseData(row->String_6)) {
            mMessenger->mTitleText->SetText(Scene_Story::ReplaceString(row->String_6));
        }
        BringMessenger();
        // A row with String_7 brings up the messenger without adding a bubble or waiting for the
        // clip, and leaves the touch panel on.
        if (!IsUseData(row->String_7)) {
            classic::TouchPanel::Instance()->SetState(false);
            co_await AwaitPhone();
            co_await mMessenger->StartEventCoroutine(row);
        } else {
            classic::TouchPanel::Instance()->SetState(true);
        }
    } else if (code == Code::C001) {
        // A lock screen that is already up keeps its time and does not play its entrance again for
        // the next alarm.
        if (!mAlarmScreen->GetObject().IsActiveSelf()) {
            if (IsUseData(row->String_1)) mAlarmScreen->mTimeText->SetText(row->String_1);
            mAnim->SetTrigger("A");
            co_await AwaitPhone();
        }
        co_await mAlarmScreen->StartEventCoroutine(row);
    }
    mPrevType = code;
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> MessengerLine::EndEventCoroutine(ScriptRow nextRow) {
    if (IsUseData(mCurrentScriptTable->String_9)) classic::ChoiceTip::Instance().End();
    if (mPrevType == Code::C002 && mMessenger->GetObject().IsActiveSelf()) {
        co_await mMessenger->EndEventCoroutine();
    }
    if (!IsPhoneCode(GetObjectType(nextRow->ActionType))) {
        mAnim->SetTrigger("END");
        // The thread is trimmed and the alarm boxes go only after the closing clip has run.
        co_await AwaitPhone();
        mMessenger->DeleateMessage(kKeptMessages);
        mAlarmScreen->OffBoxes();
        classic::TouchPanel::Instance()->SetState(true);
        classic::StoryUIManager::ShowVipIndicator(true);
        mOffGo = true;
    }
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

}  // namespace quillmere::commands
