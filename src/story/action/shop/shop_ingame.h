#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "story/action/action.h"

namespace quillmere::engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace quillmere::engine
namespace quillmere::records {
struct Shop_Item;
struct UserIngameShopInfo;
struct UserItemListInfo;
}  // namespace quillmere::records

namespace quillmere::action {

class Shop_ItemPopup;
class Shop_PurchsePopup;

/// What an item view hands to the popups.
struct Shop_ItemObjInfo {
    std::shared_ptr<records::Shop_Item> shopItem;
    std::shared_ptr<records::UserItemListInfo> userItemInfo;
    std::int64_t shopIdx = 0;
    int listIdx = 0;
    /// The node that buying it leads to; empty for none.
    std::string itemNode;
};

/// The fields of "SA_45".
struct ShopParam {
    /// Splits the row's value; false when the shop number is not one.
    static std::optional<ShopParam> Parse(const std::string& value);

    std::int64_t shopTid = 0;
    std::string genKey;
    bool generate = false;
    std::string itemNodes;
    std::string closeNode;
};

/// The first factor change that an item brings: the plate shows it, and closing the result plays
/// it.
struct ItemFactor {
    /// None unless both lists have an entry.
    static std::optional<ItemFactor> Of(const records::Shop_Item& item);
    /// "-3", or "+2" and "+0".
    std::string ValueText() const;

    int id = 0;
    int value = 0;
};

/// Shows an item's first factor change on its plate, which stays hidden for a factor that the
/// title does not show.
void SetFactorPlate(const records::Shop_Item& item, engine::Image& plate, engine::Text& valueText);

/// The price of an item, "1,200"; nothing for a free one.
std::string ShopPriceText(int cost);

/// One item on the shelf: its name, picture, price, how many are left, and the factor it changes.
class Shop_ItemObj final : public engine::Component {
public:
    static void Describe(engine::Schema<Shop_ItemObj>& s);

    void SetObject(Shop_ItemObjInfo info, engine::Ref<Shop_PurchsePopup> purchasePopup,
                   engine::Ref<Shop_ItemPopup> itemPopup);
    void SetQuantity(int quantity);
    /// The item's buy button.
    void BuyItem();

private:
    Shop_ItemObjInfo mShopItemObjInfo;
    engine::Ref<Shop_PurchsePopup> mPurcahsePopup;
    engine::Ref<Shop_ItemPopup> mShopItemPopup;
    engine::Ref<engine::Object> mSoldOutBtn;
    engine::Ref<engine::Object> mBuyBtn;
    engine::Ref<engine::Text> mPrice;
    engine::Ref<engine::Text> mQuantity;
    engine::Ref<engine::Text> mItemName;
    engine::Ref<engine::Text> mFactorValue;
    engine::Ref<engine::Image> mItemIcon;
    engine::Ref<engine::Image> mFactorPlate;
};

/// Asks whether to buy an item, and buys it.
class Shop_PurchsePopup final : public engine::Component {
public:
    static void Describe(engine::Schema<Shop_PurchsePopup>& s);

    void SetPopup(Shop_ItemObjInfo info, std::function<void()> action);
    /// The confirm button.
    void BuyItem();
    /// The cancel button, which buys nothing.
    void Cancel();

private:
    engine::Task<> Purchase(Shop_ItemObjInfo info);

    engine::Ref<engine::Text> mItemName;
    engine::Ref<engine::Text> mDescText;
    engine::Ref<engine::Text> mPriceText;
    engine::Ref<engine::Text> mFactorText;
    engine::Ref<engine::Text> mTipText;
    engine::Ref<engine::Image> mItemIcon;
    engine::Ref<engine::Image> mFactorPlate;
    engine::Ref<engine::Object> mTipBox;
    engine::Ref<engine::CanvasGroup> mButtons;
    Shop_ItemObjInfo mShopItemObjInfo;
    std::function<void()> mOrlixAction;
};

/// Tells what was just bought; closing it plays the item's factor change and, for an item that
/// leads on, ends the shop.
class Shop_ItemPopup final : public engine::Component {
public:
    static void Describe(engine::Schema<Shop_ItemPopup>& s);

    void SetPopup(Shop_ItemObjInfo info);
    /// The close button.
    void Close();

private:
    engine::Ref<engine::Text> mDescText;
    engine::Ref<engine::Image> mItemIcon;
    Shop_ItemObjInfo mShopItemObjInfo;
};

/// The shop's view: its shelf of items, its tip and its popups.
class Shop_IngameObj final : public engine::Component {
public:
    static void Describe(engine::Schema<Shop_IngameObj>& s);

    void SetIngameShop(const records::UserIngameShopInfo& state, const std::string& itemNodes,
                       const std::string& closeNode);
    void ItemListUp(const records::UserIngameShopInfo& state);
    /// The close button of the shop.
    void Close();
    /// Ends the shop, which then plays that node.
    void Quit(std::string node);

    bool mQuit = false;
    /// The node that the shop asked for as it ended: the close node, or a bought item's.
    std::string mNextNode;
    int mSlotCount = 3;
    std::vector<engine::Ref<Shop_ItemObj>> mItems;

private:
    engine::Task<> SendClose();

    engine::Ref<engine::Object> mRoot;
    engine::Ref<engine::Object> mItemTemplate;
    engine::Ref<engine::Object> mItemRespawnPos;
    engine::Ref<engine::Text> mTipText;
    engine::Ref<Shop_PurchsePopup> mShopPurchasePopup;
    engine::Ref<Shop_ItemPopup> mShopItemPopup;
    engine::Ref<engine::CanvasGroup> mCanvasGroup;
    std::string mCloseNode;
    std::map<std::int64_t, std::string> mItemNodes;
};

/// "SA_45": a shop inside the story, whose items are bought for gems and may lead the story on.
class Shop_Ingame final : public Action {
public:
    static void Describe(engine::Schema<Shop_Ingame>& s);

    engine::Task<> StartAction(Script currentScript) override;

    engine::Ref<Shop_IngameObj> mIngameObj;

private:
    /// The player's state of the shop, asked of the server; none, with the message shown, when
    /// it cannot be had.
    engine::Task<std::shared_ptr<records::UserIngameShopInfo>> AskState(const ShopParam& param);
    /// Gives the taps and the bars back, and leaves with the message that the place is kept.
    void GiveUp(bool withMessage);
};

}  // namespace quillmere::action
