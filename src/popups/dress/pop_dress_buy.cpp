/*
 * Fills the popup that offers a costume for a ticket or for gems. OpenDressBuyPopup writes the
 * question and the price first and then opens the popup, while the gem balance, the ticket counts
 * and the ticket pictures are set up in OnEnable from the session's inventory. Only the gem
 * balance is followed while the popup is open; the tickets are read once per opening.
 */
#include "popups/dress/pop_dress_buy.h"

#include "core/scene/ui_control_manager.h"
#include "engine/base/format.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/markup.h"
#include "engine/text/text.h"
#include "popups/base_popup_manager.h"
#include "records/commerce/wealth_data.h"
#include "session/cache_data_manager.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"
#include "ui/widgets/wallet_amount.h"

namespace quillmere::popups {

using namespace engine;
using session::CacheDataManager;

namespace {

/// The ticket of the goods of that title, or the template's own ticket when the goods name no
/// picture, so that a reused popup never shows another title's ticket.
void ShowTicketIcon(Image& image, int titleId) {
    const auto goods =
        CacheDataManager::Instance().GetItemGoods(titleId, Enums::GoodsType::dress_ticket);
    image.ShowPicture(
        goods ? core::UIControlManager::Instance().GetGiftRewardAsset(goods->icon_thumnail)
              : nullptr);
}

}  // namespace

QM_COMPONENT(PopDressBuy);
QM_POPUP(PopDressBuy, "Popup_DressBuy", "popups/DressBuy", Panel::Safe);

void BasePopupManager::OpenDressBuyPopup(std::string_view dressName, int price, CALLBACK callback) {
    const Ref<PopDressBuy> offer = Provide<PopDressBuy>();
    offer->DressBuySetting(dressName, price);
    OpenPopup(offer->GetObject(), std::move(callback));
}

void PopDressBuy::Describe(Schema<PopDressBuy>& s) {
    QM_FIELD(Text_Gem);
    QM_FIELD(Text_Ticket_All);
    QM_FIELD(Text_Ticket_Title);
    QM_FIELD(Text_mes);
    QM_FIELD(Text_price);
    QM_FIELD(Image_Ticket_All);
    QM_FIELD(Image_Ticket_Title);
    QM_FIELD(Image_Ticket);
    QM_FIELD(DressTicketTitle);
    QM_METHOD(OnClick);
}

void PopDressBuy::OnEnable() {
    const auto& inventory = CacheDataManager::Instance().inventory;
    // The handler writes to this popup's text, so the subscription lasts from OnEnable to
    // OnDisable. Without the Dispose there, each reopening would add one more handler.
    _inventoryDisposableGem.Add(inventory.gem.Subscribe(
        *this, [this](int gems) { Text_Gem->SetText(ui::WalletAmountText(gems)); }));
    ShowTickets();
}

void PopDressBuy::OnDisable() {
    _inventoryDisposableGem.Dispose();
}

void PopDressBuy::ShowTickets() {
    const auto& store = CacheDataManager::Instance();
    const int titleTickets = store.inventory.dressTitle_Ticket.Get();
    DressTicketTitle->SetActive(titleTickets > 0);
    Text_Ticket_All->SetText(ui::AmountText(store.inventory.dressAll_Ticket.Get()));
    Text_Ticket_Title->SetText(ui::AmountText(titleTickets));
    ShowTicketIcon(*Image_Ticket_All, 0);
    ShowTicketIcon(*Image_Ticket_Title, store.seqTitle);
    // The single picture follows what the player holds: with 1 ticket of the title it shows that
    // title's ticket, with 0 it shows id 0, the same picture as Image_Ticket_All.
    ShowTicketIcon(*Image_Ticket, titleTickets > 0 ? store.seqTitle : 0);
}

void PopDressBuy::DressBuySetting(std::string_view dressName, int price) {
    if (dressName.empty()) {
        Text_mes->SetText(ui::TextTranslator::Translate("{Text_customize_buy}"));
    } else {
        // The question keeps the popup's own text colour, which reads on its dark panel.
        const std::string name = Format("<color=#F77BFA>{0}</color>", EscapeMarkup(dressName));
        // The styled setter is needed for the colour tag to work. The name was escaped before the
        // tag went around it, so markup characters in a name stay plain text.
        Text_mes->SetStyledText(ui::Phrase("{UI_SCENARIO_SUB_PURCHASE_INFO}", name));
    }
    Text_price->SetText(std::to_string(price));
}

void PopDressBuy::OnClick() {
    BasePopupManager::Instance().OpenShopPopup(Enums::ShopTap::GEM);
}

}  // namespace quillmere::popups
