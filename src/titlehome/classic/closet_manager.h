/*
 * Declares the two components of the classic closet: a grid cell that holds one costume record,
 * and the controller that owns the current character, category and choice. A cell reports a press
 * through its onPressed callback, which the closet sets, so the cell holds no reference to the
 * controller. The dress room drives the controller from outside: it passes in each character that
 * becomes current, asks for a redraw when the all-in-one state changes, and clears the choice on
 * the way back to the waiting room. Costume and effect records are held through shared pointers.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/composite_disposables.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
// Forward declarations are enough here because these types appear only as pointer or reference
// targets. A source that calls into them has to include their full headers.
class Animation;
class Image;
class ScrollView;
class Sprite;
class Text;
}  // namespace quillmere::engine
namespace quillmere::net {
struct Outcome;
}
namespace quillmere::records {
struct DressRoomData;
struct EffectGroupData;
}  // namespace quillmere::records
namespace quillmere::ui {
class SpriteOnOffChange;
}

namespace quillmere::titlehome {

class DressRoomManager;

/// One costume of the classic closet's grid.
class PreCloset final : public engine::Component {
public:
    using Entry = std::shared_ptr<records::DressRoomData>;

    static void Describe(engine::Schema<PreCloset>& s);

    void Setting(Entry entry);
    void Choice(bool chosen);
    /// The owned mark, and whether it shows as worn.
    void EquipCheck();

    // Returns the cell's own pointer by reference; copy it to keep the record beyond the cell's
    // life.
    const Entry& GetDressData() const { return mDressData; }
    const std::vector<std::shared_ptr<engine::Sprite>>& GetFactorIcon() const {
        return mFactorIcon;
    }
    const std::vector<std::string>& GetFactorValue() const { return mFactorValue; }

    /// What a press does; the closet sets it.
    std::function<void(PreCloset&)> onPressed;
    void OnClick();

private:
    void ShowSellWindow();

    engine::Ref<engine::Image> Image_Thumnail;
    std::vector<engine::Ref<engine::Object>> mFactor;
    std::vector<engine::Ref<engine::Image>> Image_Factor;
    std::vector<engine::Ref<engine::Text>> Text_Factor;
    std::vector<engine::Ref<engine::Object>> mTag;
    engine::Ref<engine::Object> mTime;
    engine::Ref<engine::Text> Text_Time;
    engine::Ref<engine::Object> mFarminginfo;
    engine::Ref<engine::Text> Text_farminginfo;
    engine::Ref<ui::SpriteOnOffChange> mCheck;
    engine::Ref<engine::Object> mChoice;
    engine::Ref<engine::Object> mLock;

    Entry mDressData;
    std::vector<std::shared_ptr<engine::Sprite>> mFactorIcon;
    std::vector<std::string> mFactorValue;
};

/// The classic home's closet: the current character's costumes by category, the one chosen with
/// its price and effects, and what can be done with it: try, buy, wear or take off.
class ClosetManager final : public engine::Component {
public:
    using Effects = std::vector<std::shared_ptr<records::EffectGroupData>>;

    static void Describe(engine::Schema<ClosetManager>& s);

    // StateSetting in the dress room calls this for the character it has just made current, before
    // it redraws the info panel.
    void ClosetCategorySetting(int characterId);
    void ClosetListSetting(std::int64_t categoryId);
    void OnClick_Category(std::int64_t categoryId, engine::Ref<engine::Object> button);
    void ChoiceDress(PreCloset& item, bool tryOn);
    void DressChoice(const records::DressRoomData& entry);
    // The dress room calls this from an inventory subscription that does not look at which view is
    // open, so it can arrive while the waiting room shows and no costume is chosen.
    void DressUIRefresh();
    void OnPutDress(bool on);
    void OnClick_Purchase(bool ticket);
    void OnClick_AllinoneFree();
    void OnClick_Promotion();
    void OnClick_Equip();
    void OnClick(engine::Ref<engine::Object> pressed);
    // On the way back to the waiting room the dress room calls this with false, then
    // ClosetChoiceReset, then PreClosetNull, in that order.
    void ClosetInfoAnimation(bool shown);
    void ClosetChoiceReset();
    void PreClosetNull();
    void ClosetListReset();
    void BtnReset();
    void PurchaseSuccess(bool success, const Effects& effects);
    void EquipSuccess(bool wasEquipped);
    void EquipEffect();

    int characterId() const { return mCharacterId; }
    std::int64_t categoryId() const { return mCategoryId; }
    // Can be empty, as the field starts without a cell; check it before use.
    engine::Ref<PreCloset> selected() const { return mPreCloset; }
    bool infoShown() const { return isClosetInfo; }

    /// "+5" for a gain, "-3" for a loss.
    static std::string EffectText(int value, int maximum);

private:
    void OnStart() override;
    // Subscriptions collected in IDisposableUserData end as soon as the component is disabled, so
    // they cannot redraw a closet that is switched off.
    void OnDisable() override { IDisposableUserData.Dispose(); }

    engine::Task<> EquipDress();
    engine::Task<> EquiDressOld();
    void EquipFailed(bool takingOff, const net::Outcome& outcome);
    // Takes the list by value because a coroutine can outlive its caller's vector; a reference
    // could dangle after the first wait. The copy still shares the records themselves.
    engine::Task<> FactorAnimation(Effects effects);
    std::vector<std::shared_ptr<records::DressRoomData>> EntriesOf(int characterId) const;
    std::vector<engine::Ref<PreCloset>> Items() const;
    void ShowCategoryButton(engine::Object& button, std::int64_t category, bool on);
    static void ShowCategoryState(engine::Object& button, bool on);

    engine::Ref<DressRoomManager> mDressRoomManager;
    engine::Ref<engine::ScrollView> mScroll;
    engine::Ref<engine::Object> mContent;
    engine::Ref<engine::Object> mItemTemplate;
    engine::Ref<engine::Object> mCategoryContent;
    engine::Ref<engine::Object> mClosetInfo;
    engine::Ref<engine::Animation> mClosetInfoAni;
    engine::Ref<engine::Text> Text_Name;
    engine::Ref<engine::Text> Text_Tip;
    engine::Ref<engine::Object> mTip;
    engine::Ref<engine::Object> mRawPrice;
    std::vector<engine::Ref<engine::Text>> Text_Price;
    engine::Ref<engine::Object> mFactorObj;
    std::vector<engine::Ref<engine::Object>> mFactor;
    std::vector<engine::Ref<engine::Image>> mFactor_icon;
    std::vector<engine::Ref<engine::Text>> Text_Factor;
    engine::Ref<engine::Text> Text_Equip;
    engine::Ref<engine::Object> btnPurchase;
    engine::Ref<engine::Object> mBtnDressTicket;
    engine::Ref<engine::Object> btnAllinoneFree;
    engine::Ref<engine::Object> btnPromotion;
    engine::Ref<engine::Object> btnEquip;
    engine::Ref<engine::Object> mDressEffect;
    engine::Ref<engine::Object> mFactorEffect;
    std::vector<engine::Ref<engine::Object>> mClosetInfoHidden;
    engine::Ref<ui::SpriteOnOffChange> mBtnClosetInfoHidden;

    int mCharacterId = 0;
    // Category and dress ids are 64 bits wide while character ids are int. Keep that width when
    // passing them on, or large ids are cut short.
    std::int64_t mCategoryId = 0;
    std::int64_t mDressTid = 0;
    // infoShown() reports this flag only; isClosetInfoHidden is a separate state with its own
    // button.
    bool isClosetInfo = false;
    bool isClosetInfoHidden = true;
    engine::Ref<PreCloset> mPreCloset;
    engine::CompositeDisposables IDisposableUserData;
};

}  // namespace quillmere::titlehome
