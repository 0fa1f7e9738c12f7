/*
 * Chooses the social events a panel may show, gives each the button of its network, and takes a
 * tap from the opened link to the paid reward. A panel's SetEvent picks the events, ShowEvents
 * sorts them and fills buttons through SetData, and ExcuteSnsEvent later works on the event stored
 * there. The claimed ids in Store().inventory tie these steps together: EndOfClaim adds to them,
 * and IsSnsEventClaimed reads them when SnsEvent_Event filters or a button is filled. SetData must
 * come before a tap, since a button without an event ignores it.
 */
#include "popups/events/sns_events.h"

#include <algorithm>

#include "core/debug.h"
#include "core/scene/ui_control_manager.h"
#include "core/scene/ui_layer.h"
#include "engine/base/strings.h"
#include "engine/host/host.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "popups/base_popup_manager.h"
#include "records/commerce/shop_data.h"
#include "records/events/notice_data.h"
#include "session/shop_state.h"
#include "session/store.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::popups {

using namespace engine;
using records::SnsEventData;
using session::Store;

QM_COMPONENT(SnsEvent_ExcuteBtn);
QM_COMPONENT(SnsEvent_Event);
QM_COMPONENT(SnsEvent_Title);
// The title home's panel of the title's own events, which its menu shows.
QM_POPUP(core::UILayer, "PopupSnsEvent", "popups/SnsTitleEvents", Panel::Home);

namespace {

// Indexed by sns_type, so the order is part of the data: 1 gives "instagram" and 5 gives
// "kakao_yellow". An entry must also occur, spelled just so, in the object name of its button.
constexpr std::string_view kNetworks[] = {"youtube",  "instagram", "twitter",
                                          "facebook", "Tictok",    "kakao_yellow"};

/// The button of the panel whose object name holds the event's network.
Ref<SnsEvent_ExcuteBtn> ButtonFor(const std::vector<Ref<SnsEvent_ExcuteBtn>>& buttons,
                                  const SnsEventData& event) {
    const std::string_view network = SnsTypeName(event);
    // An empty string is part of any name, so without this test an event of an unknown network
    // would take the first button.
    if (network.empty()) return nullptr;
    const auto found = std::ranges::find_if(buttons, [&](const auto& button) {
        return button && Contains(button->GetObject().Name(), network);
    });
    return found == buttons.end() ? nullptr : *found;
}

// The list is taken by value, so sorting it leaves the caller's order alone. The buttons all go
// off first, and those that receive an event come back on.
void ShowEvents(const std::vector<Ref<SnsEvent_ExcuteBtn>>& buttons,
                records::List<SnsEventData> events) {
    for (const auto& button : buttons) button->GetObject().SetActive(false);
    std::ranges::stable_sort(events, {}, &SnsEventData::display_order);
    for (const auto& event : events) {
        // Events of one network share one button, and the later one stays on it: two "youtube"
        // events with display_order 1 and 2 leave the second. Equal orders keep their place in the
        // list, as the sort is stable.
        if (const auto button = ButtonFor(buttons, *event)) {
            button->GetObject().SetActive(true);
            button->SetData(event);
        }
    }
}

/// The gems of the product item that rewards the event, when the catalogue has it.
std::optional<int> RewardGems(const SnsEventData& event) {
    // No value stands both for a catalogue that is not there and for a reward_id that no item
    // carries; SetData then hides the reward tag unless the event is claimed.
    const auto& catalogue = Store().Shop().shopProductData;
    if (!catalogue) return std::nullopt;
    for (const auto& item : catalogue->product_item_list) {
        if (item && item->seq_product == event.reward_id) return item->item_qny;
    }
    return std::nullopt;
}

}  // namespace

bool IsSnsEventClaimed(const SnsEventData& event) {
    // Any count above zero will do, because a posting event that pays again puts its id in the
    // list once more.
    return std::ranges::count(Store().inventory.user_sns_event_list, event.tid) > 0;
}

std::optional<std::vector<std::string>> HashTags(const SnsEventData& event) {
    // No value means that the event names no hashtag. When it names some but none has a text, the
    // result is an empty list, and HashTagsTostring makes an empty line of it.
    if (event.hashtag_group.empty()) return std::nullopt;
    std::vector<std::string> tags;
    const auto& texts = Store().localizationData;
    for (const std::string& id : event.hashtag_group) {
        const auto text = texts.find(id);
        if (text == texts.end()) {
            core::Debug::Log("SnsEventData : 로컬파일에 해쉬태그 아이디가 존재하지 않음 id : " +
                             id);
            continue;
        }
        tags.push_back("#" + text->second);
    }
    return tags;
}

std::optional<std::string> HashTagsTostring(const SnsEventData& event) {
    const auto tags = HashTags(event);
    if (!tags) return std::nullopt;
    std::string line;
    // The tags "#a" and "#b" give "#a #b ", with the last blank kept.
    for (const std::string& tag : *tags) line += tag + " ";
    return line;
}

std::string_view SnsTypeName(const SnsEventData& event) {
    // The valid range is 0 to 5. A type of -1 or 6 gives an empty name, which ButtonFor answers
    // with no button.
    return event.sns_type >= 0 && event.sns_type < std::ssize(kNetworks) ? kNetworks[event.sns_type]
                                                                         : std::string_view();
}

bool OpenSnsLink(std::string_view link) {
    // The address comes from the server: only a web page is opened, never a scheme of the system.
    if (!IsWebAddress(link)) return false;
    Host::Current().OpenUrl(std::string(link));
    return true;
}

bool OpenURL(const SnsEventData& event) {
    return OpenSnsLink(event.aos_link);
}

// ---- The button

void SnsEvent_ExcuteBtn::Describe(Schema<SnsEvent_ExcuteBtn>& s) {
    QM_FIELD(mEventName);
    QM_FIELD(mEventReward);
    QM_FIELD(TextGem);
    QM_FIELD(mComp);
    QM_FIELD(mEndEvent);
    QM_METHOD(ExcuteSnsEvent);
}

// The data must not be null, as it is read at once. A label whose text id is empty keeps the text
// it had before.
void SnsEvent_ExcuteBtn::SetData(std::shared_ptr<SnsEventData> data) {
    mSnsEventData = std::move(data);
    const auto localized = [](const std::string& id) { return Store().GetLocalizationData(id); };
    if (mEventName && !mSnsEventData->sns_event_name.empty())
        mEventName->SetText(localized(mSnsEventData->sns_event_name));
    if (mEventReward && !mSnsEventData->sns_event_reward_discription.empty())
        mEventReward->SetText(localized(mSnsEventData->sns_event_reward_discription));
    // Kept in a member because ExcuteSnsEvent needs it later to decide whether another claim may
    // go out.
    rewardComp = IsSnsEventClaimed(*mSnsEventData);
    if (mComp) mComp->SetActive(rewardComp);
    if (!TextGem) return;
    const auto gems = RewardGems(*mSnsEventData);
    if (rewardComp) {
        TextGem->SetText(ui::TextTranslator::Translate("{Text_sns_btn_1}"));
    } else if (gems) {
        TextGem->SetText(ui::Phrase("{Text_mes_26}", *gems));
    }
    // A reward that the catalogue does not know is not written out, and its tag goes with it.
    TextGem->GetObject().Parent()->SetActive(rewardComp || gems);
}

void SnsEvent_ExcuteBtn::ExcuteSnsEvent() {
    if (!mSnsEventData) return;
    // The page opens before any test of the claim, so a player who has been paid can still visit
    // it.
    OpenURL(*mSnsEventData);
    const bool posting = mSnsEventData->eEvent_type() == SnsEventData::EVENT_TYPE::posting;
    // A posting event may ask again after it has paid, the other kinds may not. While an answer is
    // awaited, neither sends.
    if ((!posting && rewardComp) || mSending) return;
    mSending = true;
    net::NetworkManager::Instance().SnsReward(
        mSnsEventData->tid, Guard([this](const net::Result<std::optional<int>>& answer) {
            // Cleared before the result is looked at, so that a failed claim can be tried again
            // with another tap.
            mSending = false;
            if (!answer) return;
            // An accepted claim whose answer carries no amount is announced as 0 gems.
            const int gems = answer.value.value_or(0);
            BasePopupManager::Instance().OpenRewardPopup(
                "", ui::Phrase("{Text_mes_26}", gems), "GEM",
                [](core::PopupRespond, const std::any&) {});
            EndOfClaim();
        }));
}

void SnsEvent_ExcuteBtn::EndOfClaim() {
    mEndEvent.Invoke();
    // Recorded locally so that the next SetData or filtering of events sees the claim without
    // asking the server.
    if (mSnsEventData) Store().inventory.user_sns_event_list.push_back(mSnsEventData->tid);
    // A button without the mComp mark has no way to show that it has paid, so it disappears
    // instead.
    if (mComp) {
        rewardComp = true;
        mComp->SetActive(true);
    } else {
        GetObject().SetActive(false);
    }
    if (TextGem) {
        TextGem->SetText(ui::TextTranslator::Translate("{Text_sns_btn_1}"));
        TextGem->GetObject().Parent()->SetActive(true);
    }
}

// ---- The panels

void SnsEvent_Event::Describe(Schema<SnsEvent_Event>& s) {
    QM_FIELD(mSnsEventBtns);
    QM_FIELD(mTipText);
    QM_FIELD(mTipTextBox);
    QM_FIELD(mSnsEventContents);
}

records::List<SnsEventData> SnsEvent_Event::AvailableSnsEvent() {
    records::List<SnsEventData> chosen;
    const auto kind = static_cast<SnsEventData::SNS_EVENT_CONTENTS>(mSnsEventContents);
    // A panel of some other kind has no events to choose.
    if (mSnsEventContents < 0 ||
        mSnsEventContents > static_cast<int>(SnsEventData::SNS_EVENT_CONTENTS::events))
        return chosen;
    for (const auto& event : Store().mSnsEventDataList) {
        if (!event || event->sns_event_contents != mSnsEventContents || !event->mViewOnOff())
            continue;
        // An event that has no button here is dropped now, so that it neither keeps the panel open
        // nor supplies the tip.
        if (!ButtonFor(mSnsEventBtns, *event)) continue;
        const bool open = !IsSnsEventClaimed(*event);
        // The title and illustration panels leave out claimed events; the general one keeps them.
        if (kind == SnsEventData::SNS_EVENT_CONTENTS::title &&
            !(event->seq_title == Store().seqTitle && open))
            continue;
        // With no illustration open there is no name to match, not even an event's empty one.
        const std::string& illust = core::UIControlManager::Instance().mCurrentIllustName;
        if (kind == SnsEventData::SNS_EVENT_CONTENTS::illust &&
            !(!illust.empty() && event->illust_resource == illust && open))
            continue;
        chosen.push_back(event);
    }
    // The general panel leaves its tip alone. For the other two, the tip is that of the first
    // chosen event in the stored order, since the sort by display_order comes later, in
    // ShowEvents.
    if (kind != SnsEventData::SNS_EVENT_CONTENTS::events) {
        if (mTipTextBox) mTipTextBox->SetActive(!chosen.empty());
        if (!chosen.empty() && mTipText)
            mTipText->SetText(Store().GetLocalizationData(chosen.front()->tip));
    }
    return chosen;
}

void SnsEvent_Event::SetEvent() {
    const auto chosen = AvailableSnsEvent();
    // With nothing to show, the panel turns itself off and leaves its buttons as they were.
    // OnEnable makes the choice afresh when it is next switched on.
    if (chosen.empty()) return GetObject().SetActive(false);
    ShowEvents(mSnsEventBtns, chosen);
}

void SnsEvent_Title::Describe(Schema<SnsEvent_Title>& s) {
    QM_FIELD(mSnsEventBtns);
}

records::List<SnsEventData> SnsEvent_Title::AvailableSnsEvent() {
    records::List<SnsEventData> chosen;
    for (const auto& event : Store().mSnsEventDataList) {
        // Neither the claim nor mViewOnOff is looked at here, and an event without a button is
        // passed over in ShowEvents.
        if (event && event->eSns_event_contents() == SnsEventData::SNS_EVENT_CONTENTS::events)
            chosen.push_back(event);
    }
    return chosen;
}

void SnsEvent_Title::SetEvent() {
    const auto chosen = AvailableSnsEvent();
    if (chosen.empty()) return GetObject().SetActive(false);
    ShowEvents(mSnsEventBtns, chosen);
}

}  // namespace quillmere::popups
