/*
 * Fills the popup of the timed reward event and carries a claim from the tap to the reward.
 * Setting picks the schedule, its picture and its windows, then clones a card for each window
 * whose dates include today; a card works out its state in Set and draws it in UpdateUI. A
 * successful claim adds the window's id to the store's connectEventCompleteId, the list that
 * decides whether a card counts as taken. The cards share one tap block held by the popup, raised
 * at the send and lowered after a failure or once the reward has been shown.
 */
#include "popups/events/connection_event.h"

#include "core/scene/ui_control_manager.h"
#include "core/scene/ui_layer.h"
#include "engine/anim/animation.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/basic/stand_aside.h"
#include "records/events/connect_event.h"
#include "records/service_time.h"
#include "session/delivery/file_down_manager.h"
#include "session/event_state.h"
#include "session/store.h"
#include "ui/text/wording.h"

namespace quillmere::popups {

using namespace engine;
using core::PopupRespond;
using session::Store;

QM_COMPONENT(PreConnectEventItem);
QM_COMPONENT(PopConnectionEvent);
QM_POPUP(PopConnectionEvent, "Popup_EventConnection", "popups/EventConnection", Panel::Safe);

namespace {

const Color kOpenColor{66 / 255.f, 148 / 255.f, 204 / 255.f, 1};
const Color kOtherColor{206 / 255.f, 162 / 255.f, 251 / 255.f, 1};

// Pads both parts to two digits and drops the seconds: 9 hours, 5 minutes and 40 seconds read
// 09:05.
std::string Clock(TimeSpan time) {
    return fmt::format("{:02}:{:02}", time.Hours(), time.Minutes());
}

TimeSpan KoreanTimeOfDay() {
    return Store().koreaTime().TimeOfDay();
}

}  // namespace

// Keeps a quantity of zero apart from none: "GEM/7/@30" gives 30 and "GEM/7/@0" gives 0, while
// "GEM/30" has just two fields and gives none. UpdateUI hides the picture and empties the text for
// none, but not for 0.
std::optional<int> ConnectionRewardCount(std::string_view items) {
    const auto fields = Split(items, '/');
    if (fields.size() < 3) return std::nullopt;
    const auto count = TryParseInt(Replace(fields[2], "@", ""));
    if (!count) return std::nullopt;
    return *count;
}

void BasePopupManager::OpenConnectionEventPopup(CallBackManager::CallBackAction closeCallback) {
    const Ref<PopConnectionEvent> event = Provide<PopConnectionEvent>();
    event->Setting(std::move(closeCallback));
    OpenPopup(event->GetObject());
}

// ---- The popup

void PopConnectionEvent::Describe(Schema<PopConnectionEvent>& s) {
    QM_FIELD(bg);
    QM_FIELD(descText);
    QM_FIELD(noEventText);
    QM_FIELD(scroll);
    QM_FIELD(contents);
    QM_FIELD(item);
    QM_FIELD(blockObj);
    QM_METHOD(DoOnClickClose);
}

namespace {

/// The content server's picture of the event while no schedule runs.
constexpr std::string_view kNoEventPicture = "images/common/Connection_bg_3.png";

}  // namespace

// Can run again on a popup that was shown before, so it first resets what an earlier opening may
// have left: the callback, the tap block, the picture and the rows.
void PopConnectionEvent::Setting(CallBackManager::CallBackAction callback) {
    auto& events = Store().Events();
    const auto schedule = events.EnableConnectEvent();
    closeCallback = std::move(callback);
    ButtonBlock(false);
    if (const auto label = noEventText->GetComponentInChildren<Text>())
        label->SetText(Store().GetLocalizationData("event_null"));
    records::List<records::ConnectEventData> windows;

    // The template's own picture stands until the downloaded one arrives, and whenever the
    // schedule names none.
    bg->GetObject().SetActive(false);
    // With no schedule the fixed picture is asked for; with a schedule whose imageUrl is empty
    // nothing is loaded and bg stays hidden.
    mPicture = schedule ? schedule->imageUrl : std::string(kNoEventPicture);
    if (!mPicture.empty()) {
        session::FileDownManager::Instance().GetImageLoad(
            mPicture, Store().GetImageCrcData(mPicture),
            Guard([this, asked = mPicture](std::shared_ptr<Texture> picture) {
                // The load may end after Setting has run again. If the first opening asked for
                // a.png and the second for b.png, a late a.png no longer equals mPicture and is
                // dropped. A failed load arrives as null and leaves bg hidden.
                if (!picture || asked != mPicture) return;
                bg->SetTexture(std::move(picture));
                bg->GetObject().SetActive(true);
            }));
    }
    descText->SetText(
        Store().GetLocalizationData(schedule ? schedule->comment : "ui_access_reword_des"));
    // Has to come before the return below, or an opening without a schedule would keep the rows of
    // the last one.
    for (const auto& row : std::exchange(itemList, {})) row->Destroy();
    if (!schedule) {
        noEventText->SetActive(true);
        scroll->GetObject().SetActive(false);
        return;
    }

    const auto ids = schedule->connectionEventList();
    const auto views = schedule->viewOptionList();
    // The two lists are paired by position, so i must keep counting over ids that are skipped.
    // With ids {7, 8} and views {1}, window 7 shows its hours and window 8, having no entry, does
    // not.
    for (int i = 0; i < std::ssize(ids); ++i) {
        const auto window = std::ranges::find_if(
            events.connectEventDataList,
            [&](const auto& each) { return each && each->seqConnectGiftId == ids[i]; });
        // An id whose window data is not in the store gets no card.
        if (window == events.connectEventDataList.end()) continue;
        (*window)->isTimeTextActive = i < std::ssize(views) && views[i] == 1;
        windows.push_back(*window);
    }
    noEventText->SetActive(windows.empty());
    scroll->GetObject().SetActive(!windows.empty());

    for (const auto& window : windows) {
        // Filters by date alone; the hours of the day are judged later by the card, so that
        // upcoming and missed windows of today still get one.
        if (!Store().IsBetweenKoreaDate(window->startDay(), window->endDay())) continue;
        const Ref<Object> row = item->Clone(contents);
        row->SetActive(true);
        row->GetComponent<PreConnectEventItem>()->Set(window, *this, closeCallback);
        itemList.push_back(row);
    }
    // Up to three cards stay fixed; from the fourth on the list can be scrolled.
    scroll->SetEnabled(itemList.size() > 3);
    scroll->SetHorizontalNormalizedPosition(0);
}

// The callback runs before the layer is told to close. The cards hold the same callback and call
// it after a successful claim, so it must bear being called more than once in one opening.
void PopConnectionEvent::DoOnClickClose() {
    if (closeCallback) closeCallback();
    if (const auto layer = GetComponent<core::UILayer>()) layer->OnClickBtClose();
}

// The active flag of blockObj is itself the state that IsBlocked reads, so a claim started on one
// card also holds taps on the others.
void PopConnectionEvent::ButtonBlock(bool on) {
    blockObj->SetActive(on);
}

bool PopConnectionEvent::IsBlocked() const {
    return blockObj->IsActiveSelf();
}

// ---- A window

void PreConnectEventItem::Describe(Schema<PreConnectEventItem>& s) {
    QM_FIELD(normalBG);
    QM_FIELD(normalGetBG);
    QM_FIELD(vipBG);
    QM_FIELD(vipGetBG);
    QM_FIELD(textBG);
    QM_FIELD(textGetBG);
    QM_FIELD(bgImage);
    QM_FIELD(rewardImageArray);
    QM_FIELD(textImageArray);
    QM_FIELD(descTextArray);
    QM_FIELD(rewardTextArray);
    QM_FIELD(timeText);
    QM_FIELD(timeObj);
    QM_FIELD(vipObj);
    QM_FIELD(failObj);
    QM_FIELD(checkObj);
    QM_FIELD(missingObj);
    QM_FIELD(vipRewardCnt);
    QM_METHOD(DoOnClickReward);
}

// Looks the window up by id in the store rather than in the card, so a window claimed earlier is
// still known as taken when the cards are built anew.
bool PreConnectEventItem::IsCompleted() const {
    const auto& done = Store().Events().connectEventCompleteId;
    return std::ranges::find(done, connectData->seqConnectGiftId) != done.end();
}

// Must run before the card is drawn or tapped, as the other methods use connectData and parent
// unchecked. The state is settled here: UpdateUI draws isReward and isMissing but does not work
// them out again.
void PreConnectEventItem::Set(std::shared_ptr<records::ConnectEventData> data,
                              PopConnectionEvent& owner, CallBackManager::CallBackAction callback) {
    connectData = std::move(data);
    parent = &owner;
    closeCallback = std::move(callback);
    isVip = false;
    vipObj->SetActive(isVip);
    mSending = false;

    const TimeSpan now = KoreanTimeOfDay();
    const bool running =
        Store().IsBetweenKoreaTime(connectData->startTime(), connectData->endTime());
    // For a window from 12:00 to 13:00 not yet taken: at 11:00 both flags are false, as the end is
    // still ahead; at 12:30 isReward is set; at 14:00 isMissing is set. Once taken, both stay
    // false at any hour.
    isMissing = !running && connectData->endTime() < now && !IsCompleted();
    isReward = running && !IsCompleted();
    // The windows are kept in Korean time; the card reads them on the service's clock, as the gem
    // history does.
    timeText->SetText(Clock(records::ServiceTimeOfDay(connectData->startTime())) + "~" +
                      Clock(records::ServiceTimeOfDay(connectData->endTime())));
    timeObj->SetActive(connectData->isTimeTextActive);
    UpdateUI(false);
}

// Redraws the whole card from its current flags, so callers change isReward and the completed list
// first. isGet tells a claim made just now from a plain redraw.
void PreConnectEventItem::UpdateUI(bool isGet) {
    const auto count = ConnectionRewardCount(connectData->items);
    normalRewardCnt = count.value_or(0);
    const auto fields = Split(connectData->items, '/');
    const std::string type = fields.empty() ? "" : std::string(fields[0]);

    if (isVip) {
        bgImage->SetSprite(isReward ? vipGetBG : vipBG);
    } else {
        // The "Get" sprites mark a window that can be taken now, not one that has been taken.
        bgImage->SetSprite(isReward ? normalGetBG : normalBG);
    }
    for (const auto& image : rewardImageArray) {
        image->ShowPicture(core::UIControlManager::Instance().GetGiftReward(type, ""));
        // An "items" text that names no reward shows none.
        image->GetObject().SetActive(count.has_value());
    }
    if (!rewardTextArray.empty())
        rewardTextArray[0]->SetText(count ? ui::Phrase("{Text_mes_26}", *count) : "");
    if (rewardTextArray.size() > 1) rewardTextArray[1]->SetText("VIP");
    if (!descTextArray.empty())
        descTextArray[0]->SetText(Store().GetLocalizationData("ui_access_reword_default_des"));
    if (descTextArray.size() > 1)
        descTextArray[1]->SetText(Store().GetLocalizationData("ui_access_reword_vip_des"));
    for (const auto& image : textImageArray) image->SetSprite(isReward ? textGetBG : textBG);
    for (const auto& text : descTextArray) text->SetColor(isReward ? kOpenColor : kOtherColor);

    for (const auto& check : checkObj) {
        check->SetActive(IsCompleted());
        // The stamp is animated just after a claim; a window taken before the popup opened shows
        // it still.
        if (isGet && IsCompleted())
            if (const auto animation = check->GetComponent<Animation>()) animation->Play();
    }
    for (const auto& missing : missingObj) missing->SetActive(isMissing);
    // Remembers the server's day on which the card was drawn, for DoOnClickReward to compare with.
    today = Store().serverTime().Date();

    const bool running =
        Store().IsBetweenKoreaTime(connectData->startTime(), connectData->endTime());
    if (const auto animation = timeObj->GetComponent<Animation>()) {
        if (running) {
            animation->Play();
        } else {
            animation->Stop();
        }
    }
}

void PreConnectEventItem::DoOnClickReward() {
    if (mSending || parent->IsBlocked()) return;
    // Checked ahead of isReward, so that a tap on a missed or taken card also brings the new day's
    // schedule. A card drawn on the 4th and tapped on the 5th sends no claim.
    if (today.Day() != Store().serverTime().Day()) return RenewConnectionData();
    if (!isReward) return;

    // Taps are held from the send on, so that a second tap cannot claim again.
    mSending = true;
    parent->ButtonBlock(true);
    net::NetworkManager::Instance().ConnectEventReward(
        connectData->seqConnectGiftId, Guard([this](const net::Result<>& answer) {
            mSending = false;
            // After a failure isReward is still set, so lifting the block lets the player try
            // again.
            if (!answer) return parent->ButtonBlock(false);
            // The id must be in the list before IEGetReward redraws the card, since the stamp
            // depends on IsCompleted. On this path the block stays up until that task ends.
            Store().Events().connectEventCompleteId.push_back(connectData->seqConnectGiftId);
            isReward = false;
            if (closeCallback) closeCallback();
            StartTask(IEGetReward());
        }));
}

namespace {

/// However the notice of a new day closes, the back key included, the day's schedule is asked
/// anew, and the event opens again while a window of it is left to claim.
Task<> ReloadScheduleAfter(Ref<core::UILayer> notice) {
    co_await notice->Answered();
    net::NetworkManager::Instance().ConnectEventSchedule([](const net::Result<>& answer) {
        if (!answer) return;
        const auto schedule = Store().Events().EnableConnectEvent();
        // Compares counts, not ids: three windows with two completed open the event again, three
        // with three do not. The new popup gets an empty callback, which is why callers test
        // closeCallback before using it.
        if (schedule && schedule->connectionEventList().size() !=
                            Store().Events().connectEventCompleteId.size())
            BasePopupManager::Instance().OpenConnectionEventPopup({});
    });
}

}  // namespace

void PreConnectEventItem::RenewConnectionData() {
    parent->DoOnClickClose();
    auto& popups = BasePopupManager::Instance();
    const Ref<core::UILayer> notice = popups.OpenBasicMesPopup(
        Store().GetLocalizationData("ui_access_reword_expiretime"), Enums::ButtonType::one);
    // The task is started on the popup manager, as the event popup has just been told to close; it
    // holds the notice and nothing of this card.
    popups.StartAsync(ReloadScheduleAfter(notice));
}

// Plays out a claim the server has granted: stamp, reward popup, then the release of the tap
// block.
Task<> PreConnectEventItem::IEGetReward() {
    co_await NextFrame();
    UpdateUI(true);
    float length = 0;
    if (!checkObj.empty())
        if (const auto animation = checkObj.front()->GetComponent<Animation>())
            length = animation->Length("Check");
    // Lets the stamp finish before the reward covers it: a clip of 0.8 seconds waits 1.0. Without
    // a check object or animation the wait is 0.2.
    co_await Seconds(length + 0.2f);
    const auto reward = BasePopupManager::Instance().OpenRewardPopup(
        "", rewardTextArray.empty() ? "" : rewardTextArray[0]->GetText(), "GEM");
    if (parent) StandAside(*parent, reward);
    co_await Seconds(0.5);
    parent->ButtonBlock(false);
}

// Unlike DoOnClickReward this sends no request and raises no block, and the card is redrawn after
// the reward closes instead of before it opens.
void PreConnectEventItem::RewardCallback() {
    const Ref<core::UILayer> reward = BasePopupManager::Instance().OpenRewardPopup(
        "", rewardTextArray.empty() ? "" : rewardTextArray[0]->GetText(), "GEM");
    if (parent) StandAside(*parent, reward);
    StartAsync(TakenAfter(reward));
}

// Without a reward popup the window is left unmarked.
Task<> PreConnectEventItem::TakenAfter(Ref<core::UILayer> reward) {
    if (!reward) co_return;
    // However the reward closes, the back key included.
    co_await reward->Answered();
    // Both the id and isReward have to change before UpdateUI, which reads them for the stamp and
    // the backgrounds.
    Store().Events().connectEventCompleteId.push_back(connectData->seqConnectGiftId);
    isReward = false;
    UpdateUI(true);
}

}  // namespace quillmere::popups
