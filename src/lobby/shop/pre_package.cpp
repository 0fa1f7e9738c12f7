/*
 * Draws shop packages as banners and sends their purchases and daily reward claims to the server.
 * PackageSetting stores a product and locks the view, then Draw picks one of three states from the
 * purchase limit and the player's purchase entry: buy, sold out or subscription. A claimed
 * subscription also runs a countdown, which draws the view afresh when the term ends. Reset
 * releases the lock, so a view that is reused for another product must go through it first. The
 * group component fills its content with such views one per frame and hides those left over.
 */
#include "lobby/shop/pre_package.h"

#include "engine/base/date_time.h"
#include "engine/base/format.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/scene/assets.h"
#include "engine/scene/field.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "lobby/shell/scene_main.h"
#include "lobby/shop/in_app_manager.h"
#include "net/network_manager.h"
#include "popups/base_popup_manager.h"
#include "records/service_time.h"
#include "session/cache_data_manager.h"
#include "session/delivery/file_down_manager.h"
#include "session/shop_state.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::lobby {

using namespace engine;
using session::CacheDataManager;
using ui::TextTranslator;

namespace {

CacheDataManager& Store() {
    return CacheDataManager::Instance();
}

// Looks the entry up on each call, and Draw treats an empty result as a product without a running
// term.
records::Ptr<records::ShopData> PurchaseOf(std::int64_t seq_product) {
    return records::FindBy(Store().Shop().shopData, &records::ShopData::seq_product, seq_product);
}

/// The sprites of the controls.
enum Face { kBuy, kDone, kRewardReady };

}  // namespace

// Takes seconds. For example, 180000 seconds give 2 days and 2 hours, while 90000 seconds, a day
// and an hour, give 25 hours and 0 minutes.
std::string SubscriptionTimeText(std::int64_t secondsLeft) {
    const TimeSpan left = TimeSpan::FromSeconds(static_cast<double>(secondsLeft));
    if (left.Days() >= 2) {
        return ui::Phrase("{Text_Subscribe_RemainingTime_1}", left.Days(), left.Hours());
    }
    // Below two days the day is counted in the hours, so that none is lost.
    return ui::Phrase("{Text_Subscribe_RemainingTime_2}", left.Days() * 24 + left.Hours(),
                      left.Minutes());
}

QM_COMPONENT(PrePackage);

void PrePackage::Describe(Schema<PrePackage>& s) {
    QM_FIELD(Image_Banner);
    QM_FIELD(Text_name);
    QM_FIELD(Text_date);
    QM_FIELD(mDateBox);
    QM_FIELD(Text_price);
    QM_FIELD(Text_cost_price);
    QM_FIELD(Text_sale_price);
    QM_FIELD(mBtnBuy);
    QM_FIELD(mBtnSaleBuy);
    QM_FIELD(mRewardBtn);
    QM_FIELD(textReward);
    QM_FIELD(mGemIcon);
    QM_FIELD(sp_btn);
    QM_FIELD(mDetail);
    QM_FIELD(reddot);
    QM_FIELD(mSaleIcon);
    QM_METHOD(OnClick);
    QM_METHOD(DoOnClickReward);
    QM_METHOD(OnClick_Detail);
}

// A view enabled again draws its last product from the current data. OnDisable has released the
// lock by then, so PackageSetting goes through.
void PrePackage::OnEnable() {
    if (mProduct) PackageSetting(mProduct, mCallback);
}

void PrePackage::OnDisable() {
    Reset();
}

// Stops the countdown as well as unlocking, because a countdown left running would go on writing
// the old product's time into textReward.
void PrePackage::Reset() {
    mLock = false;
    StopAllTasks();
}

void PrePackage::PackageSetting(records::Ptr<ShopProduct> product,
                                CallBackManager::CallBackBool callback) {
    // A repeated setup is dropped whole, so neither the product nor the callback changes until the
    // lock is released.
    if (mLock) return;
    mLock = true;
    mProduct = std::move(product);
    mCallback = std::move(callback);
    Draw();
}

// Leaves the button's picture as it is when the button has no Image or sp_btn holds too few
// sprites. The last face, kRewardReady, needs three.
void PrePackage::SetButtonFace(Button& button, int sprite) {
    if (const auto image = button.GetComponent<Image>();
        image && sprite < static_cast<int>(sp_btn.size())) {
        image->SetSprite(sp_btn[sprite]);
    }
}

void PrePackage::Draw() {
    const ShopProduct& product = *mProduct;
    if (Text_name) Text_name->SetText(Store().GetLocalizationData(product.product_name));
    mDetail->SetActive(!product.localization_product_summary.empty());
    // Views are reused, so the controls return to a common starting point here. The state methods
    // below change only what differs from it.
    mRewardBtn->SetActive(false);
    mBtnSaleBuy->SetActive(false);
    mBtnBuy->SetActive(true);
    mSaleIcon->SetActive(records::IsYes(product.is_sale));

    productShopdata = PurchaseOf(product.seq_product);
    const double now = Store().serverTimestamp();
    // The end date is read only after the entry and the date are known to exist. SubscriptionState
    // relies on this: a true inTerm means that endDate can be dereferenced.
    const bool inTerm =
        productShopdata && productShopdata->endDate && now < *productShopdata->endDate;

    bool counting = false;
    // A limit of 0 means no limit. With a limit of 1, a count of 0 offers the purchase, and a
    // count of 1 leads to the subscription state for the SUBSCRIBE tab or to sold out for other
    // tabs.
    if (product.limit_value == 0 ||
        Store().Shop().GetShopData(product.seq_product) < product.limit_value) {
        PurchaseState();
    } else if (product.tab_id == "SUBSCRIBE") {
        counting = SubscriptionState(inTerm);
    } else {
        SoldOutState();
    }

    // Type 1 shows the closing date and type 2 the time remaining. Other types leave the text
    // empty, which hides the date and its box below.
    std::string date;
    if (product.time_show_type == 1) {
        date = ui::Phrase(
            "{Text_mes_54}",
            records::ServiceTime(static_cast<double>(product.end_date)).ToString("yyyy.MM.dd"));
    } else if (product.time_show_type == 2) {
        date = CacheDataManager::GetStringTimeRemaining(product.end_date -
                                                        static_cast<std::int64_t>(now));
    }
    Text_date->SetText(date);
    Text_date->SetActive(!date.empty());
    if (mDateBox) mDateBox->SetActive(!date.empty());

    // The picture is fetched only when its name changes, so a redraw of the same product keeps the
    // banner. The old texture is cleared first, so that the new product isn't shown under the
    // previous picture while loading.
    if (product.banner_img != mBanner_img) {
        Image_Banner->SetTexture(nullptr);
        mBanner_img = product.banner_img;
        session::FileDownManager::Instance().GetImageLoad(
            mBanner_img, Store().GetImageCrcData(mBanner_img),
            Guard([this, url = mBanner_img](std::shared_ptr<Texture> texture) {
                // The view may have moved on to another product while the picture loaded, so a
                // result for a name that is no longer current is dropped.
                if (texture && url == mBanner_img) Image_Banner->SetTexture(std::move(texture));
            }));
    }

    // The closing second itself still counts as on sale. Past it the view hides, and no countdown
    // starts.
    const bool shown = now <= static_cast<double>(product.end_date);
    SetActive(shown);
    if (shown && counting) StartTask(Countdown());
}

void PrePackage::PurchaseState() {
    mBtnBuy->SetInteractable(true);
    SetButtonFace(*mBtnBuy, kBuy);
    const ShopProduct& product = *mProduct;
    // Products not paid in CASH show their cost beside the gem icon and leave here, so the sale
    // and all-in-one checks below apply to CASH products alone.
    if (product.pay_type != "CASH") {
        mGemIcon->SetActive(true);
        Text_price->SetText(ui::AmountText(product.cost));
        return;
    }
    mGemIcon->SetActive(false);
    const auto price = InAppManager::Instance().GetDisplayPrice(product.aos_key);
    // Without a display price from InAppManager the package can't be bought, so the button is
    // disabled and says so instead of showing an amount.
    if (!price) {
        Text_price->SetText(TextTranslator::Translate("{Text_cannot_puchase}"));
        SetButtonFace(*mBtnBuy, kDone);
        mBtnBuy->SetInteractable(false);
        return;
    }
    if (records::IsYes(product.is_sale)) {
        mBtnBuy->SetActive(false);
        mBtnSaleBuy->SetActive(true);
        Text_cost_price->SetText(product.costStr());
        Text_sale_price->SetText(*price);
    } else {
        Text_price->SetText(*price);
    }
    // Runs last because SoldOutState has to override the price and button chosen above once the
    // group is complete.
    if (records::IsYes(product.allinone_title) &&
        InAppManager::Instance().GetAllinoneComp(static_cast<int>(product.package_group_id))) {
        SoldOutState();
    }
}

void PrePackage::SoldOutState() {
    // A pass on sale whose group sells out must not go on offering its sale price.
    if (mBtnSaleBuy->IsActiveSelf()) {
        mBtnSaleBuy->SetActive(false);
        mBtnBuy->SetActive(true);
    }
    mBtnBuy->SetInteractable(false);
    mGemIcon->SetActive(false);
    SetButtonFace(*mBtnBuy, kDone);
    Text_price->SetText(TextTranslator::Translate("{Text_mes_53}"));
}

bool PrePackage::SubscriptionState(bool inTerm) {
    constexpr bool kMonthly = true;
    mBtnBuy->SetInteractable(false);
    mBtnBuy->SetActive(!kMonthly);
    textReward->SetFontSize(kMonthly ? 28 : 30);
    if (!inTerm) {
        PurchaseState();
        return false;
    }
    mRewardBtn->SetActive(true);
    if (productShopdata) {
        const bool taken = productShopdata->IsGotDailyReward();
        reddot->SetActive(!taken);
        if (taken) {
            SetButtonFace(*mRewardBtn, kDone);
            textReward->SetColor(PaletteColor("paper"));
            mRewardBtn->SetInteractable(false);
            // The first countdown text is set here, and the true result tells Draw to start
            // Countdown, which keeps it current.
            textReward->SetText(SubscriptionTimeText(
                static_cast<std::int64_t>(*productShopdata->endDate - Store().serverTimestamp())));
            return true;
        }
    } else {
        reddot->SetActive(true);
    }
    textReward->SetText(TextTranslator::Translate("{Text_Subscribe_Reward}"));
    textReward->SetColor(PaletteColor("ink"));
    SetButtonFace(*mRewardBtn, kRewardReady);
    mRewardBtn->SetInteractable(true);
    return false;
}

// Needs an entry with an end date, which holds because Draw starts it only after SubscriptionState
// has returned true.
Task<> PrePackage::Countdown() {
    for (int repeat = 0;; ++repeat) {
        const double left = *productShopdata->endDate - Store().serverTimestamp();
        if (left <= 0) {
            // Once: the term is over, so the view now offers the subscription again.
            mLock = false;
            // Only the lock is cleared, since Reset would also stop the tasks, this one included.
            // Draw then finds the term over, so it starts no second countdown.
            PackageSetting(mProduct, mCallback);
            co_return;
        }
        textReward->SetText(SubscriptionTimeText(static_cast<std::int64_t>(left)));
        // The first five passes follow frame by frame, and later ones wait 0.7 seconds, which is
        // enough for a text that shows no seconds.
        if (repeat < 5) {
            co_await NextFrame();
        } else {
            co_await Seconds(0.7);
        }
    }
}

void PrePackage::OnClick() {
    if (!mProduct) return;
    // The product is held by the request, so the purchase concerns the package that was tapped
    // even if the view is given another one before the answer arrives.
    const auto product = mProduct;
    net::NetworkManager::Instance().ShopLimitData(
        product->seq_product, Guard([this, product](const net::Result<>& allowed) {
            if (!allowed || product->pay_type == "CASH") return;
            InAppManager::Instance().BuyItem(
                product->seq_product, Store().GetLocalizationData(product->product_name),
                product->cost, true, Guard([this](bool bought) { Callback(bought); }));
        }));
}

void PrePackage::DoOnClickReward() {
    if (!productShopdata) return;
    const auto entry = productShopdata;
    net::NetworkManager::Instance().SubscribeDailyReward(
        entry->seq_product, Guard([this, entry](const net::Result<std::int64_t>& claimed) {
            if (!claimed) return;
            // The entry is stamped before Callback runs, so that a redraw started from there
            // already reads the new claim time.
            entry->dailyRewardTimestamp = Store().serverTimestamp();
            Callback(true);
            InAppManager::Instance().ResultPopup(
                TextTranslator::Translate("{Text_Subscribe_DailyReward}"));
        }));
}

void PrePackage::OnClick_Detail() {
    if (mProduct) popups::BasePopupManager::Instance().OpenPackageDetail(mProduct->seq_product);
}

void PrePackage::Callback(bool isTrue) {
    if (const auto lobby = SceneMain::Find()) lobby->RedotShopTap();
    // The purchase was counted when its answer arrived, and a claim is no purchase.
    if (mCallback) mCallback(isTrue);
}

// ---- The shop's group

Ref<PrePackage> ShowPackage(Ref<Object> content, int index,
                            const records::Ptr<ShopProduct>& product,
                            CallBackManager::CallBackBool callback) {
    // Existing children are reused in order and a new one is created only past the end. Callers
    // should therefore pass consecutive indexes, or the new view's position won't match its index.
    const Ref<PrePackage> view = index < content->ChildCount()
                                     ? content->Child(index)->GetComponent<PrePackage>()
                                     : Instantiate("New/Prefab/Main/Prefab_Banner_Package", content)
                                           ->GetComponent<PrePackage>();
    // Journeys and tests find a package by its number.
    view->GetObject().SetName(Format("Package_{0}", product->seq_product));
    const bool shown = InAppManager::PassesPrerequisite(*product);
    view->SetActive(shown);
    if (shown) {
        // Activating the view can run OnEnable, which draws the previous product and takes the
        // lock. Without this Reset the new product would be ignored.
        view->Reset();
        view->PackageSetting(product, std::move(callback));
    }
    return view;
}

void HideUnused(Object& content, int first) {
    for (int i = first; i < content.ChildCount(); ++i) content.Child(i)->SetActive(false);
}

QM_COMPONENT(PreSubGroupPackage);

void PreSubGroupPackage::Describe(Schema<PreSubGroupPackage>& s) {
    QM_FIELD(Text_Name);
    QM_FIELD(mContent);
}

void PreSubGroupPackage::PackageGroupSetting(records::List<ShopProduct> list,
                                             const std::string& group_title,
                                             CallBackManager::CallBackBool callback) {
    mProductList = std::move(list);
    mCallback = std::move(callback);
    Text_Name->SetText(Store().GetLocalizationData(group_title));
    // Before the component is enabled the list is only stored, and OnEnable starts the fill.
    if (init) StartTask(Fill());
}

void PreSubGroupPackage::OnEnable() {
    init = true;
    if (!mProductList.empty()) StartTask(Fill());
}

void PreSubGroupPackage::OnDisable() {
    // The list is dropped on disabling, so the group needs a new PackageGroupSetting before it
    // fills again.
    mProductList.clear();
    init = false;
}

// Works on a copy of the list, because the task pauses between packages and the member can be
// replaced or cleared meanwhile. Three products take children 1 to 3, and hiding starts at 4. A
// package that fails its prerequisite still uses up its slot.
Task<> PreSubGroupPackage::Fill() {
    // Child 0 of the content is the group's heading.
    const records::List<ShopProduct> products = mProductList;
    int slot = 1;
    for (const auto& product : products) {
        ShowPackage(mContent, slot++, product, mCallback);
        co_await EndOfFrame();
    }
    HideUnused(*mContent, slot);
}

}  // namespace quillmere::lobby
