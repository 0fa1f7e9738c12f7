/*
 * Fills the shop page and its two kinds of pack from the catalogue that InAppManager holds.
 * Creating the page asks the server for the shop data; a good answer sets mInit and calls
 * TapSetting, which switches the tab and starts the task that fills it. The gem tab clones one
 * view per pack and hands it the product and a purchase callback. A successful purchase asks for
 * the shop data again, so buying redraws the page by the same path as opening it. PreGem shows a
 * price that the store reports, while PreTicket works its discount out from the price of a single
 * ticket.
 */
#include "lobby/shop/pre_shop.h"

#include <algorithm>

#include "core/scene/ui_layer.h"
#include "engine/base/format.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/gfx/sprite.h"
#include "engine/host/host.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "lobby/shop/in_app_manager.h"
#include "lobby/shop/pre_package.h"
#include "net/network_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/basic/open_page.h"
#include "session/cache_data_manager.h"
#include "ui/scroll/scroll_rect_new.h"
#include "ui/text/text_translator.h"
#include "ui/text/toast.h"
#include "ui/text/wording.h"
#include "ui/widgets/sprite_switches.h"

namespace quillmere::lobby {

using namespace engine;
using session::CacheDataManager;
using ui::AmountText;
using ui::Phrase;

namespace {

CacheDataManager& Store() {
    return CacheDataManager::Instance();
}

// Adds up the quantities of one reward type alone. A product with no such item gives 0, which
// PreGem reads as having no bonus.
int SumOf(const records::List<InAppManager::Item>& items, std::string_view rewardType) {
    int sum = 0;
    for (const auto& item : items) {
        if (item->reward_type == rewardType) sum += item->item_qny;
    }
    return sum;
}

int QuantityOf(std::int64_t seq_product, std::string_view rewardType) {
    return SumOf(InAppManager::Instance().GetProductItem(seq_product), rewardType);
}

/// The pictures of packs are the game's own.
std::shared_ptr<Sprite> PackSprite(const std::string& name) {
    return name.empty() ? nullptr : Assets::Find<Sprite>(name);
}

void FitDoubleText(Text& text) {
    text.SetFontSize(Store().isGlobal() ? 17 : 20);
}

}  // namespace

// The zero check comes first because the float division would give infinity or NaN, which cannot
// be converted to int. A part of 20 in 100 gives 20, and 1 in 3 gives 33.
int ShopPercent(int part, int whole) {
    if (whole == 0) return 0;
    return static_cast<int>(static_cast<float>(part) / static_cast<float>(whole) * 100.0f);
}

// ---- Gem packs

QM_COMPONENT(PreGem);

void PreGem::Describe(Schema<PreGem>& s) {
    QM_FIELD(Image_icon);
    QM_FIELD(Text_double);
    QM_FIELD(Text_Count);
    QM_FIELD(Text_Bonus);
    QM_FIELD(Text_Total);
    QM_FIELD(Text_Price);
    QM_FIELD(Text_BonusPersent);
    QM_FIELD(mFirst);
    QM_FIELD(mBouns);
    QM_FIELD(mBtnBuy);
    QM_FIELD(mUnavailable);
    QM_METHOD(OnClickUnavailable);
}

void PreGem::OnCreate() {
    if (Text_double) FitDoubleText(*Text_double);
}

// The view can be enabled before it has a product, hence the check. Once it has one, the price is
// looked up again at each showing, since the store may have answered in the meantime.
void PreGem::OnEnable() {
    if (productData) ShowDisplayPrice();
}

void PreGem::SetProductItem(records::Ptr<ShopProduct> product,
                            CallBackManager::CallBackBool callback) {
    productData = std::move(product);
    mCallback = std::move(callback);
    mKey = productData->aos_key;
    mSeq_product = productData->seq_product;
    // Puts the button back to its buyable state first. ShowDisplayPrice only ever disables it, so
    // a view reused for another pack would otherwise stay locked.
    if (const auto face = mBtnBuy->GetComponent<ui::SpriteOnOffChange>()) face->UpdateUI(true);
    mBtnBuy->SetInteractable(true);
    if (mUnavailable) mUnavailable->SetActive(false);

    const int normal = QuantityOf(mSeq_product, "NORMAL");
    const int bonus = QuantityOf(mSeq_product, "BONUS");
    Image_icon->ShowPicture(PackSprite(productData->detail_img));
    Text_Count->SetText(Phrase("{Text_mes_26}", AmountText(normal)));
    if (bonus == 0) Text_Count->SetFontSize(26);
    Text_Bonus->SetActive(bonus != 0);
    Text_Bonus->SetText("+" + Phrase("{Text_mes_26}", AmountText(bonus)));
    // The total's text is a pattern of its own, whose doubled braces stand for plain ones.
    Text_Total->SetText(Format(Phrase("{Text_shop_2}", AmountText(normal + bonus))));
    Text_Total->SetActive(bonus > 0);
    mBouns->SetActive(bonus != 0);
    // The bonus is measured against the normal gems, not the total: 100 gems with 20 more read
    // "20% BONUS", and the total shows 120.
    Text_BonusPersent->SetText(Format("{0}% BONUS", ShopPercent(bonus, normal)));
    mFirst->SetActive(productData->limit_type == "ACCOUNT");
    // Comes last because it needs productData and mKey, and may take back the buyable state set
    // above.
    ShowDisplayPrice();
}

void PreGem::ShowDisplayPrice() {
    // Any other way of paying leaves the price text and the button untouched.
    if (productData->pay_type != "CASH") return;
    if (const auto price = InAppManager::Instance().GetDisplayPrice(mKey)) {
        Text_Price->SetText(*price);
        return;
    }
    // Without a store price four things change together: the text, the button's face, its response
    // to taps, and the cover whose tap leads to the toast.
    Text_Price->SetText(ui::TextTranslator::Translate("{Text_cannot_puchase}"));
    if (const auto face = mBtnBuy->GetComponent<ui::SpriteOnOffChange>()) face->UpdateUI(false);
    mBtnBuy->SetInteractable(false);
    if (mUnavailable) mUnavailable->SetActive(true);
}

void PreGem::OnClickUnavailable() {
    ui::Toast("{shop_cash_unavailable}");
}

// ---- Ticket packs

QM_COMPONENT(PreTicket);

void PreTicket::Describe(Schema<PreTicket>& s) {
    QM_FIELD(Image_Icon);
    QM_FIELD(mSaleBox);
    QM_FIELD(mFirstBox);
    QM_FIELD(Text_double);
    QM_FIELD(Text_Name);
    QM_FIELD(Text_Price);
    QM_FIELD(Text_SalePrice);
    QM_FIELD(Text_Sale);
    QM_FIELD(mTicketPrice);
    QM_METHOD(OnClick);
}

void PreTicket::OnCreate() {
    if (Text_double) FitDoubleText(*Text_double);
}

void PreTicket::SetProductItem(records::Ptr<ShopProduct> product,
                               CallBackManager::CallBackBool callback) {
    productData = std::move(product);
    mCallback = std::move(callback);
    const int quantity = QuantityOf(productData->seq_product, "NORMAL");
    Image_Icon->ShowPicture(PackSprite(productData->detail_img));
    Text_Name->SetText(Store().GetLocalizationData(productData->product_name));
    // Text_SalePrice holds what the pack really costs; Text_Price below holds what the same
    // tickets would cost singly.
    Text_SalePrice->SetText(AmountText(productData->cost));

    // At 50 gems a ticket, 10 tickets come to 500; a pack costing 400 then reads "20% SALE". A
    // pack without NORMAL items gives 0 here, and ShopPercent answers 0 for it.
    const int normalPrice = quantity * mTicketPrice;
    Text_Price->SetText(AmountText(normalPrice));
    Text_Sale->SetText(
        Format("{0}% SALE", ShopPercent(normalPrice - productData->cost, normalPrice)));
    // Half price is the first purchase's offer rather than a sale.
    const bool firstOffer = normalPrice == 2 * productData->cost;
    // Exactly one of the two boxes shows. 10 tickets at 50 for a cost of 250 match the half price
    // exactly and get mFirstBox; a cost of 249 or 251 counts as a sale.
    mSaleBox->SetActive(!firstOffer);
    mFirstBox->SetActive(firstOffer);
}

void PreTicket::OnClick() {
    // A tap is dropped while mClick is false, which lasts one second after an accepted tap, so a
    // double tap starts one purchase only.
    if (!mClick || !productData) return;
    mClick = false;
    StartAsync([this]() -> Task<> {
        co_await Seconds(1);
        mClick = true;
    });
    InAppManager::Instance().BuyItem(productData->seq_product,
                                     Store().GetLocalizationData(productData->product_name),
                                     productData->cost, true, mCallback);
}

// ---- The page

QM_COMPONENT(PreShop);

void PreShop::Describe(Schema<PreShop>& s) {
    QM_FIELD(mScroll);
    QM_FIELD(TemplateGem);
    QM_FIELD(TemplateTicket);
    QM_FIELD(mScrollContents);
    QM_FIELD(mContents);
    QM_FIELD(mContentPackage);
    QM_FIELD(termObj);
    QM_FIELD(mPagePackage);
    QM_FIELD(mPageGem);
    QM_FIELD(mTapPackageOnOff);
    QM_FIELD(mTapGemOnOff);
    QM_METHOD(OnClick_Tap);
    QM_METHOD(OnClick);
    QM_METHOD(OnClick_Terms);
}

void PreShop::OnCreate() {
    ShopDataSetting();
}

void PreShop::OnEnable() {
    // Popups still open when the shop appears are ended through their own UILayer, so that each
    // runs its own closing. A child without that layer is left as it is.
    auto& popups = popups::BasePopupManager::Instance();
    for (const Ref<Object>& popup : popups.GetPopPanel()->Children()) {
        // The shop may itself be shown as one of them.
        if (!popup || !popup->IsActiveSelf() || GetObject().IsWithin(*popup)) continue;
        if (const auto layer = popup->GetComponent<core::UILayer>()) layer->CallBackEndLayer();
    }
    termObj->SetActive(!Store().isGlobal());
    // Until the shop data has come there is nothing to show; the callback in ShopDataSetting then
    // fills the tab instead.
    if (mInit) TapSetting(true);
}

void PreShop::ShopDataSetting() {
    net::NetworkManager::Instance().ShopData(Guard([this](const net::Result<>& loaded) {
        if (!loaded) return;
        // Must precede TapSetting, which returns at once while mInit is false. A failed load
        // leaves the page as it was.
        mInit = true;
        TapSetting(false);
    }));
}

void PreShop::OnClick_Tap(Ref<Object> button) {
    // The tab is chosen by the name of the tapped object, so renaming these buttons in the scene
    // breaks the switch. Other names change nothing.
    const std::string& name = button->Name();
    if (name == "Package") {
        mShopTap = Enums::ShopTap::PACKAGE;
    } else if (name == "Gem") {
        mShopTap = Enums::ShopTap::GEM;
    } else {
        return;
    }
    TapSetting(false);
}

void PreShop::TapSetting(bool reset) {
    // Data that arrives while the page is hidden is not drawn here; the next OnEnable does it,
    // since mInit is already set.
    if (!mInit || !IsActive()) return;
    mPagePackage->SetActive(false);
    mPageGem->SetActive(false);
    // In each of these lists entry 0 is the look of the chosen tab and entry 1 that of the other.
    // All are switched off first, then one of each list is switched on; at() throws if a list is
    // too short.
    for (const auto& look : {mTapPackageOnOff, mTapGemOnOff}) {
        for (const Ref<Object>& face : look) face->SetActive(false);
    }
    const bool gem = mShopTap == Enums::ShopTap::GEM;
    (gem ? mPageGem : mPagePackage)->SetActive(true);
    (gem ? mTapGemOnOff : mTapPackageOnOff).at(0)->SetActive(true);
    (gem ? mTapPackageOnOff : mTapGemOnOff).at(1)->SetActive(true);
    StartTask(gem ? GemList() : PackageList());
    // OnEnable asks for this, while a change of tab or a reload leaves the scroll position alone.
    if (reset) mScroll->SetVerticalNormalizedPosition(1);
}

// Pairs pack k with child k of mContents, so a reload refreshes the views already there and clones
// only what is lacking.
Task<> PreShop::GemList() {
    const auto packs = InAppManager::Instance().GetProductList(Enums::ShopTap::GEM);
    for (std::size_t k = 0; k < packs.size(); ++k) {
        const auto& pack = packs[k];
        const bool cash = pack->pay_type == "CASH";
        Ref<Object> item;
        // With two children present, packs 0 and 1 reuse them, and pack 2 finds 2 < 3 and gets a
        // clone.
        if (mContents->ChildCount() < static_cast<int>(k + 1)) {
            item = (cash ? TemplateGem : TemplateTicket)->Clone(mContents);
        } else {
            item = mContents->Child(static_cast<int>(k));
        }
        item->SetName(Format("Pack_{0}", pack->seq_product));
        const auto buyCallBack = Guard([this](bool success) { BuyCallBack(success); });
        if (cash) {
            item->GetComponent<PreGem>()->SetProductItem(pack, buyCallBack);
        } else {
            item->GetComponent<PreTicket>()->SetProductItem(pack, buyCallBack);
        }
        item->SetActive(true);
        // A pack limited per account is judged by that limit, any other by its prerequisite. One
        // that fails is hidden rather than skipped, which keeps child and pack numbers in step for
        // the next reload.
        const bool listed = pack->limit_type == "ACCOUNT" ? InAppManager::PassesAccountLimit(*pack)
                                                          : InAppManager::PassesPrerequisite(*pack);
        item->SetActive(listed);
        // Filling one pack per frame spreads the work of a long list.
        co_await EndOfFrame();
    }
    Layout::RebuildNow(*mScrollContents);
    Layout::RebuildNow(*mContents);
}

Task<> PreShop::PackageList() {
    // The package group is made at the first visit to this tab and reused afterwards.
    if (!SubGroup_Package) {
        SubGroup_Package = Instantiate("New/Prefab/Main/Prefab_SubGroup_Package", mContentPackage)
                               ->GetComponent<PreSubGroupPackage>();
    }
    const auto packages = InAppManager::Instance().GetProductPackageList(0, false);
    if (packages.empty()) {
        SubGroup_Package->SetActive(false);
    } else {
        SubGroup_Package->SetActive(true);
        co_await EndOfFrame();
        // A purchase reloads the shop data, and that leads through TapSetting back to the chosen
        // tab's list.
        SubGroup_Package->PackageGroupSetting(packages, "null", Guard([this](bool bought) {
                                                  if (bought) ShopDataSetting();
                                              }));
    }
    Layout::RebuildNow(*mContentPackage);
}

// The limits and prerequisites tested in GemList may have changed with the purchase, so the
// catalogue is fetched anew rather than patched here.
void PreShop::BuyCallBack(bool success) {
    if (success) ShopDataSetting();
}

void PreShop::OnClick(Ref<Object> button) {
    if (button->Name() == "btn_video") popups::BasePopupManager::Instance().MissionEventPopup();
}

void PreShop::OnClick_Terms() {
    popups::OpenPage(Store().TermsInfoeUrl());
}

}  // namespace quillmere::lobby
