#pragma once

#include <memory>
#include <string>

#include "core/enums.h"
#include "engine/scene/component.h"
#include "records/commerce/shop_data.h"

namespace quillmere::engine {
class RawImage;
class Text;
class Texture;
}  // namespace quillmere::engine

namespace quillmere::lobby {

using ShopProduct = records::ShopProductData::ProductList;

/// A short list of gem packs, ready for any screen that wants to offer a few: it is filled once.
class PreSmallShopList final : public engine::Component {
public:
    static void Describe(engine::Schema<PreSmallShopList>& s);

    /// Does nothing once filled; with no products it hides itself.
    void SetProductItemList(const records::List<ShopProduct>& list);

private:
    engine::Ref<engine::Object> item;
    engine::Ref<engine::Object> contents;
    bool isInit = false;
};

/// One product as an item to buy: its count, its bonus, and its price or, for a package, its
/// banner.
class ShopPurchaseItem final : public engine::Component {
public:
    static void Describe(engine::Schema<ShopPurchaseItem>& s);

    void PurchaseItemSetting(Enums::ShopTap shopTap, int item_qny, int item_bouns,
                             const ShopProduct& product);

private:
    engine::Task<> DownloadBanner(std::string name);

    engine::Ref<engine::Text> Text_ItemCount;
    engine::Ref<engine::Text> Text_Bouns;
    engine::Ref<engine::Text> Text_Price;
    engine::Ref<engine::RawImage> Image_Package;
    std::shared_ptr<engine::Texture> mThumbnail;
    /// The banner that `mThumbnail` is, or is being fetched for.
    std::string mThumbnailName;
    engine::TaskHandle mDownload;
};

}  // namespace quillmere::lobby
