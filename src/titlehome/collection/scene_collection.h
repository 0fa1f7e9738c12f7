#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace quillmere::action {
class Factor;
}
namespace quillmere::engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace quillmere::engine
namespace quillmere::records {
struct CollectionData;
}

namespace quillmere::titlehome {

using CollectionItem = std::shared_ptr<records::CollectionData>;

/// What an item's first effect does to its factor, with its sign, in the unit of the factor's
/// gauges: "+3%", "-2%" of a `maximum` of 100. Empty without one.
std::string CollectionEffectText(const records::CollectionData& item, int maximum);
/// The share of the collection that the player holds, in whole percent, of `boardItems` places.
int CollectionPercent(int owned, int boardItems);

/// An item held: its picture, its name and its story, with the way into its side chapter.
class PopCollectionDetail final : public engine::Component {
public:
    static void Describe(engine::Schema<PopCollectionDetail>& s);

    void CollectionDetailSetting(CollectionItem item);
    void OnClick_Chapter();

private:
    engine::Ref<engine::Image> Image_item;
    engine::Ref<engine::Text> Text_Name;
    engine::Ref<engine::Text> Text_Desc;
    engine::Ref<engine::Object> mBtnChapter;
    CollectionItem mCollectionData;
};

/// An item's picture at its own place on the board, shown once the player holds it.
class PreCollectionItem final : public engine::Component {
public:
    static void Describe(engine::Schema<PreCollectionItem>& s);

    void CollectionItemSetting(CollectionItem item, engine::Ref<PopCollectionDetail> detail);
    void BuyCheck();
    /// Plays the arrival of the item with that id, if it is this one.
    void ItemBuyAction(std::int64_t tid);
    void OnClick();

    const CollectionItem& data() const { return mCollectionData; }

private:
    engine::Ref<engine::Image> Image_Item;
    engine::Ref<engine::Object> mItem;
    engine::Ref<PopCollectionDetail> mPopCollectionDetail;
    CollectionItem mCollectionData;
};

/// A row of the list: the item's picture, its price, what it adds to a factor, and its state.
class PreCollectionList final : public engine::Component {
public:
    /// The item, and whether it is to be bought (true) or only looked at (false).
    using CallBack = std::function<void(CollectionItem item, bool buy)>;

    static void Describe(engine::Schema<PreCollectionList>& s);

    void CollectionListSetting(CollectionItem item, engine::Ref<PopCollectionDetail> detail,
                               CallBack callback);
    void BuyCheck();
    void OnClick_Detail();
    void OnClick_Buy();
    void OnClick_Info();
    void OnClick_Chapter();

    bool possession() const { return mPossession; }
    const CollectionItem& data() const { return mCollectionData; }

private:
    engine::Ref<engine::Object> mFactorUI;
    engine::Ref<engine::Image> Image_Char;
    engine::Ref<engine::Image> Image_Collection;
    engine::Ref<engine::Text> Text_EffectNum;
    engine::Ref<engine::Text> Text_Price;
    engine::Ref<engine::Text> Text_Result;
    engine::Ref<engine::Button> btn_Buy;
    engine::Ref<engine::Button> btn_Info;
    engine::Ref<engine::Object> mBtnChapter;
    engine::Ref<PopCollectionDetail> mPopCollectionDetail;
    CollectionItem mCollectionData;
    CallBack mCallBack;
    bool mPossession = false;
};

/// Buys an item for gems, or tells how one that is not for sale is found.
class PopCollectionBuy final : public engine::Component {
public:
    static void Describe(engine::Schema<PopCollectionBuy>& s);

    void PopBuySetting(CollectionItem item, bool buy, std::function<void(bool)> callback);
    /// The buy button: the request, or the gem shop when the gems fall short.
    void OnClick();

private:
    engine::Ref<engine::Object> mFactorUI;
    engine::Ref<engine::Image> Image_Effect;
    engine::Ref<engine::Image> Image_Item;
    engine::Ref<engine::Text> Text_Price;
    engine::Ref<engine::Text> Text_EffectNm;
    engine::Ref<engine::Text> Text_Ment;
    engine::Ref<engine::Text> Text_Tip;
    engine::Ref<engine::Text> Text_x;
    engine::Ref<engine::Text> Text_title;
    engine::Ref<engine::Object> mPriceBox;
    engine::Ref<engine::Object> mBtnBuy;
    std::function<void(bool)> mCallBack;
    std::int64_t mTid = 0;
    std::int64_t mPrice = 0;
};

/// The title's collection: a board with every item held at its place, and a list of them all
/// with their prices and states. It is a scene of its own from the reactive home, and a panel
/// over the classic one.
class SceneCollection final : public engine::Component {
public:
    static void Describe(engine::Schema<SceneCollection>& s);

    void CollectionSetting();
    /// Redraws what is held; an id other than 0 plays that item's arrival on the board.
    void CollectionBuyCheck(std::int64_t tid);
    void OnClick_Buy(CollectionItem item, bool buy);
    /// Closes the panel, or leaves the scene.
    void OnClick();

private:
    void OnEnable() override;
    void OnStart() override;
    void Bought(const CollectionItem& item);

    engine::Ref<engine::Image> Image_BG;
    engine::Ref<engine::Text> Text_Name;
    engine::Ref<engine::Text> Text_Persent;
    engine::Ref<engine::Object> mContent_Detail;
    engine::Ref<engine::Object> mContent_List;
    engine::Ref<PreCollectionItem> mItemTemplate;
    engine::Ref<PreCollectionList> mListTemplate;
    engine::Ref<titlehome::PopCollectionDetail> PopCollectionDetail;
    engine::Ref<titlehome::PopCollectionBuy> PopCollectionBuy;
    engine::Ref<action::Factor> UIFactor;
};

}  // namespace quillmere::titlehome
