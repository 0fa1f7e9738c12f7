#pragma once

#include <string>
#include <vector>

#include "core/call_back_manager.h"
#include "core/enums.h"
#include "engine/scene/component.h"
#include "records/commerce/shop_data.h"

namespace quillmere::engine {
class Button;
class Image;
class Text;
}  // namespace quillmere::engine
namespace quillmere::ui {
class ScrollRect_New;
}

namespace quillmere::lobby {

class PreSubGroupPackage;

using ShopProduct = records::ShopProductData::ProductList;

/// A pack of gems, sold for money: it shows what the store charges, and can be bought only where
/// the store says a price.
class PreGem final : public engine::Component {
public:
    static void Describe(engine::Schema<PreGem>& s);

    void SetProductItem(records::Ptr<ShopProduct> product,
                        CallBackManager::CallBackBool callback = {});

private:
    void OnCreate() override;
    void OnEnable() override;
    void ShowDisplayPrice();
    void OnClickUnavailable();

    engine::Ref<engine::Image> Image_icon;
    engine::Ref<engine::Text> Text_double;
    engine::Ref<engine::Text> Text_Count;
    engine::Ref<engine::Text> Text_Bonus;
    engine::Ref<engine::Text> Text_Total;
    engine::Ref<engine::Text> Text_Price;
    engine::Ref<engine::Text> Text_BonusPersent;
    engine::Ref<engine::Object> mFirst;
    engine::Ref<engine::Object> mBouns;
    engine::Ref<engine::Button> mBtnBuy;
    /// Lies over the disabled button of a pack that cannot be bought here, to say so when tapped.
    engine::Ref<engine::Object> mUnavailable;

    records::Ptr<ShopProduct> productData;
    CallBackManager::CallBackBool mCallback;
    std::string mKey;
    std::int64_t mSeq_product = 0;
};

/// A pack of story tickets, bought with gems, beside what the tickets would cost one by one.
class PreTicket final : public engine::Component {
public:
    static void Describe(engine::Schema<PreTicket>& s);

    void SetProductItem(records::Ptr<ShopProduct> product,
                        CallBackManager::CallBackBool callback = {});
    void OnClick();

private:
    void OnCreate() override;

    engine::Ref<engine::Image> Image_Icon;
    engine::Ref<engine::Object> mSaleBox;
    engine::Ref<engine::Object> mFirstBox;
    engine::Ref<engine::Text> Text_double;
    engine::Ref<engine::Text> Text_Name;
    engine::Ref<engine::Text> Text_Price;
    engine::Ref<engine::Text> Text_SalePrice;
    engine::Ref<engine::Text> Text_Sale;

    records::Ptr<ShopProduct> productData;
    CallBackManager::CallBackBool mCallback;
    /// Gems that one ticket costs on its own.
    int mTicketPrice = 50;
    bool mClick = true;
};

/// The shop: a tab of packages, and a tab of gem and ticket packs.
class PreShop final : public engine::Component {
public:
    static void Describe(engine::Schema<PreShop>& s);

    void ShopDataSetting();
    void OnClick_Tap(engine::Ref<engine::Object> button);
    void TapSetting(bool reset);
    void BuyCallBack(bool success);
    void OnClick(engine::Ref<engine::Object> button);
    void OnClick_Terms();

    Enums::ShopTap CurrentTab() const { return mShopTap; }

private:
    void OnCreate() override;
    void OnEnable() override;
    engine::Task<> GemList();
    engine::Task<> PackageList();

    Enums::ShopTap mShopTap = Enums::ShopTap::PACKAGE;
    bool mInit = false;
    engine::Ref<ui::ScrollRect_New> mScroll;
    engine::Ref<engine::Object> TemplateGem;
    engine::Ref<engine::Object> TemplateTicket;
    engine::Ref<engine::Object> mScrollContents;
    engine::Ref<engine::Object> mContents;
    engine::Ref<engine::Object> mContentPackage;
    engine::Ref<engine::Object> termObj;
    engine::Ref<engine::Object> mPagePackage;
    engine::Ref<engine::Object> mPageGem;
    std::vector<engine::Ref<engine::Object>> mTapPackageOnOff;
    std::vector<engine::Ref<engine::Object>> mTapGemOnOff;
    engine::Ref<PreSubGroupPackage> SubGroup_Package;
};

/// Percentages as the shop shows them: worked out in single precision, and cut toward zero.
int ShopPercent(int part, int whole);

}  // namespace quillmere::lobby
