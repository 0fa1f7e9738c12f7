#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/call_back_manager.h"
#include "engine/scene/component.h"
#include "records/commerce/shop_data.h"

namespace quillmere::engine {
class Button;
class Image;
class RawImage;
class Sprite;
class Text;
}  // namespace quillmere::engine

namespace quillmere::lobby {

using ShopProduct = records::ShopProductData::ProductList;

/// The countdown of a subscription: whole days and hours from two days on, below that the total
/// hours and the minutes.
std::string SubscriptionTimeText(std::int64_t secondsLeft);

/// One package as a banner, with the control that buys it or, for a subscription that runs,
/// claims its daily reward.
class PrePackage final : public engine::Component {
public:
    static void Describe(engine::Schema<PrePackage>& s);

    /// Does nothing while the view is locked by an earlier setup.
    void PackageSetting(records::Ptr<ShopProduct> product, CallBackManager::CallBackBool callback);
    void OnClick();
    void DoOnClickReward();
    void OnClick_Detail();
    void Callback(bool isTrue);
    /// Unlocks the view and stops its countdown.
    void Reset();

    const records::Ptr<ShopProduct>& Product() const { return mProduct; }

private:
    void OnEnable() override;
    void OnDisable() override;

    void Draw();
    void PurchaseState();
    void SoldOutState();
    /// False when it went on to the purchase state.
    bool SubscriptionState(bool inTerm);
    void SetButtonFace(engine::Button& button, int sprite);
    engine::Task<> Countdown();

    engine::Ref<engine::RawImage> Image_Banner;
    engine::Ref<engine::Text> Text_name;
    engine::Ref<engine::Text> Text_date;
    /// What holds the date, if not the text alone.
    engine::Ref<engine::Object> mDateBox;
    engine::Ref<engine::Text> Text_price;
    engine::Ref<engine::Text> Text_cost_price;
    engine::Ref<engine::Text> Text_sale_price;
    engine::Ref<engine::Button> mBtnBuy;
    engine::Ref<engine::Button> mBtnSaleBuy;
    engine::Ref<engine::Button> mRewardBtn;
    engine::Ref<engine::Text> textReward;
    engine::Ref<engine::Object> mGemIcon;
    std::vector<std::shared_ptr<engine::Sprite>> sp_btn;
    engine::Ref<engine::Object> mDetail;
    engine::Ref<engine::Object> reddot;
    engine::Ref<engine::Object> mSaleIcon;

    CallBackManager::CallBackBool mCallback;
    records::Ptr<ShopProduct> mProduct;
    records::Ptr<records::ShopData> productShopdata;
    bool mLock = false;
    std::string mBanner_img;
};

/// The shop's group of package banners.
class PreSubGroupPackage final : public engine::Component {
public:
    static void Describe(engine::Schema<PreSubGroupPackage>& s);

    void PackageGroupSetting(records::List<ShopProduct> list, const std::string& group_title,
                             CallBackManager::CallBackBool callback);

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Task<> Fill();

    engine::Ref<engine::Text> Text_Name;
    engine::Ref<engine::Object> mContent;
    CallBackManager::CallBackBool mCallback;
    records::List<ShopProduct> mProductList;
    bool init = false;
};

/// Puts `product` into the package view at `index` of `content`, or into a new one at its end,
/// and shows the view as the prerequisite rule says. Views beyond the list are hidden by
/// `HideUnused`.
engine::Ref<PrePackage> ShowPackage(engine::Ref<engine::Object> content, int index,
                                    const records::Ptr<ShopProduct>& product,
                                    CallBackManager::CallBackBool callback);
/// Hides the children of `content` from `first` on.
void HideUnused(engine::Object& content, int first);

}  // namespace quillmere::lobby
