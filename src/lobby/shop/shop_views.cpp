/*
 * Fills two product views for use on other screens: a list of gem packs cloned from one template,
 * and a single item whose price or banner depends on the tab passed in. The banner comes from a
 * task whose handle is kept, so giving the view another package stops the old download before a
 * new one starts. A finished texture is held with its name and reused when the same package is set
 * again.
 */
#include "lobby/shop/shop_views.h"

#include "core/constants.h"
#include "core/debug.h"
#include "engine/canvas/image.h"
#include "engine/gfx/texture.h"
#include "engine/io/http.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "lobby/shop/pre_shop.h"
#include "ui/text/wording.h"

namespace quillmere::lobby {

using namespace engine;
using ui::AmountText;

namespace {

// As long as the lobby's other pictures may take.
constexpr double kBannerTimeout = 120;
constexpr double kBannerStallTimeout = 15;

void SetIfPresent(const Ref<Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

// ---- A short list of gem packs

QM_COMPONENT(PreSmallShopList);

void PreSmallShopList::Describe(Schema<PreSmallShopList>& s) {
    QM_FIELD(item);
    QM_FIELD(contents);
}

void PreSmallShopList::SetProductItemList(const records::List<ShopProduct>& list) {
    if (isInit) return;
    // isInit stays false here, so a later call that does bring products still fills the list and
    // shows it.
    if (list.empty()) return SetActive(false);
    for (const auto& product : list) {
        if (!product) continue;
        const Ref<Object> view = item->Clone(contents);
        view->SetName("Pack_" + std::to_string(product->seq_product));
        // Goes without a purchase callback, so the list itself is not told of a purchase.
        view->GetComponent<PreGem>()->SetProductItem(product);
        view->SetActive(true);
    }
    SetActive(true);
    isInit = true;
}

// ---- A product as an item to buy

QM_COMPONENT(ShopPurchaseItem);

void ShopPurchaseItem::Describe(Schema<ShopPurchaseItem>& s) {
    QM_FIELD(Text_ItemCount);
    QM_FIELD(Text_Bouns);
    QM_FIELD(Text_Price);
    QM_FIELD(Image_Package);
}

void ShopPurchaseItem::PurchaseItemSetting(Enums::ShopTap shopTap, int item_qny, int item_bouns,
                                           const ShopProduct& product) {
    switch (shopTap) {
        case Enums::ShopTap::GEM: SetIfPresent(Text_Price, product.costStr()); break;
        // The banner is also fetched when no texture is held, so setting the same package again
        // retries a download that failed.
        case Enums::ShopTap::PACKAGE:
            // The view may be given another package: its banner replaces the one held.
            if (!mThumbnail || mThumbnailName != product.banner_img) {
                // Cleared before the download, or the former package's banner would stand beside
                // the new product until the new one arrives.
                if (Image_Package) Image_Package->SetTexture(nullptr);
                mThumbnail = nullptr;
                mThumbnailName = product.banner_img;
                // A download left running could finish late and put the old banner over the new
                // one.
                mDownload.Stop();
                mDownload = StartTask(DownloadBanner(product.banner_img));
            } else if (Image_Package) {
                Image_Package->SetTexture(mThumbnail);
            }
            break;
        default: SetIfPresent(Text_Price, AmountText(product.cost)); break;
    }
    SetIfPresent(Text_ItemCount, AmountText(item_qny));
    if (Text_Bouns) {
        // With a bonus of 0 the text is hidden, so its "+0" is not seen.
        Text_Bouns->SetActive(item_bouns > 0);
        Text_Bouns->SetText("+" + AmountText(item_bouns));
    }
}

// The name is taken by value because the task runs on after the caller's product reference may
// have ended.
Task<> ShopPurchaseItem::DownloadBanner(std::string name) {
    if (name.empty()) co_return;
    const std::string address = *core::Constants::ServerUrl::S3_SERVER + name;
    const auto answer = co_await Http::Fetch(
        {.url = address, .timeout = kBannerTimeout, .stallTimeout = kBannerStallTimeout});
    // A failure is only logged: mThumbnail stays null and the view goes on without a banner.
    if (!answer->Succeeded()) {
        Debug::LogWarning(answer->Error() + " / " + address);
        co_return;
    }
    try {
        // A body that arrived whole may still not be a picture; the error is caught here so that
        // it does not leave the task.
        mThumbnail = Texture::FromFile(answer->Body(), name);
    } catch (const ImageError& error) {
        Debug::LogWarning(name + ": " + error.what());
        co_return;
    }
    if (Image_Package) Image_Package->SetTexture(mThumbnail);
}

}  // namespace quillmere::lobby
