/*
 * Draws the wallet bar from the session store and sends its buttons to the popups. While enabled,
 * the bar subscribes to gems, presents and, if mTicketUI is set, the two ticket counts and the
 * timer. A change in the common tickets recalculates the charge times in ShowCommonTickets, and
 * each timer tick then redraws the countdown from them. When the countdown ends, the bar raises
 * the store's count itself, and that change comes back through the same subscription.
 */
#include "lobby/wallet/pre_top_bar.h"

#include "core/scene/ui_control_manager.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/mesh_effects.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "popups/base_popup_manager.h"
#include "records/commerce/wealth_data.h"
#include "session/store.h"
#include "ui/widgets/sprite_switches.h"
#include "ui/widgets/wallet_amount.h"

namespace quillmere::lobby {

using namespace engine;
using session::Store;

namespace {

/// Lets the server be the first to charge a ticket.
constexpr int kChargeLagSeconds = 2;
constexpr float kCountdownGrey = 192 / 255.f;

void ShowCount(Text& label, int count) {
    label.SetText(ui::WalletAmountText(count));
}

/// Goods that are missing or name no picture of their own show the template's.
void ShowIcon(Image& image, const records::ItemGoodsData* goods) {
    image.ShowPicture(
        goods ? core::UIControlManager::Instance().GetGiftRewardAsset(goods->icon_thumnail)
              : nullptr);
}

// 3725 seconds give "01:02:05". Hours are not wrapped into days, so 100000 seconds give
// "27:46:40".
std::string CountdownText(std::int64_t seconds) {
    return Format("{0:D2}:{1:D2}:{2:D2}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace

QM_COMPONENT(PreTopBar);

void PreTopBar::Describe(Schema<PreTopBar>& s) {
    QM_FIELD(mBg);
    QM_FIELD(Text_Gem);
    QM_FIELD(Image_Gift);
    QM_FIELD(Image_Free);
    QM_FIELD(mGiftRedot);
    QM_FIELD(mFreeRedot);
    QM_FIELD(mFree);
    QM_FIELD(mSetting);
    QM_FIELD(mTicketAll);
    QM_FIELD(mTicketTitle);
    QM_FIELD(Image_TicketAll);
    QM_FIELD(Image_TicketTitle);
    QM_FIELD(Text_Ticket_All);
    QM_FIELD(Text_Ticket_Title);
    QM_FIELD(Text_TicketTime);
    QM_FIELD(mType);
    QM_FIELD(mColor);
    QM_FIELD(mTicketUI);
    QM_FIELD(mBG);
    QM_FIELD(mSceneType);
    QM_METHOD(OnClick);
}

void PreTopBar::OnCreate() {
    for (const auto& group : {mTicketAll, mTicketTitle}) {
        if (group) group->SetActive(mTicketUI);
    }
    // On the DRESS scene the countdown is white with a shadow; elsewhere it is grey and the shadow
    // is off.
    if (Text_TicketTime) {
        const bool overPicture = mSceneType == SceneType::DRESS;
        const float level = overPicture ? 1 : kCountdownGrey;
        Text_TicketTime->SetColor({level, level, level, 1});
        if (const auto shadow = Text_TicketTime->GetComponent<Shadow>()) {
            shadow->SetEnabled(overPicture);
        }
    }
    for (const auto& image : mBg) image->SetEnabled(mBG);
}

void PreTopBar::OnStart() {
    for (const auto& icon : {Image_Gift, Image_Free}) {
        icon->GetComponent<ui::SpriteOnOffChange>()->UpdateUI(mColor);
    }
    mFree->SetActive(true);
    mSetting->SetActive(mType == Type::SETTING);
    mFreeRedot->SetActive(Store().offerwallRedot);
    // Comes last because the objects switched on or off above change what the layout has to place.
    Layout::RebuildNow(GetObject());
}

// Pairs with OnDisable, which disposes of the subscriptions; without that, each enabling would add
// a second set of handlers.
void PreTopBar::OnEnable() {
    const session::Inventory& inventory = Store().inventory;
    mSubscriptions.Add(
        inventory.gem.Subscribe(*this, [this](int gems) { ShowCount(*Text_Gem, gems); }));
    mSubscriptions.Add(
        inventory.present.Subscribe(*this, [this](int count) { ShowGiftCount(count); }));
    if (mTicketUI) WatchTickets();
}

void PreTopBar::WatchTickets() {
    const session::Inventory& inventory = Store().inventory;
    mSubscriptions.Add(inventory.storyAll_Ticket.Subscribe(*this, [this](int count) {
        mStoryAllTicketCount = count;
        TicketUI(TicketType::Story_All);
    }));
    mSubscriptions.Add(inventory.storyTitle_Ticket.Subscribe(*this, [this](int count) {
        mStoryTitleTicketCount = count;
        TicketUI(TicketType::Story_Title);
    }));
    // The timer's value is ignored: TicketTimer reads the server time anew, so late or missed
    // ticks do not add up to an error.
    if (mTicketAll) {
        mSubscriptions.Add(Store().timer.Subscribe(*this, [this](double) { TicketTimer(); }));
    }
}

void PreTopBar::ShowGiftCount(int count) {
    // giftCheck is raised when the number differs from the last one seen, which starts at 0; the
    // red dot depends on the number alone.
    if (std::exchange(mGiftCount, count) != count) Store().giftCheck = true;
    mGiftRedot->SetActive(count > 0);
}

// The counts are stored by the subscriptions even when the matching group is absent; then there is
// just nothing to draw.
void PreTopBar::TicketUI(TicketType type) {
    if (type == TicketType::Story_All && mTicketAll) ShowCommonTickets();
    if (type == TicketType::Story_Title && mTicketTitle) ShowTitleTickets();
}

void PreTopBar::ShowTitleTickets() {
    // Decides anew what OnCreate switched on: title tickets appear on the DRESS scene alone, and
    // not at a count of zero.
    mTicketTitle->SetActive(mSceneType == SceneType::DRESS && mStoryTitleTicketCount > 0);
    ShowCount(*Text_Ticket_Title, mStoryTitleTicketCount);
    ShowIcon(*Image_TicketTitle,
             Store().GetItemGoods(Store().seqTitle, Enums::GoodsType::story_ticket).get());
}

void PreTopBar::ShowCommonTickets() {
    ShowCount(*Text_Ticket_All, mStoryAllTicketCount);
    const auto goods = Store().GetItemGoods(0, Enums::GoodsType::story_ticket);
    const auto held = Store().userWealthData->GetUserGoods(goods->tid);
    // Without an entry in the user's wealth there is no charge time to count from, so the
    // countdown and the icon stay as they are.
    if (!held) return;

    mRemain_seconds = held->FullChargeTime() + kChargeLagSeconds;
    mChargeMaxCount = goods->charge_max_count;
    mChargeCount = goods->charge_count;
    // Turns the time of the full charge into that of the next one. With a maximum of 5, 2 tickets
    // held, one ticket per charge and 3600 seconds each, two charges follow the next: 3600 * (5 -
    // 2 - 1) = 7200. If the full charge is 10800 seconds away, 10802 - 7200 leaves 3602, shown as
    // "01:00:02".
    mMinusCount = goods->charge_time * (mChargeMaxCount - mStoryAllTicketCount - 1);
    TicketTimer();
    ShowIcon(*Image_TicketAll, goods.get());
}

void PreTopBar::TicketTimer() {
    // Before the goods are read the maximum is 0, so nothing counts as charging and the label
    // stays hidden.
    const bool charging = mStoryAllTicketCount < mChargeMaxCount && mChargeCount > 0;
    Text_TicketTime->SetActive(charging);
    if (!charging) return;

    const std::int64_t seconds =
        mRemain_seconds - mMinusCount - TruncateToLong(Store().serverTimestamp());
    // The raised count leads back to ShowCommonTickets, where mMinusCount shrinks. In the example
    // above, going from 2 to 3 tickets lowers it from 7200 to 3600, which moves the target one
    // charge later.
    if (seconds <= 0) Store().inventory.storyAll_Ticket.Set(mStoryAllTicketCount + mChargeCount);
    Text_TicketTime->SetText(CountdownText(std::max<std::int64_t>(seconds, 0)));
}

void PreTopBar::OnClick(Ref<Object> button) {
    auto& popups = popups::BasePopupManager::Instance();
    // The template's object names select the action, so renaming a button there disconnects it; an
    // unknown name does nothing.
    const std::string& name = button->Name();
    if (name == "btnMyGems" || name == "btnStoryTicketAll") {
        popups.OpenShopPopup(Enums::ShopTap::GEM);
    } else if (name == "btnGiftbox") {
        popups.OpenGiftPopup();
    } else if (name == "btnOfferwall") {
        // Cleared in the store as well as on screen, since OnStart takes the dot's state from the
        // store.
        Store().offerwallRedot = false;
        mFreeRedot->SetActive(false);
        popups.MissionEventPopup();
    } else if (name == "btnSetting") {
        popups.OpenOptionPopup();
    }
}

}  // namespace quillmere::lobby
