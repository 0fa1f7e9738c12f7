#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/composite_disposables.h"
#include "engine/base/reactive.h"
#include "engine/scene/component.h"

namespace quillmere::core {
class ObjectPool;
}
namespace quillmere::engine {
class Button;
class Image;
class Sprite;
class Text;
class Toggle;
}  // namespace quillmere::engine
namespace quillmere::records {
struct DressRoomData;
}
namespace quillmere::ui {
class TabContainer;
class UISpriteReplacer;
}  // namespace quillmere::ui

namespace quillmere::titlehome {

/// The button of one closet tab. Its replacer gives the images "closet_tab_off" and
/// "closet_tab_on" the pictures of its category.
class ClosetTabItem final : public engine::Component {
public:
    static void Describe(engine::Schema<ClosetTabItem>& s);

    engine::Ref<engine::Toggle> toggle() const { return mToggle; }
    engine::Ref<ui::UISpriteReplacer> replacer() const { return mReplacer; }

private:
    engine::Ref<engine::Toggle> mToggle;
    engine::Ref<ui::UISpriteReplacer> mReplacer;
};

/// One costume of the closet: its picture, whether it is owned and worn, its marks, where to get
/// it, and what wearing it does to the factors.
class ClosetContainerItem final : public engine::Component {
public:
    using Entry = std::shared_ptr<records::DressRoomData>;

    static void Describe(engine::Schema<ClosetContainerItem>& s);

    const Entry& dressRoomData() const { return mSrcDressRoomData; }
    void SetDressRoomData(Entry entry);
    const std::vector<std::shared_ptr<engine::Sprite>>& factorIcon() const { return mFactorIcon; }
    const std::vector<std::string>& factorValue() const { return mFactorValue; }
    bool isSelected() const;
    void SetSelected(bool selected);
    bool isHot() const;
    bool isNew() const;
    bool isUnlocked() const;
    bool isEquipped() const;
    bool isConditional() const;
    bool isInfoVisible() const;
    bool doSale() const;

    void update(bool includeInactive = false);
    void restoreSubscription();

    /// What a press does; the browser sets it.
    std::function<void(ClosetContainerItem&)> onPressed;
    void OnClick();

    /// The text of a factor row: "+10", "-3", "×1.5".
    static std::string FactorText(bool additive, double value, int maximum);

private:
    void OnEnable() override;
    void OnDisable() override;

    void updateThumbnail();
    void updateTag();
    void updateFarmingInfo();
    void updateSellWindow();
    /// Swaps the line's background for its other picture, padded by that picture's borders.
    void restyleFarmingInfo(std::string_view from, std::string_view to, bool centred);
    void updateEffectGroup();
    void createFactor(std::shared_ptr<engine::Sprite> icon, const std::string& text, float alpha);

    engine::Ref<engine::Object> mHot;
    engine::Ref<engine::Object> mNew;
    engine::Ref<engine::Toggle> mToggleUnlock;
    engine::Ref<engine::Toggle> mToggleEquip;
    engine::Ref<engine::Toggle> mToggleConditional;
    engine::Ref<engine::Toggle> mToggleSelected;
    engine::Ref<engine::Toggle> mToggleFarmingInfo;
    engine::Ref<engine::Toggle> mToggleSale;
    engine::Ref<engine::Image> mThumbnail;
    engine::Ref<engine::Image> mFarmingInfoBackground;
    engine::Ref<engine::Text> mFarmingInfoText;
    engine::Ref<core::ObjectPool> mFactorPool;
    engine::Ref<engine::Button> mButton;

    Entry mSrcDressRoomData;
    engine::Subscription mTimeDisposable;
    engine::CompositeDisposables mGetItemDisposable;
    std::vector<std::shared_ptr<engine::Sprite>> mFactorIcon;
    std::vector<std::string> mFactorValue;
};

/// The closet of the current character: a tab for each category of its costumes, in ascending
/// category order, and a page of costumes on each.
class ClosetContainer final : public engine::Component {
public:
    static void Describe(engine::Schema<ClosetContainer>& s);

    /// Lists that character's costumes, and scrolls every page to the top.
    void Init(int characterId);
    int characterId() const { return mCharacterId.Get(); }
    /// Refills the pages, keeping the tabs.
    void ResetCurrentContainers();
    void Clear();
    int count() const;
    engine::Ref<engine::Object> GetContainer(std::int64_t categoryId) const;
    engine::Ref<ClosetTabItem> GetTab(std::int64_t categoryId) const;
    void ActivateTabContainer(std::int64_t categoryId);
    void RemoveTabContainer(std::int64_t categoryId);

    engine::Ref<ClosetContainerItem> selectedItem() const { return mSelectedContainerItem; }
    void SetSelectedItem(engine::Ref<ClosetContainerItem> item);

    /// What a press on a costume does.
    std::function<void(ClosetContainerItem&)> onPutDress;

private:
    void OnEnable() override;
    void OnDisable() override;
    void SubscribeCharacterId();

    void resetTabContainer(int characterId);
    void clearTabContainer();
    void resetContainers(int characterId);
    /// -1 when the category has a tab already.
    std::int64_t addTab(std::int64_t categoryId);
    engine::Ref<core::ObjectPool> PoolOf(std::int64_t categoryId) const;
    void DespawnPages();

    engine::Ref<ui::TabContainer> mTabContainer;

    std::map<std::int64_t, int> mCategoryToTabIndexMap;
    engine::Property<int> mCharacterId{-1};
    engine::Ref<ClosetContainerItem> mSelectedContainerItem;
    engine::Subscription mCharacterIdDisposable;
};

/// Beside the closet: the costume last tried on, with its prices, tip and effects, and the
/// button that puts it on.
class ClosetMenuPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<ClosetMenuPanel>& s);

    bool isEnabled() const;
    void SetIsEnabled(bool on);
    bool isPurchasable() const;
    void SetIsPurchasable(bool on);
    bool doSale() const;
    void SetDoSale(bool on);
    bool hasTip() const;
    void SetHasTip(bool on);
    /// Written "#,##0"; read back as a plain number, or -1.
    int rawPrice() const;
    void SetRawPrice(int price);
    int finalPrice() const;
    void SetFinalPrice(int price);
    std::string costumeName() const;
    void SetCostumeName(const std::string& name);
    std::string putText() const;
    void SetPutText(const std::string& text);
    std::string tipText() const;
    void SetTipText(const std::string& text);
    engine::Ref<engine::Button> btnPutDressControl() const { return mBtnPutDressControl; }
    /// Shows which control the entry offers: the put-dress button, or the mark of one worn.
    void ShowControls(bool putButton, bool worn);

    void OnFactorSetting(const std::vector<std::shared_ptr<engine::Sprite>>& icons,
                         const std::vector<std::string>& values);

    bool isFactor = true;

private:
    engine::Ref<engine::Toggle> mToggleHasTip;
    engine::Ref<engine::Toggle> mTogglePurchasable;
    engine::Ref<engine::Toggle> mToggleEnable;
    engine::Ref<engine::Toggle> mToggleSale;
    engine::Ref<engine::Text> mTextCostumeName;
    engine::Ref<engine::Text> mTextRawPrice;
    engine::Ref<engine::Text> mTextFinalPrice;
    engine::Ref<engine::Text> mTextPutAction;
    engine::Ref<engine::Text> mTextTip;
    engine::Ref<engine::Button> mBtnPutDressControl;
    engine::Ref<engine::Object> mWorn;
    std::vector<engine::Ref<engine::Object>> mFactor;
    std::vector<engine::Ref<engine::Image>> mFactorIcon;
    std::vector<engine::Ref<engine::Text>> mFactorValue;
};

}  // namespace quillmere::titlehome
