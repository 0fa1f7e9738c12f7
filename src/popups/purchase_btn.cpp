/*
 * Dresses one button for an offer: its action, sprite, label and price tag are replaced together
 * by a single call, which can be repeated on the same button.
 */
#include "popups/purchase_btn.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/delivery/asset_manager.h"

namespace quillmere::popups {

using namespace engine;

QM_COMPONENT(PurchaseBtn);

void PurchaseBtn::Describe(Schema<PurchaseBtn>& s) {
    QM_FIELD(mPriceTagImg);
    QM_FIELD(mBtnText);
    QM_FIELD(mPriceText);
    QM_FIELD(mBtn);
}

void PurchaseBtn::SetBtn(Action action, std::string_view btnImgName, std::string_view btnText,
                         std::string_view priceTagImgName, std::string_view price) {
    session::AssetManager& assets = session::AssetManager::Instance();
    // Without this, a button that is set twice would run the old action as well as the new one.
    mBtn->onClick.RemoveAllListeners();
    if (action) mBtn->onClick.Add(*this, std::move(action));
    mBtn->GetComponent<Image>()->SetSprite(assets.getSprite(btnImgName));

    mBtnText->SetActive(!btnText.empty());
    mBtnText->SetText(std::string(btnText));

    mPriceTagImg->SetActive(!priceTagImgName.empty());
    // Without a tag `price` is ignored, and the hidden tag keeps its former text and sprite.
    if (priceTagImgName.empty()) return;
    mPriceText->SetText(std::string(price));
    mPriceTagImg->SetSprite(assets.getSprite(priceTagImgName));
}

}  // namespace quillmere::popups
