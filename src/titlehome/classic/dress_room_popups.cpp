/*
 * Runs the popups that sit over the classic home, along with the small ticket and banner widgets
 * shown there. The holder keeps two popups as scene references and makes the others through its
 * popup slots the first time a setter needs them, preparing a popup before it shows or hides it.
 * The ticket widgets take their pictures from the store's goods list and follow the inventory's
 * counts. The banners are set up once at start from the current title's data, and their pictures
 * arrive afterwards through the file loader.
 */
#include "titlehome/classic/dress_room_popups.h"

#include "core/scene/ui_layer.h"
#include "engine/anim/animation.h"
#include "engine/base/log.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "popups/base_popup_manager.h"
#include "popups/dress/popup_purchase_dress.h"
#include "records/commerce/wealth_data.h"
#include "records/content/title_data.h"
#include "session/delivery/asset_manager.h"
#include "session/delivery/file_down_manager.h"
#include "session/store.h"
#include "titlehome/progress/popup_progress.h"
#include "titlehome/reset/popup_reset_scenario.h"
#include "titlehome/side_stories/popup_special_story.h"
#include "ui/text/wording.h"

namespace quillmere::titlehome {

using namespace engine;
using session::Store;

namespace {

/// None for goods without a picture of their own, which show the template's.
std::shared_ptr<Sprite> GoodsIcon(int titleId, Enums::GoodsType type) {
    const auto goods = Store().GetItemGoods(titleId, type);
    if (!goods || goods->icon_thumnail.empty()) return nullptr;
    return session::AssetManager::Instance().getObject<Sprite>(goods->icon_thumnail);
}

void ShowIcon(const Ref<Image>& image, std::shared_ptr<Sprite> icon) {
    if (image) image->ShowPicture(std::move(icon));
}

}  // namespace

QM_COMPONENT(DressRoomPopupManager);
QM_COMPONENT(PopTicketLack);
QM_COMPONENT(DressTicketScript);
QM_COMPONENT(SmallBanner);

// ---- The holder

void DressRoomPopupManager::Describe(Schema<DressRoomPopupManager>& s) {
    QM_FIELD(mPopupProgress);
    QM_FIELD(mPopupTicketLack);
}

// Looks the popup up with Made instead of Provide, so that a popup nobody has opened yet simply
// counts as not shown.
bool DressRoomPopupManager::Shown(std::string_view name) const {
    const Ref<Object> popup = mPopups.Made(name);
    return popup && popup->IsActiveSelf();
}

bool DressRoomPopupManager::popupProgress() const {
    return mPopupProgress && mPopupProgress->GetObject().IsActiveSelf();
}

void DressRoomPopupManager::SetPopupProgress(bool shown) {
    if (!mPopupProgress) return;
    // Prepared before it becomes visible. Init also runs when the popup is being hidden.
    mPopupProgress->Init();
    mPopupProgress->SetActive(shown);
}

bool DressRoomPopupManager::popupTicketLack() const {
    return mPopupTicketLack && mPopupTicketLack->IsActiveSelf();
}

void DressRoomPopupManager::SetPopupTicketLack(bool shown) {
    if (mPopupTicketLack) mPopupTicketLack->SetActive(shown);
}

Ref<popups::PopupPurchaseDress> DressRoomPopupManager::purchaseDress() {
    return mPopups.Provide<popups::PopupPurchaseDress>(&GetObject());
}

// Hiding goes through purchaseDress() as well, so a call with false still provides the popup and
// then switches it off.
void DressRoomPopupManager::SetPopupPurchaseDress(bool shown) {
    purchaseDress()->GetObject().SetActive(shown);
}

void DressRoomPopupManager::SetPopupResetScenario(bool shown) {
    const auto popup = mPopups.Provide<PopupResetScenario>(&GetObject());
    popup->Init();
    popup->SetActive(shown);
}

// Opens on the first tab, whose side stories are the first category's.
void DressRoomPopupManager::SetPopupSpecialStory(bool shown) {
    const auto popup = mPopups.Provide<PopupSpecialStory>(&GetObject());
    popup->Init(0);
    popup->SetActive(shown);
}

void DressRoomPopupManager::ShowSnsEvent() {
    // The type here is the general UILayer, so the slot's name has to be given. It must stay the
    // same as the one that popupSnsEvent() asks for.
    mPopups.Provide<core::UILayer>(&GetObject(), "PopupSnsEvent")->GetObject().SetActive(true);
}

// ---- No story ticket

void PopTicketLack::Describe(Schema<PopTicketLack>& s) {
    s.Base<UILayer>();
    QM_FIELD(Image_ticket);
    QM_METHOD(OnClick);
}

void PopTicketLack::OnStart() {
    ShowIcon(Image_ticket, GoodsIcon(0, Enums::GoodsType::story_ticket));
}

void PopTicketLack::OnClick() {
    popups::BasePopupManager::Instance().OpenShopPopup(Enums::ShopTap::GEM);
}

// ---- Dress tickets

void DressTicketScript::Describe(Schema<DressTicketScript>& s) {
    QM_FIELD(mTicket_All);
    QM_FIELD(mTicket_Title);
    QM_FIELD(Image_Ticket_All);
    QM_FIELD(Image_Ticket_Title);
    QM_FIELD(Image_Ticket);
    QM_FIELD(Text_Ticket_All);
    QM_FIELD(Text_Ticket_Title);
    QM_FIELD(mDressTicketTip);
    QM_METHOD(OnClick);
}

void DressTicketScript::OnStart() {
    if (mDressTicketTip) mDressTicketTip->SetActive(false);
    const auto& inventory = Store().inventory;
    // Kept until OnDestroy and not merely until the widget is hidden, so the counts stay current
    // while it is out of sight. The two calls below draw the present counts without waiting for a
    // change.
    _inventoryDisposableTicket = inventory.SubscribeTicket(
        *this, {.dressAll = [this](int count) { TicketUI(count, TicketType::Dress_All); },
                .dressTitle = [this](int count) { TicketUI(count, TicketType::Dress_Title); }});
    TicketUI(inventory.dressAll_Ticket.Get(), TicketType::Dress_All);
    TicketUI(inventory.dressTitle_Ticket.Get(), TicketType::Dress_Title);
}

// The title's own tickets vanish at a count of 0, while the tickets for every title stay on show
// and read 0. Goods of title 0 give the picture for the latter.
void DressTicketScript::TicketUI(int count, TicketType type) {
    const int title = Store().seqTitle;
    if (type == TicketType::Dress_Title) {
        if (mTicket_Title) mTicket_Title->SetActive(count > 0);
        if (Text_Ticket_Title) {
            Text_Ticket_Title->GetObject().SetActive(count > 0);
            Text_Ticket_Title->SetText(ui::AmountText(count));
        }
        ShowIcon(Image_Ticket_Title, GoodsIcon(title, Enums::GoodsType::dress_ticket));
    } else {
        if (Text_Ticket_All) Text_Ticket_All->SetText(ui::AmountText(count));
        ShowIcon(Image_Ticket_All, GoodsIcon(0, Enums::GoodsType::dress_ticket));
    }
    if (!Image_Ticket) return;
    // The single shared picture depends on both counts, and the count passed in speaks for one
    // kind only, so both are read from the inventory. The title's tickets come first: with 2 of
    // them and 3 general ones the title's picture shows, with 0 and 3 the general one. With
    // neither, the last picture stays.
    const auto& inventory = Store().inventory;
    if (inventory.dressTitle_Ticket.Get() > 0) {
        ShowIcon(Image_Ticket, GoodsIcon(title, Enums::GoodsType::dress_ticket));
    } else if (inventory.dressAll_Ticket.Get() > 0) {
        ShowIcon(Image_Ticket, GoodsIcon(0, Enums::GoodsType::dress_ticket));
    }
}

void DressTicketScript::OnClick() {
    if (const auto animation = GetComponent<Animation>()) animation->Play("DressTicketTipAni");
}

// ---- Small banners

void SmallBanner::Describe(Schema<SmallBanner>& s) {
    QM_FIELD(mContent);
    QM_FIELD(mBtnPromotion);
}

void SmallBanner::OnStart() {
    // Hidden first, so that the early return below leaves no button when the title has no banners
    // or the package check fails.
    if (mBtnPromotion) mBtnPromotion->SetActive(false);
    const auto title = Store().currentTitleData();
    const std::vector<std::string> paths =
        title ? title->small_banner_url_list : std::vector<std::string>();
    if (paths.empty() || !popups::BasePopupManager::Instance().TitlePackageCheck()) return;
    if (mBtnPromotion) mBtnPromotion->SetActive(true);
    if (!mContent) return;
    for (int i = 0; i < mContent->ChildCount(); ++i) {
        const Ref<Object> slot = mContent->Child(i);
        // Slots are fixed children of the content. With 2 paths and 4 slots, slots 0 and 1 show
        // and 2 and 3 are hidden; paths beyond the last slot are not loaded.
        slot->SetActive(i < std::ssize(paths));
        if (i >= std::ssize(paths)) continue;
        const auto image = slot->GetComponent<RawImage>();
        session::FileDownManager::Instance().GetImageLoad(
            paths[i], Store().GetImageCrcData(paths[i]),
            Guard([image](std::shared_ptr<Texture> texture) {
                // The texture may arrive after the slot has gone, hence the second look at the
                // reference.
                if (image) image->SetTexture(std::move(texture));
            }));
    }
}

}  // namespace quillmere::titlehome
