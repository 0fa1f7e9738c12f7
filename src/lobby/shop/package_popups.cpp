/*
 * Runs the shop's package popups and the premium subscription's banner: a title's packages, a
 * single package, a list of subscriptions, a package's contents and the premium offer. The views
 * take products from InAppManager and purchase state from the cached shop data, and choose their
 * controls from both. After a purchase, the title's list and the premium popup reload the purchase
 * list before they draw again, because the cached copy does not yet count it. The entries at the
 * end fill a popup with its data first and open it afterwards. Replies that arrive later reach the
 * views through guarded callbacks.
 */
#include "lobby/shop/package_popups.h"

#include <algorithm>

#include "core/constants.h"
#include "core/scene/ui_control_manager.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/layout_element.h"
#include "engine/canvas/scroll_view.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/host/host.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "lobby/shop/in_app_manager.h"
#include "lobby/shop/pre_package.h"
#include "net/network_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/basic/open_page.h"
#include "popups/reward_text.h"
#include "session/cache_data_manager.h"
#include "session/delivery/data_manager.h"
#include "session/delivery/file_down_manager.h"
#include "session/shop_state.h"
#include "ui/text/text_translator.h"
#include "ui/text/toast.h"
#include "ui/text/wording.h"

namespace quillmere::lobby {

using namespace engine;
using core::PopupRespond;
using popups::BasePopupManager;
using popups::GetRewardText;
using popups::RewardText;
using session::CacheDataManager;
using session::DataManager;
using ui::TextTranslator;

namespace {

CacheDataManager& Store() {
    return CacheDataManager::Instance();
}

// The save key carries the current title's number, such as TitlePackage_7, so the choice for one
// title leaves the others alone. OnEnable reads it and OnClick writes it, and both must build it
// here.
std::string TitlePackageName() {
    return Format("TitlePackage_{0}", Store().seqTitle);
}

/// Element 0 of a pair of banners is the Korean service's, element 1 the global one's.
std::shared_ptr<Sprite> ServiceBanner(const std::vector<std::shared_ptr<Sprite>>& banners) {
    const std::size_t index = Store().isGlobal() ? 1 : 0;
    // A list too short for the service gives null instead of reading past its end.
    return index < banners.size() ? banners[index] : nullptr;
}

void OpenTerms() {
    popups::OpenPage(Store().TermsInfoeUrl());
}

/// Claims today's reward of a subscription; `then` runs when it was granted.
void ClaimDailyReward(const records::Ptr<records::ShopData>& entry, std::function<void()> then) {
    net::NetworkManager::Instance().SubscribeDailyReward(
        entry->seq_product, [entry, then](const net::Result<std::int64_t>& claimed) {
            // A refused claim changes nothing here: `then` does not run and no result popup opens.
            if (!claimed) return;
            // The time is stamped before `then` runs, so that a redraw inside it finds the claim
            // already recorded in this entry.
            entry->dailyRewardTimestamp = Store().serverTimestamp();
            then();
            // Comes after `then`, which may close the popup that made the claim; the result is
            // therefore opened over whatever is left.
            InAppManager::Instance().ResultPopup(
                TextTranslator::Translate("{Text_Subscribe_DailyReward}"));
        });
}

}  // namespace

// Takes the first offered product of the tab in catalogue order. The sale dates are not looked at,
// and callers must handle null.
records::Ptr<ShopProduct> PremiumProduct() {
    for (const auto& product : Store().Shop().shopProductData->product_list) {
        if (product->tab_id == "SUBSCRIBE" && product->IsOffered()) return product;
    }
    return nullptr;
}

// Null when the purchase list holds no entry for the product, which the premium views treat as a
// reward not yet claimed.
records::Ptr<records::ShopData> PurchaseEntry(std::int64_t seq_product) {
    return records::FindBy(Store().Shop().shopData, &records::ShopData::seq_product, seq_product);
}

// ---- The title's packages

QM_COMPONENT(PopTitlePackage);

void PopTitlePackage::Describe(Schema<PopTitlePackage>& s) {
    s.Base<UILayer>();
    QM_FIELD(mContent);
    QM_FIELD(Check_icon);
    QM_FIELD(mCheckObj);
    QM_FIELD(tipText);
    QM_FIELD(termObj);
    QM_FIELD(tipObj);
    QM_METHOD(OnClick);
    QM_METHOD(OnClick_Terms);
}

void PopTitlePackage::OnCreate() {
    termObj->SetActive(!Store().isGlobal());
    tipObj->SetActive(!Store().isGlobal());
    StartAsync(Fill());
}

void PopTitlePackage::OnEnable() {
    UILayer::OnEnable();
    mTodayCheck = DataManager::TodayPopCheck(TitlePackageName());
    // The two marks are opposites: mCheckObj shows when the choice is already saved for today,
    // Check_icon when it is not.
    mCheckObj->SetActive(mTodayCheck);
    Check_icon->SetActive(!mTodayCheck);
}

// Draws the title's packages into the rows of mContent, and runs again after each purchase from
// them. The list is a local copy, so it stays valid across the waits between rows.
Task<> PopTitlePackage::Fill() {
    const std::string tip = TextTranslator::Translate("{Text_mes_166}");
    tipText->SetText(tip);
    // A tip of nothing but blanks is hidden, so that it leaves no empty line of text.
    tipText->SetActive(!Trim(tip).empty());
    const auto packages = InAppManager::Instance().GetProductPackageList(Store().seqTitle, true);
    int index = 0;
    for (const auto& product : packages) {
        ShowPackage(
            mContent, index++, product, Guard([this](bool bought) {
                if (!bought) return;
                // What a package may still offer depends on purchase counts, so the list is
                // reloaded first and the rows are refilled only when that succeeds. On failure
                // they stay as they were.
                net::NetworkManager::Instance().ShopData(Guard([this](const net::Result<>& loaded) {
                    if (loaded) StartAsync(Fill());
                }));
            }));
        // One package is built per frame, which spreads the cost of a long list.
        co_await EndOfFrame();
    }
    // A refill may need fewer rows than the last one: after five packages, a fill of three leaves
    // rows 3 and 4 to hide.
    HideUnused(*mContent, index);
}

void PopTitlePackage::OnClick(Ref<Object> button) {
    if (button->Name() != "Button_check") return;
    // exchange returns the old value, which is the opposite of the new one and so just what
    // Check_icon needs. From false, mTodayCheck becomes true, the icon hides and true is saved;
    // the popup closes after either change.
    const bool before = std::exchange(mTodayCheck, !mTodayCheck);
    Check_icon->SetActive(before);
    DataManager::TodayPopSave(TitlePackageName(), mTodayCheck);
    CallBackEndLayer(PopupRespond::CLOSE);
}

void PopTitlePackage::OnClick_Terms() {
    OpenTerms();
}

// ---- One package

QM_COMPONENT(PopPackageOne);
QM_POPUP(PopPackageOne, "Popup_PackageOne", "shop/PackageOne", Panel::Full);

void PopPackageOne::Describe(Schema<PopPackageOne>& s) {
    s.Base<UILayer>();
    QM_FIELD(mPrePackage);
    QM_FIELD(mTodayCheck);
    QM_FIELD(mTerms);
    QM_FIELD(Text_Tip);
    QM_METHOD(OnClick);
    QM_METHOD(OnClick_terms);
}

void PopPackageOne::PopupSetting(bool todayCheck, records::Ptr<ShopProduct> product) {
    mTerms->SetActive(!Store().isGlobal());
    Text_Tip->SetText(product->localization_product_tip.empty()
                          ? ""
                          : Store().GetLocalizationData(product->localization_product_tip));
    mTodayCheck->SetActive(todayCheck);
    // Kept for OnClick, which builds its save key from the number.
    mSeqProduct = product->seq_product;
    // The view may still hold an earlier product, so it is reset before the new one is set.
    mPrePackage->Reset();
    mPrePackage->PackageSetting(product, Guard([this](bool bought) {
                                    if (bought) CallBackEndLayer(PopupRespond::YES);
                                }));
}

void PopPackageOne::OnClick() {
    // Each product has its own key, such as Popup_One_Package_42 for product 42. Unlike the title
    // popup's button, this one does not toggle: it saves true and closes.
    DataManager::TodayPopSave(Format("Popup_One_Package_{0}", mSeqProduct), true);
    CallBackEndLayer(PopupRespond::CLOSE);
}

void PopPackageOne::OnClick_terms() {
    OpenTerms();
}

// ---- The subscriptions whose reward waits

QM_COMPONENT(PopSubscribePackage);
QM_POPUP(PopSubscribePackage, "Popup_SubscribePackage", "shop/SubscribePackage", Panel::Full);

void PopSubscribePackage::Describe(Schema<PopSubscribePackage>& s) {
    s.Base<UILayer>();
    QM_FIELD(contents);
    QM_FIELD(bgImage);
    QM_FIELD(tipObject);
    QM_FIELD(termsObject);
    QM_FIELD(scroll);
    QM_FIELD(bgHeightMax);
    QM_METHOD(OnClick);
}

// Has to run before the popup is enabled, since OnEnable builds from this list and builds nothing
// when it is empty.
void PopSubscribePackage::SetData(records::List<ShopProduct> list) {
    productList = std::move(list);
    tipObject->SetActive(!Store().isGlobal());
    termsObject->SetActive(!Store().isGlobal());
}

void PopSubscribePackage::OnEnable() {
    UILayer::OnEnable();
    // isAction keeps a second build from starting while one is under way, which would destroy and
    // add views in the same column.
    if (!productList.empty() && !isAction) StartTask(Build());
}

// Replaces all the views with one per product and fits the background to them. It runs when the
// popup is enabled and again when a package reports a change.
Task<> PopSubscribePackage::Build() {
    // Cleared however the build ends: finished, without a template, or stopped by a hide.
    struct Running {
        bool& flag;
        explicit Running(bool& flag) : flag(flag) { flag = true; }
        ~Running() { flag = false; }
    } running(isAction);
    for (const Ref<PrePackage>& view : subscribePackageItemList) {
        if (view) view->GetObject().Destroy();
    }
    // Cleared together with the objects, so the next build does not meet references to destroyed
    // views.
    subscribePackageItemList.clear();
    // The only wait in the build. A hide at this point leaves no views, and the next OnEnable
    // builds them again because the flag has been cleared.
    co_await NextFrame();

    const Ref<Object> model = Assets::FindTemplate("New/Prefab/Main/Prefab_Banner_Package");
    if (!model) co_return;
    // The height comes from the template, before any view exists. With a template 200 high and a
    // maximum of 600, two products need 500 and do not scroll; three need 700, so the background
    // stops at 600 and scrolling is enabled.
    const float height = model->GetTransform().SizeDelta().y * productList.size() + 100;
    scroll->SetEnabled(height > bgHeightMax);
    const float shown = std::min(height, bgHeightMax);
    Transform& background = bgImage->GetTransform();
    background.SetSizeDelta({background.SizeDelta().x, shown});
    // Inside a column, the height that it asks for is the one it gets.
    if (const auto element = bgImage->GetComponent<LayoutElement>())
        element->SetPreferredHeight(shown);
    for (const auto& product : productList) {
        const auto view = Instantiate("New/Prefab/Main/Prefab_Banner_Package", contents)
                              ->GetComponent<PrePackage>();
        view->GetObject().SetName(Format("Package_{0}", product->seq_product));
        view->PackageSetting(product, Guard([this](bool changed) {
                                 if (changed && !isAction) StartTask(Build());
                             }));
        subscribePackageItemList.push_back(view);
    }
}

void PopSubscribePackage::OnClick() {
    OpenTerms();
}

// ---- What a package holds

QM_COMPONENT(PopPackageDetail);
QM_POPUP(PopPackageDetail, "Popup_PackageDetail", "shop/PackageDetail", Panel::Safe);

void PopPackageDetail::Describe(Schema<PopPackageDetail>& s) {
    s.Base<UILayer>();
    QM_FIELD(mImage_detail);
    QM_FIELD(Text_tip);
    QM_FIELD(mContent);
    QM_FIELD(mGiftTemplate);
    QM_FIELD(mPanel);
    QM_FIELD(mTipBox);
    QM_FIELD(mScroll);
}

namespace {

// Rows are reused, so each text is switched on as well as off: a row that had no name for one item
// may need one for the next. The row must have children called Name, Text and Icon.
void FillItemRow(Object& row, const std::string& name, const std::string& text,
                 std::shared_ptr<Sprite> icon) {
    const auto nameText = row.Find("Name")->GetComponent<Text>();
    nameText->SetText(name);
    nameText->SetActive(!name.empty());
    const auto mes = row.Find("Text")->GetComponent<Text>();
    mes->SetText(text);
    mes->SetActive(!text.empty());
    const auto image = row.Find("Icon")->GetComponent<Image>();
    image->ShowPicture(std::move(icon), NoPicture::None);
}

}  // namespace

// Shows a package in one of two ways: as a single picture when the product names one, otherwise as
// a list of its items. Both parts are hidden first, as the popup may still show another product.
void PopPackageDetail::PackageDetailSetting(const ShopProduct& product) {
    mPanel->SetActive(false);
    mImage_detail->SetActive(false);
    const std::string tip =
        product.detail_tip.empty() ? "" : Store().GetLocalizationData(product.detail_tip);
    Text_tip->SetText(tip);
    mTipBox->SetActive(!tip.empty());

    // Set even when the product has no picture, so that a picture requested for an earlier product
    // no longer matches when it arrives and is dropped.
    mDetailImage = product.detail_img;
    if (!product.detail_img.empty()) {
        mImage_detail->SetActive(true);
        session::FileDownManager::Instance().GetImageLoad(
            product.detail_img, Store().GetImageCrcData(product.detail_img),
            Guard([this, url = product.detail_img](std::shared_ptr<Texture> texture) {
                // The popup may have been given another product during the load; without the
                // comparison, the slower picture would replace the right one.
                if (!texture || url != mDetailImage) return;
                mTexture = texture;
                mImage_detail->SetTexture(std::move(texture));
                // Follows SetTexture, because the native size is that of the texture now in place.
                mImage_detail->SetNativeSize();
            }));
        return;
    }

    mPanel->SetActive(true);
    const auto items = InAppManager::Instance().GetProductItem(product.seq_product);
    int index = 0;
    for (const auto& item : items) {
        // Rows from an earlier filling are used first, and the template is cloned only when they
        // run out.
        const Ref<Object> row = index < mContent->ChildCount() ? mContent->Child(index)
                                                               : mGiftTemplate->Clone(mContent);
        ++index;
        row->SetActive(true);
        // Goods outside the subscriptions take their icon from the item's id and show an amount
        // without a name. Everything else gets its name, text and icon from the reward's
        // description.
        if (product.tab_id != "SUBSCRIBE" && item->item_category == "GOOD") {
            FillItemRow(*row, "", ui::Phrase("{Text_mes_26}", item->item_qny),
                        core::UIControlManager::Instance().GetGiftReward("GOOD", item->item_id));
            continue;
        }
        const RewardText reward = GetRewardText(item->item_info_id);
        const std::string text = ui::WithAmount(reward.mes, item->item_qny);
        FillItemRow(*row, reward.name, text, Assets::Find<Sprite>(reward.imageName));
    }
    // Rows left from a longer package would show its goods.
    HideUnused(*mContent, index);
    // The list may have been left scrolled by the previous product.
    mScroll->SetVerticalNormalizedPosition(1);
}

void PopPackageDetail::OnDisable() {
    UILayer::OnDisable();
    // Lets go of the downloaded picture while the popup is hidden: both this reference and the
    // image's own have to be dropped.
    if (mTexture) {
        mTexture.reset();
        mImage_detail->SetTexture(nullptr);
    }
}

// ---- The premium subscription's banner

QM_COMPONENT(PrePremiumPackage);

void PrePremiumPackage::Describe(Schema<PrePremiumPackage>& s) {
    QM_FIELD(spBanner);
    QM_FIELD(Image_Banner);
    QM_FIELD(Btn_Detail);
    QM_FIELD(Btn_Reward);
    QM_FIELD(mTimeCheck);
    QM_FIELD(Text_time);
    QM_METHOD(OnClick);
    QM_METHOD(OnClick_Reward);
}

void PrePremiumPackage::OnEnable() {
    Draw();
}

// Chooses one of three states: the detail button without a subscription, the reward button while
// today's reward waits, or the remaining time once it is claimed.
void PrePremiumPackage::Draw() {
    // An earlier countdown must end before mShopData is replaced below, because it reads the end
    // date through that pointer; it also keeps two countdowns from running at once.
    StopAllTasks();
    mProduct = PremiumProduct();
    // Without a subscription on sale there is nothing to show.
    SetActive(mProduct != nullptr);
    if (!mProduct) return;
    Image_Banner->SetSprite(ServiceBanner(spBanner));
    Btn_Detail->SetActive(false);
    Btn_Reward->SetActive(false);
    mTimeCheck->SetActive(false);
    mShopData = PurchaseEntry(mProduct->seq_product);
    if (!Store().Shop().isPremiumPackage()) {
        Btn_Detail->SetActive(true);
        return;
    }
    if (!mShopData || !mShopData->IsGotDailyReward()) {
        Btn_Reward->SetActive(true);
        return;
    }
    mTimeCheck->SetActive(true);
    // Without an end date, or with one already past, there is nothing to count and the text is
    // blanked.
    if (mShopData->endDate && *mShopData->endDate > Store().serverTimestamp()) {
        StartTask(Countdown());
    } else {
        Text_time->SetText("");
    }
}

Task<> PrePremiumPackage::Countdown() {
    for (;;) {
        // Reads the server's clock on each pass instead of subtracting the wait, so delays do not
        // add up. With 25 seconds left the passes see about 25, 15 and 5, and the next one
        // redraws: the end may be noticed up to about ten seconds late.
        const double left = *mShopData->endDate - Store().serverTimestamp();
        if (left <= 0) {
            Draw();
            co_return;
        }
        Text_time->SetText(SubscriptionTimeText(static_cast<std::int64_t>(left)));
        co_await Seconds(10);
    }
}

void PrePremiumPackage::OnClick() {
    // Redraws whatever the popup reports, since either a purchase or a claim changes which control
    // belongs here.
    BasePopupManager::Instance().OpenPreminumPackage(Guard([this](bool) { Draw(); }));
}

void PrePremiumPackage::OnClick_Reward() {
    // A subscriber who never claimed has no entry to claim with: the product's own number serves.
    if (!mProduct) return;
    const auto entry = mShopData ? mShopData : std::make_shared<records::ShopData>();
    if (!mShopData) entry->seq_product = mProduct->seq_product;
    ClaimDailyReward(entry, Guard([this] { Draw(); }));
}

// ---- The premium subscription's popup

QM_COMPONENT(PopPreminumPackage);
QM_POPUP(PopPreminumPackage, "Popup_PremiumPackage", "shop/PremiumPackage", Panel::Full);

void PopPreminumPackage::Describe(Schema<PopPreminumPackage>& s) {
    s.Base<UILayer>();
    QM_FIELD(spBanner);
    QM_FIELD(Image_Banner);
    QM_FIELD(Image_icon);
    QM_FIELD(Text_name);
    QM_FIELD(Text_Price);
    QM_FIELD(mBtnBuy);
    QM_FIELD(mBtnReward);
    QM_FIELD(mBtnProbability);
    QM_METHOD(OnClick_Buy);
    QM_METHOD(OnClick_Reward);
    QM_METHOD(OnClick_Probability);
}

// Fills the popup before it opens. A number that is not in the catalogue leaves mProduct null,
// which hides all the item slots and both the buy and reward buttons.
void PopPreminumPackage::PackageSetting(std::int64_t seq_product, const std::string& price,
                                        CallBackManager::CallBackBool callback) {
    mCallback = std::move(callback);
    mProduct = InAppManager::Instance().GetProductData(seq_product);
    Text_Price->SetText(
        Format("{0} {1}", TextTranslator::Translate("{popup_gem_history_text_4}"), price));
    Image_Banner->SetSprite(ServiceBanner(spBanner));
    const auto items = mProduct ? InAppManager::Instance().GetProductItem(seq_product)
                                : records::List<InAppManager::Item>{};
    // The shorter of the two arrays sets the number of slots, so neither is read past its end.
    // With four slots and three items the last slot is hidden; items beyond the slots are not
    // shown.
    for (std::size_t i = 0; i < std::min(Image_icon.size(), Text_name.size()); ++i) {
        const bool filled = i < items.size();
        // The icon's parent is switched, not the icon alone.
        Image_icon[i]->GetObject().Parent()->SetActive(filled);
        if (!filled) continue;
        const RewardText reward = GetRewardText(items[i]->item_info_id);
        Image_icon[i]->ShowPicture(Assets::Find<Sprite>(reward.imageName));
        Text_name[i]->SetText(ui::WithAmount(reward.mes, items[i]->item_qny));
    }
    DrawControls();
}

void PopPreminumPackage::OnEnable() {
    UILayer::OnEnable();
    DrawControls();
}

void PopPreminumPackage::DrawControls() {
    mBtnBuy->SetActive(false);
    mBtnReward->SetActive(false);
    // Depends on the service and not on the product, so it is set before the early return.
    mBtnProbability->SetActive(!Store().isGlobal());
    // Without a subscription on sale, neither control has anything to act on.
    if (!mProduct) return;
    // Looked up at each drawing, so that an entry from a reloaded purchase list is found.
    mShopData = PurchaseEntry(mProduct->seq_product);
    if (Store().Shop().isPremiumPackage()) {
        mBtnReward->SetActive(!mShopData || !mShopData->IsGotDailyReward());
    } else {
        mBtnBuy->SetActive(true);
    }
}

// Asks the server whether the purchase is allowed, then buys, reloads the purchase list and
// finally redraws and tells the owner. Each step starts from the reply to the one before; a
// refusal or a declined question ends the chain with the popup still open.
void PopPreminumPackage::OnClick_Buy() {
    if (!mProduct) return;
    // The callbacks hold their own reference, so the product that was checked is the one bought,
    // even if mProduct is set anew in the meantime.
    const auto product = mProduct;
    net::NetworkManager::Instance().ShopLimitData(
        product->seq_product, Guard([this, product](const net::Result<>& allowed) {
            if (!allowed) return;
            InAppManager::Instance().BuyItem(
                product->seq_product, Store().GetLocalizationData(product->product_name),
                product->cost, true, Guard([this](bool bought) {
                    if (!bought) return;
                    // The owner redraws from the purchase list, which counts a first purchase
                    // only once it is reloaded.
                    net::NetworkManager::Instance().ShopData(Guard([this](const net::Result<>&) {
                        // Runs whether or not the reload succeeded, because the purchase itself is
                        // already complete.
                        DrawControls();
                        if (mCallback) mCallback(true);
                    }));
                }));
        }));
}

void PopPreminumPackage::OnClick_Reward() {
    if (!mProduct) return;
    const auto entry = mShopData ? mShopData : std::make_shared<records::ShopData>();
    if (!mShopData) entry->seq_product = mProduct->seq_product;
    ClaimDailyReward(entry, Guard([this] {
                         // The owner is told before the popup closes, so the banner behind it
                         // redraws first.
                         if (mCallback) mCallback(true);
                         CallBackEndLayer(PopupRespond::CLOSE);
                     }));
}

void PopPreminumPackage::OnClick_Probability() {
    popups::OpenPage(core::Constants::PROBABILITY_URL());
}

}  // namespace quillmere::lobby

// ---- The shared popups' entries

namespace quillmere::popups {

using lobby::InAppManager;
using session::CacheDataManager;

void BasePopupManager::OpenSubscribePackagePopup(Enums::SubscribeShopType type,
                                                 CallBackManager::CallBackAction closeCallback) {
    const auto products = CacheDataManager::Instance().Shop().GetSubscribePackage(type);
    // With no products nothing opens, and closeCallback is not called.
    if (products.empty()) return;
    const auto popup = Provide<lobby::PopSubscribePackage>();
    popup->SetData(products);
    OpenPopup(popup->GetObject(), [closeCallback](PopupRespond, const std::any&) {
        if (closeCallback) closeCallback();
    });
}

void BasePopupManager::OpenPackageDetail(std::int64_t seq_product, CALLBACK callback) {
    const auto product = InAppManager::Instance().GetProductData(seq_product);
    // An unknown product still answers the caller with a close, so code that waits for the
    // callback can go on.
    if (!product) return AnswerClose(std::move(callback));
    const auto detail = Provide<lobby::PopPackageDetail>();
    detail->PackageDetailSetting(*product);
    OpenPopup(detail->GetObject(), std::move(callback));
}

void BasePopupManager::OpenPreminumPackage(CallBackManager::CallBackBool callBack) {
    const auto product = lobby::PremiumProduct();
    std::string price;
    if (product) {
        // A subscription paid in gems has no price in the store: its cost in gems is its price.
        price = product->pay_type == "CASH"
                    ? InAppManager::Instance().GetDisplayPrice(product->aos_key).value_or("")
                    : ui::Phrase("{Text_mes_26}", ui::AmountText(product->cost));
    }
    const auto premium = Provide<lobby::PopPreminumPackage>();
    // The popup opens even without a product: it then gets number 0 and an empty price, and
    // PackageSetting deals with the missing product.
    premium->PackageSetting(product ? product->seq_product : 0, price, std::move(callBack));
    OpenPopup(premium->GetObject());
}

}  // namespace quillmere::popups
