#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/scene/popup_manager.h"
#include "core/scene/ui_layer.h"
#include "engine/base/composite_disposables.h"

namespace quillmere::core {
class ObjectPool;
}
namespace quillmere::ui {
class TabContainer;
}
namespace quillmere::engine {
class Button;
class Sprite;
class Image;
class RawImage;
class Text;
class Texture;
class Toggle;
}  // namespace quillmere::engine
namespace quillmere::records {
struct ScenarioSubData;
struct UserScenarioSubData;
}  // namespace quillmere::records

namespace quillmere::titlehome {

using SideStory = std::shared_ptr<records::ScenarioSubData>;
using SideStories = std::vector<SideStory>;

/// A gift that comes with a side story.
class GiftPlateItem final : public engine::Component {
public:
    static void Describe(engine::Schema<GiftPlateItem>& s);
    void SetDescription(std::string_view text);

private:
    engine::Ref<engine::Text> mTextDesciption;
};

/// One side story of the list: its picture, price and gifts, and whether it can be read.
class ScenarioSubItem final : public engine::Component {
public:
    static void Describe(engine::Schema<ScenarioSubItem>& s);

    const SideStory& data() const { return mData; }
    void SetData(SideStory story);
    void Play();
    void ShowDetail();
    /// Hands the story to the rental panel of the popup that lists it.
    void Rent();

    bool isUnlocked() const;
    bool needToPurchase() const;
    bool hasDetail() const;

private:
    void OnDestroy() override { mUserStateDisposable.Dispose(); }
    void Clear();
    void Redraw();
    void ApplyUserState(const std::shared_ptr<records::UserScenarioSubData>& state);

    engine::Ref<engine::Text> mTextTitle;
    engine::Ref<engine::Text> mTextDescription;
    engine::Ref<engine::Text> mTextDescriptionShort;
    engine::Ref<engine::Text> mTextInfo;
    engine::Ref<engine::Image> mThumbnail;
    engine::Ref<engine::Image> mCover;
    engine::Ref<engine::Image> mBackground;
    engine::Ref<engine::Text> mTextRawPrice;
    engine::Ref<engine::Text> mTextFinalPrice;
    engine::Ref<engine::Text> mTextDiscountRate;
    engine::Ref<engine::Toggle> mToggleHot;
    engine::Ref<engine::Toggle> mToggleNew;
    engine::Ref<engine::Toggle> mToggleSale;
    engine::Ref<engine::Toggle> mToggleNeedToPurchase;
    engine::Ref<engine::Toggle> mToggleUnlocked;
    engine::Ref<engine::Toggle> mToggleDetail;
    engine::Ref<engine::Toggle> mToggleDescriptionShort;
    engine::Ref<core::ObjectPool> mGiftPool;
    engine::Ref<engine::Object> mGiftRoot;

    SideStory mData;
    engine::CompositeDisposables mUserStateDisposable;
};

/// One list of side stories, one entry each, in the given order.
class ScenarioSubContainer final : public engine::Component {
public:
    static void Describe(engine::Schema<ScenarioSubContainer>& s);
    const SideStories& dataCollection() const { return mStories; }
    void SetDataCollection(SideStories stories);

private:
    engine::Ref<core::ObjectPool> mItemPool;
    engine::Ref<engine::Object> mItemRoot;
    SideStories mStories;
};

/// A tab of a category's filter strip: the picture of its group, and whether it is open.
class ScenarioSubFilterTab final : public engine::Component {
public:
    static void Describe(engine::Schema<ScenarioSubFilterTab>& s);

    bool isUnlocked() const;
    void SetIsUnlocked(bool on);
    /// The strip's first tab has no picture of its own, and names every group instead.
    void SetThumbnail(std::shared_ptr<engine::Sprite> sprite);
    void refresh() {}

private:
    engine::Ref<engine::Toggle> mIsUnlocked;
    engine::Ref<engine::Image> mThumbnail;
    engine::Ref<engine::Object> mAll;
};

/// The side stories of one category, laid out over its lists by filter group.
class ScenarioSubCategoryContainer final : public engine::Component {
public:
    static void Describe(engine::Schema<ScenarioSubCategoryContainer>& s);
    const SideStories& data() const { return mStories; }
    void SetData(SideStories stories);
    /// The lists that take the groups, in order, without the page template.
    std::vector<engine::Ref<ScenarioSubContainer>> lists() const;
    /// Shows one list, or every list that holds stories for a negative index.
    void ShowFilter(int list);

private:
    void Clear();
    engine::Ref<ScenarioSubFilterTab> AddFilterTab();

    engine::Ref<ui::TabContainer> mTabContainer;
    SideStories mStories;
    /// The tabs whose presses this container already follows; the strip reuses them.
    std::vector<engine::Ref<engine::Object>> mFollowedTabs;
};

/// The box that rents a side story for gems.
class PopupPurchaseScenario final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopupPurchaseScenario>& s);
    const SideStory& data() const { return mData; }
    void SetData(SideStory story);
    void PurchaseWithCurrentData();
    /// A video that shows what the story holds; watching it grants nothing.
    void OnDoPreview();

private:
    engine::Task<> Purchase(SideStory story);
    /// The box that offers gems stands over this one alone.
    void StandAsideForGems();

    engine::Ref<engine::Text> mTextTitle;
    engine::Ref<engine::Text> mTextRawPrice;
    engine::Ref<engine::Text> mTextFinalPrice;
    engine::Ref<engine::Text> mTextDescription;
    engine::Ref<engine::Image> mThumbnail;
    engine::Ref<engine::Object> mRawPriceRoot;
    SideStory mData;
    bool mBuying = false;
};

/// A page about the title: who made it, and what it is or how it is played.
class ScenarioSubInfo final : public engine::Component {
public:
    static void Describe(engine::Schema<ScenarioSubInfo>& s);

    void SetWriters(std::string_view text);
    void SetDescription(std::string_view text);
    void SetThumbnail(std::shared_ptr<engine::Texture> texture);

private:
    engine::Ref<engine::Text> mTextWriters;
    engine::Ref<engine::Text> mTextDescription;
    engine::Ref<engine::RawImage> mThumbnail;
};

/// The title's side stories, by category.
class PopupSpecialStory final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopupSpecialStory>& s);

    /// Builds the lists on the first call and rebuilds them later, keeping the tab chosen then.
    void Init(int categoryOnOpen);
    void OpenPurchaseScenario(const ScenarioSubItem& item);
    void OpenPrologue();
    /// Names the top bar after the page shown: 0 the title's, 1 how to play, any other the list.
    void OpenSubInfo(int type);

    /// The look of classic titles, whose members the popup then works with.
    bool isLegacy() const;
    void SetIsLegacy(bool legacy);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FillInformations();

    std::vector<engine::Ref<ScenarioSubInfo>> mScenarioSubInformations;
    engine::Ref<engine::Button> m_TopButton;
    engine::Ref<engine::Text> mTopText;
    std::shared_ptr<engine::Texture> mTitleThumbnail;
    using CategoryTabs = std::vector<engine::Ref<engine::Toggle>>;
    using CategoryContainers = std::vector<engine::Ref<ScenarioSubCategoryContainer>>;
    /// The members of the current title's look.
    const CategoryTabs& tabContainer() const;
    const CategoryContainers& scenarioSubCategoryContainers() const;

    engine::Ref<engine::Toggle> mIsLegacy;
    CategoryTabs mCategoryTabs;
    CategoryTabs mCategoryTabsLegacy;
    CategoryContainers mScenarioSubCategoryContainers;
    CategoryContainers mScenarioSubCategoryLegacyContainers;
    /// The rent box, made beside this popup so that it can stand over it.
    core::PopupSlots mPurchase;
};

}  // namespace quillmere::titlehome
