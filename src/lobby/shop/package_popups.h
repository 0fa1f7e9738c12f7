#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/call_back_manager.h"
#include "core/scene/ui_layer.h"
#include "engine/base/composite_disposables.h"
#include "engine/scene/component.h"
#include "records/commerce/shop_data.h"

namespace quillmere::engine {
class Button;
class Image;
class RawImage;
class ScrollView;
class Sprite;
class Text;
class Texture;
}  // namespace quillmere::engine

namespace quillmere::lobby {

class PrePackage;
using ShopProduct = records::ShopProductData::ProductList;

/// The packages of the open title, offered over its home.
class PopTitlePackage final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopTitlePackage>& s);

    void OnClick(engine::Ref<engine::Object> button);
    void OnClick_Terms();

private:
    void OnCreate() override;
    void OnEnable() override;
    engine::Task<> Fill();

    engine::Ref<engine::Object> mContent;
    engine::Ref<engine::Object> Check_icon;
    engine::Ref<engine::Object> mCheckObj;
    engine::Ref<engine::Text> tipText;
    engine::Ref<engine::Object> termObj;
    engine::Ref<engine::Object> tipObj;
    bool mTodayCheck = true;
};

/// One package offered on its own, such as a title's all-in-one pass.
class PopPackageOne final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopPackageOne>& s);

    void PopupSetting(bool todayCheck, records::Ptr<ShopProduct> product);
    /// Hides the offer for the rest of the day.
    void OnClick();
    void OnClick_terms();

private:
    engine::Ref<PrePackage> mPrePackage;
    engine::Ref<engine::Object> mTodayCheck;
    engine::Ref<engine::Object> mTerms;
    engine::Ref<engine::Text> Text_Tip;
    std::int64_t mSeqProduct = 0;
};

/// The subscriptions whose daily reward waits, offered when the player arrives in the lobby.
class PopSubscribePackage final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopSubscribePackage>& s);

    void SetData(records::List<ShopProduct> list);
    void OnClick();

private:
    void OnEnable() override;
    engine::Task<> Build();

    engine::Ref<engine::Object> contents;
    engine::Ref<engine::Object> bgImage;
    engine::Ref<engine::Object> tipObject;
    engine::Ref<engine::Object> termsObject;
    engine::Ref<engine::ScrollView> scroll;
    float bgHeightMax = 1050;
    records::List<ShopProduct> productList;
    std::vector<engine::Ref<PrePackage>> subscribePackageItemList;
    bool isAction = false;
};

/// What a package holds: its detail picture, or a row for each of its items.
class PopPackageDetail final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopPackageDetail>& s);

    void PackageDetailSetting(const ShopProduct& product);

private:
    void OnDisable() override;

    engine::Ref<engine::RawImage> mImage_detail;
    engine::Ref<engine::Text> Text_tip;
    engine::Ref<engine::Object> mContent;
    engine::Ref<engine::Object> mGiftTemplate;
    engine::Ref<engine::Object> mPanel;
    engine::Ref<engine::Object> mTipBox;
    engine::Ref<engine::ScrollView> mScroll;
    std::shared_ptr<engine::Texture> mTexture;
    /// The detail picture of the package now shown, so that a late one of another is dropped.
    std::string mDetailImage;
};

/// The premium subscription's banner at the head of the shop's packages.
class PrePremiumPackage final : public engine::Component {
public:
    static void Describe(engine::Schema<PrePremiumPackage>& s);

    void OnClick();
    void OnClick_Reward();

private:
    void OnEnable() override;
    void Draw();
    engine::Task<> Countdown();

    std::vector<std::shared_ptr<engine::Sprite>> spBanner;
    engine::Ref<engine::Image> Image_Banner;
    engine::Ref<engine::Object> Btn_Detail;
    engine::Ref<engine::Object> Btn_Reward;
    engine::Ref<engine::Object> mTimeCheck;
    engine::Ref<engine::Text> Text_time;
    records::Ptr<ShopProduct> mProduct;
    records::Ptr<records::ShopData> mShopData;
};

/// The premium subscription: what it gives each day, and the control that buys it or claims today's
/// reward.
class PopPreminumPackage final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopPreminumPackage>& s);

    void PackageSetting(std::int64_t seq_product, const std::string& price,
                        CallBackManager::CallBackBool callback);
    void OnClick_Buy();
    void OnClick_Reward();
    void OnClick_Probability();

private:
    void OnEnable() override;
    void DrawControls();

    std::vector<std::shared_ptr<engine::Sprite>> spBanner;
    engine::Ref<engine::Image> Image_Banner;
    std::vector<engine::Ref<engine::Image>> Image_icon;
    std::vector<engine::Ref<engine::Text>> Text_name;
    engine::Ref<engine::Text> Text_Price;
    engine::Ref<engine::Object> mBtnBuy;
    engine::Ref<engine::Object> mBtnReward;
    engine::Ref<engine::Object> mBtnProbability;
    records::Ptr<ShopProduct> mProduct;
    records::Ptr<records::ShopData> mShopData;
    CallBackManager::CallBackBool mCallback;
};

/// The first active, displayed subscription of the catalogue, or none.
records::Ptr<ShopProduct> PremiumProduct();
/// The player's purchase entry of a product, or none.
records::Ptr<records::ShopData> PurchaseEntry(std::int64_t seq_product);

}  // namespace quillmere::lobby
