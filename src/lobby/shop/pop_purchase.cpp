/*
 * Fills the purchase confirmation popup and opens it. OpenPurchasePopup obtains the popup, hands
 * the wording, picture and prices to MesSetting, and then gives the popup's object to OpenPopup
 * along with the caller's callback and data. MesSetting sets the texts and price icons on each
 * call, so they don't depend on an earlier purchase.
 */
#include "lobby/shop/pop_purchase.h"

#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "popups/base_popup_manager.h"
#include "ui/text/wording.h"

namespace quillmere::lobby {

using namespace engine;

QM_COMPONENT(PopPurchase);
QM_POPUP(PopPurchase, "Popup_Purchase", "shop/Purchase", Panel::Safe);

void PopPurchase::Describe(Schema<PopPurchase>& s) {
    s.Base<MessageBox>();
    QM_FIELD(Text_title);
    QM_FIELD(Graphic_typeGem);
    QM_FIELD(Graphic_typeCash);
    QM_FIELD(Image_thumbnail);
    QM_FIELD(Text_rawPrice);
    QM_FIELD(Text_finalPrice);
    QM_FIELD(mRawPriceRoot);
}

void PopPurchase::MesSetting(std::string_view title, std::shared_ptr<Sprite> thumbnail,
                             std::string_view mes, Enums::PayType type, int finalPrice,
                             int rawPrice, Enums::ButtonType btnType, std::string_view yes,
                             std::string_view no) {
    Text_title->SetText(title);
    Image_thumbnail->ShowPicture(std::move(thumbnail), NoPicture::None);
    Text_mes->SetText(mes);
    Text_finalPrice->SetText(ui::AmountText(finalPrice));
    // The two icons are switched separately, so a pay type other than GEM or CASH shows neither.
    Graphic_typeGem->SetActive(type == Enums::PayType::GEM);
    Graphic_typeCash->SetActive(type == Enums::PayType::CASH);
    // With a raw price of 500 and a final price of 300 both amounts show. A raw price of 0 hides
    // the root, and the text written below it stays unseen.
    mRawPriceRoot->SetActive(rawPrice > 0);
    Text_rawPrice->SetText(ui::AmountText(rawPrice));
    SetButtons(btnType, yes, no);
}

}  // namespace quillmere::lobby

namespace quillmere::popups {

void BasePopupManager::OpenPurchasePopup(std::string_view title,
                                         std::shared_ptr<engine::Sprite> thumbnail,
                                         std::string_view text, Enums::PayType payType,
                                         int finalPrice, int rawPrice, Enums::ButtonType btnType,
                                         CALLBACK callback, std::any data, std::string_view yes,
                                         std::string_view no) {
    const auto purchase = Provide<lobby::PopPurchase>();
    purchase->MesSetting(title, std::move(thumbnail), text, payType, finalPrice, rawPrice, btnType,
                         yes, no);
    // Opening comes last, so the popup already holds this purchase's content when it is handed
    // over.
    OpenPopup(purchase->GetObject(), std::move(callback), std::move(data));
}

}  // namespace quillmere::popups
