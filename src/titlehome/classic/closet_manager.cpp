/*
 * Runs the closet of one character: category buttons, a grid of costume tiles, and a panel to buy,
 * put on or take off the chosen costume. ClosetCategorySetting starts it and fills the grid
 * through ClosetListSetting; a pressed tile comes back to ChoiceDress, which previews the costume
 * on the figure and fills the panel. mPreCloset and mDressTid hold the choice that the panel's
 * buttons act on. Purchases and equip requests end in EquipSuccess, which updates the marks and
 * closes the panel. Tiles and buttons are hidden and reused, so each filling must reset what the
 * last one left.
 */
#include "titlehome/classic/closet_manager.h"

#include <algorithm>
#include <set>

#include "core/audio/audio_manager.h"
#include "core/debug.h"
#include "engine/anim/animation.h"
#include "engine/base/enum_names.h"
#include "engine/base/format.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_view.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/field.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "net/network_story.h"
#include "popups/base_popup_manager.h"
#include "popups/dress/popup_purchase_dress.h"
#include "records/content/character_data.h"
#include "records/content/dress_data.h"
#include "records/content/title_data.h"
#include "records/user/user_data.h"
#include "session/closet_state.h"
#include "session/delivery/asset_manager.h"
#include "session/store.h"
#include "story/action/characters/data_character.h"
#include "story/action/choice/factor.h"
#include "story/classic/stage/character.h"
#include "story/classic/stage/character_graphic.h"
#include "story/tables/characters/character_table_manager.h"
#include "titlehome/classic/dress_room_manager.h"
#include "titlehome/classic/dress_room_popups.h"
#include "titlehome/invite/summon_manager.h"
#include "titlehome/speech/speech_control_manager.h"
#include "ui/text/factor_text.h"
#include "ui/text/text_translator.h"
#include "ui/text/toast.h"
#include "ui/widgets/sprite_switches.h"

namespace quillmere::titlehome {

using namespace engine;
using Enums::DressEquipType;
using records::DressRoomData;
using session::AssetManager;
using session::Store;
using tables::CharacterTableManager;

namespace {

constexpr int kObtainedElsewhere = 1;
constexpr int kSoldInCloset = 2;
constexpr const char* kBuiltInFolder = "title0/image_title0_ui/ui/Dressroom/";
/// The button of costumes whose category has no record, which names no pictures: a plain one
/// with a label.
constexpr const char* kUnfiledOn = "closet_tab_on_other";
constexpr const char* kUnfiledOff = "closet_tab_off_other";

// An empty name gives no sprite and never reaches the asset manager.
std::shared_ptr<Sprite> BundleSprite(const std::string& name) {
    return name.empty() ? nullptr : AssetManager::Instance().getObject<Sprite>(name);
}

// Either marker may stand anywhere in the key. OnPutDress stops at such keys for a classic
// character.
bool IsCustomisation(const std::string& skin) {
    return skin.find("Hair_") != std::string::npos || skin.find("Body_") != std::string::npos;
}

void SetShown(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

/// Hours and minutes while less than a day is left, else the date, as the entry asks.
std::optional<std::string> SellEndText(const DressRoomData& entry, DateTime now) {
    const DateTime end = entry.sell_end_date;
    // This is the time of day at which the sale ends, not the time left: an end at 18:30 gives 18
    // and 30.
    const auto clock = [&] {
        return Format(ui::TextTranslator::Translate("{UI_TimeShowType_2}"), end.Hour(),
                      end.Minute());
    };
    if (entry.time_show_type == 2) return clock();
    // An end five hours away is about 0.2 days off and shows the clock; one three days away shows
    // the date, with the year cut to two digits, so 2031 gives 31.
    if (entry.time_show_type == 1) {
        return (end - now).TotalDays() < 1
                   ? clock()
                   : Format(ui::TextTranslator::Translate("{UI_TimeShowType_1}"), end.Year() % 100,
                            end.Month(), end.Day());
    }
    return std::nullopt;
}

}  // namespace

QM_COMPONENT(PreCloset);
QM_COMPONENT(ClosetManager);

// ---- One costume

void PreCloset::Describe(Schema<PreCloset>& s) {
    QM_FIELD(Image_Thumnail);
    QM_FIELD(mFactor);
    QM_FIELD(Image_Factor);
    QM_FIELD(Text_Factor);
    QM_FIELD(mTag);
    QM_FIELD(mTime);
    QM_FIELD(Text_Time);
    QM_FIELD(mFarminginfo);
    QM_FIELD(Text_farminginfo);
    QM_FIELD(mCheck);
    QM_FIELD(mChoice);
    QM_FIELD(mLock);
    QM_METHOD(OnClick);
}

void PreCloset::OnClick() {
    if (onPressed) onPressed(*this);
}

void PreCloset::Choice(bool chosen) {
    SetShown(mChoice, chosen);
}

// DressUIRefresh calls this again on a tile already filled, so every mark, slot and list is
// cleared before it is set. The choice mark is cleared too; a caller that wants it must call
// Choice(true) afterwards.
void PreCloset::Setting(Entry entry) {
    mDressData = std::move(entry);
    if (!mDressData) return;
    const DressRoomData& data = *mDressData;
    const bool owned = data.isOwn();
    mFactorIcon.clear();
    mFactorValue.clear();
    Choice(false);
    if (Image_Thumnail) Image_Thumnail->ShowPicture(BundleSprite(data.thumbnail_resource));

    for (const auto& tag : mTag) SetShown(tag, false);
    // A tag that the grid has no mark for shows none.
    if (data.tag > 0 && data.tag <= std::ssize(mTag)) SetShown(mTag[data.tag - 1], true);
    // Tags count from 1, so tag 1 lights mTag[0]. A sale lights the third mark in addition to the
    // tag's own.
    if (data.sale > 0 && mTag.size() > 2) SetShown(mTag[2], true);

    for (const auto& slot : mFactor) SetShown(slot, false);
    std::size_t slot = 0;
    for (const auto& effect : data.stat()) {
        const auto factor = Store().GetUniqueFactor(effect->factor);
        // An effect whose factor is unknown takes no slot at all, unlike a loss, which takes one
        // and leaves it hidden.
        if (!factor) continue;
        // Only gains are listed here; the panel tells the whole effect.
        const int value = effect->rawValue();
        if (value >= 1 && slot < mFactor.size()) {
            auto icon = BundleSprite(factor->iconImage);
            const std::string text = ClosetManager::EffectText(value, factor->maxValue);
            SetShown(mFactor[slot], true);
            if (slot < Image_Factor.size()) Image_Factor[slot]->ShowPicture(icon);
            if (slot < Text_Factor.size()) Text_Factor[slot]->SetText(text);
            mFactorIcon.push_back(std::move(icon));
            mFactorValue.push_back(text);
        }
        // The slot advances for losses too, while the icon and value lists take gains only.
        // Effects of +3, -1 and +2 show in slots 0 and 2 of the tile, but the lists hold two
        // entries, which the panel shows in its slots 0 and 1.
        ++slot;
    }

    SetShown(mTime, false);
    SetShown(mFarminginfo, false);
    EquipCheck();
    // The lock needs both: a costume not owned, and a purchase condition that is not empty.
    SetShown(mLock, !owned && !data.purchase_condition.empty());
    // This must come before ShowSellWindow, which may switch the tile off again.
    GetObject().SetActive(true);
    if (owned) return;
    if (data.acquisition_type == kObtainedElsewhere) {
        const std::string text =
            data.farminginfo.empty() ? "" : Store().GetLocalizationData(data.farminginfo);
        if (!text.empty()) {
            SetShown(mFarminginfo, true);
            if (Text_farminginfo) Text_farminginfo->SetText(text);
        }
    } else if (data.acquisition_type == kSoldInCloset) {
        ShowSellWindow();
    }
}

// Called for unowned costumes only. A costume whose sale has not begun is hidden altogether, while
// one whose sale is over stays in the grid without its timer. Both bounds are inclusive: a sale
// starting or ending exactly now still counts as running. The times are compared with the server's
// time, not the device's.
void PreCloset::ShowSellWindow() {
    const DressRoomData& data = *mDressData;
    const DateTime now = Store().serverTime();
    GetObject().SetActive(data.sell_start_date <= now);
    if (data.sell_end_date < now) return SetShown(mTime, false);
    SetShown(mTime, true);
    if (const auto text = SellEndText(data, now); text && Text_Time) Text_Time->SetText(*text);
}

// Owned costumes alone carry the mark, which then tells whether they are worn. It is separate from
// Setting so that EquipSuccess can update every tile without refilling it.
void PreCloset::EquipCheck() {
    if (!mDressData || !mCheck) return;
    const bool owned = mDressData->isOwn();
    mCheck->GetObject().SetActive(owned);
    if (owned) mCheck->UpdateUI(mDressData->isEquipped());
}

// ---- The closet

void ClosetManager::Describe(Schema<ClosetManager>& s) {
    QM_FIELD(mDressRoomManager);
    QM_FIELD(mScroll);
    QM_FIELD(mContent);
    QM_FIELD(mItemTemplate);
    QM_FIELD(mCategoryContent);
    QM_FIELD(mClosetInfo);
    QM_FIELD(mClosetInfoAni);
    QM_FIELD(Text_Name);
    QM_FIELD(Text_Tip);
    QM_FIELD(mTip);
    QM_FIELD(mRawPrice);
    QM_FIELD(Text_Price);
    QM_FIELD(mFactorObj);
    QM_FIELD(mFactor);
    QM_FIELD(mFactor_icon);
    QM_FIELD(Text_Factor);
    QM_FIELD(Text_Equip);
    QM_FIELD(btnPurchase);
    QM_FIELD(mBtnDressTicket);
    QM_FIELD(btnAllinoneFree);
    QM_FIELD(btnPromotion);
    QM_FIELD(btnEquip);
    QM_FIELD(mDressEffect);
    QM_FIELD(mFactorEffect);
    QM_FIELD(mClosetInfoHidden);
    QM_FIELD(mBtnClosetInfoHidden);
    QM_METHOD(OnClick_Purchase);
    QM_METHOD(OnClick_AllinoneFree);
    QM_METHOD(OnClick_Promotion);
    QM_METHOD(OnClick_Equip);
    QM_METHOD(OnClick);
}

void ClosetManager::OnStart() {
    // Both observers ignore their arguments and redraw just the chosen tile and the panel, not the
    // whole grid.
    const auto redraw = [this](const auto&...) { DressUIRefresh(); };
    IDisposableUserData = Store().userData()->Subscribe(
        *this, {.userTitleItemObserver = redraw, .legacyCostumeSetObserver = redraw});
    if (mItemTemplate) mItemTemplate->SetActive(false);
}

std::string ClosetManager::EffectText(int value, int maximum) {
    return ui::FactorChangeText(value, maximum);
}

std::vector<std::shared_ptr<DressRoomData>> ClosetManager::EntriesOf(int characterId) const {
    std::vector<std::shared_ptr<DressRoomData>> entries;
    if (const auto* found = Store().Closet().GetCharacterDressRoomData(characterId)) {
        for (const auto& [tid, entry] : *found) entries.push_back(entry);
    }
    // The second sort is stable, so it groups by category and keeps dress_order within each group.
    // Category 2 order 1, category 1 order 5 and category 1 order 3 come out as 1/3, 1/5, 2/1.
    std::ranges::stable_sort(entries, {}, &DressRoomData::dress_order);
    std::ranges::stable_sort(entries, {}, [](const auto& entry) { return entry->categoryId(); });
    return entries;
}

// Hidden tiles are included, and children without a PreCloset are passed over.
std::vector<Ref<PreCloset>> ClosetManager::Items() const {
    std::vector<Ref<PreCloset>> items;
    if (!mContent) return items;
    for (int i = 0; i < mContent->ChildCount(); ++i) {
        if (const auto item = mContent->Child(i)->GetComponent<PreCloset>()) items.push_back(item);
    }
    return items;
}

void ClosetManager::ClosetCategorySetting(int characterId) {
    // A character without costumes gets an empty closet, not the one before.
    mCharacterId = characterId;
    // The old choice must go before the grid is filled, because ClosetListSetting marks the tile
    // whose tid equals mDressTid.
    PreClosetNull();
    mCategoryId = 0;
    ClosetInfoAnimation(false);
    const auto entries = EntriesOf(characterId);
    if (mCategoryContent) {
        for (int i = 0; i < mCategoryContent->ChildCount(); ++i) {
            const Ref<Object> button = mCategoryContent->Child(i);
            // The buttons are reused from character to character. Without this, a press would also
            // run the listeners added for the earlier one, with its category.
            if (const auto press = button->GetComponent<Button>())
                press->onClick.RemoveAllListeners();
            button->SetActive(false);
        }
    }
    ClosetListReset();

    // Collects each category once, in the sorted order of the entries, so button k stands for the
    // k-th category.
    std::vector<std::int64_t> categories;
    for (const auto& entry : entries) {
        const std::int64_t category = entry->categoryId();
        if (std::ranges::find(categories, category) == categories.end())
            categories.push_back(category);
    }
    const int buttons = mCategoryContent ? mCategoryContent->ChildCount() : 0;
    // The buttons are the children already there and none are added: with five categories and four
    // children, the fifth category gets no button.
    for (int k = 0; k < std::ssize(categories) && k < buttons; ++k) {
        const Ref<Object> button = mCategoryContent->Child(k);
        const std::int64_t category = categories[k];
        button->SetActive(true);
        ShowCategoryButton(*button, category, k == 0);
        if (const auto press = button->GetComponent<Button>()) {
            press->onClick.Add(*this,
                               [this, category, button] { OnClick_Category(category, button); });
        }
        // The first category opens at once, so its button is the one drawn as on.
        if (k == 0) ClosetListSetting(category);
    }
}

// Loads the pictures as well as the state, whereas ShowCategoryState changes only the state. The
// label is shown just for a category without a record, whose plain pictures do not tell what it
// is.
void ClosetManager::ShowCategoryButton(Object& button, std::int64_t category, bool on) {
    const auto switcher = button.GetComponent<ui::SpriteOnOffChange>();
    if (!switcher) return;
    const auto data = Store().Closet().GetDressCategoryData(category);
    auto& builtIn = Assets::Current().BuiltIn();
    const std::string folder = kBuiltInFolder;
    switcher->mOnImage = builtIn.Load<Sprite>(folder + (data ? data->button_on : kUnfiledOn));
    switcher->mOffImage = builtIn.Load<Sprite>(folder + (data ? data->button_off : kUnfiledOff));
    if (const auto label = button.Find("Label")) label->SetActive(!data);
    ShowCategoryState(button, on);
}

void ClosetManager::ShowCategoryState(Object& button, bool on) {
    if (const auto switcher = button.GetComponent<ui::SpriteOnOffChange>()) switcher->UpdateUI(on);
    const auto label = button.Find("Label");
    if (const auto text = label ? label->GetComponent<Text>() : nullptr) {
        text->SetColor(PaletteColor(on ? "ink" : "paper"));
    }
}

void ClosetManager::ClosetListSetting(std::int64_t categoryId) {
    mCategoryId = categoryId;
    std::vector<std::shared_ptr<DressRoomData>> entries;
    for (const auto& entry : EntriesOf(mCharacterId)) {
        if (entry->categoryId() == categoryId) entries.push_back(entry);
    }
    std::ranges::stable_sort(entries, {}, &DressRoomData::dress_order);
    if (!mContent || !mItemTemplate) return;
    // The index i serves both the entries and the children of mContent. If the second of three
    // entries is not shown, tiles 0 and 2 are filled and tile 1 stays as ClosetListReset left it,
    // hidden. That is why callers reset the list before filling it.
    for (int i = 0; i < std::ssize(entries); ++i) {
        if (!entries[i]->isShown()) continue;
        while (mContent->ChildCount() <= i) mItemTemplate->Clone(mContent);
        const auto item = mContent->Child(i)->GetComponent<PreCloset>();
        item->GetObject().SetActive(true);
        item->Setting(entries[i]);
        // Setting has just cleared the mark, so the chosen costume gets it back here.
        if (entries[i]->tid == mDressTid) item->Choice(true);
        // The callback is assigned, not added, so a reused tile calls ChoiceDress once for each
        // press.
        item->onPressed = [this](PreCloset& pressed) { ChoiceDress(pressed, true); };
    }
    if (mScroll) mScroll->SetVerticalNormalizedPosition(1);
}

// Leaves the panel and mDressTid as they are; only the grid and the look of the buttons change.
// Pressing the open category does nothing.
void ClosetManager::OnClick_Category(std::int64_t categoryId, Ref<Object> button) {
    if (categoryId == mCategoryId) return;
    if (mCategoryContent) {
        for (int i = 0; i < mCategoryContent->ChildCount(); ++i) {
            ShowCategoryState(*mCategoryContent->Child(i), false);
        }
    }
    ClosetListReset();
    if (button) ShowCategoryButton(*button, categoryId, true);
    ClosetListSetting(categoryId);
}

// Works as a toggle. A new costume becomes the choice and opens the panel; the costume already
// chosen is dropped and the panel closes. With tryOn false the figure is left alone, which is how
// EquipSuccess uses it.
void ClosetManager::ChoiceDress(PreCloset& item, bool tryOn) {
    ClosetChoiceReset();
    const auto entry = item.GetDressData();
    if (!entry) return;
    if (entry->tid == mDressTid) {
        // OnPutDress reads the costume from mPreCloset, so the preview has to come off before
        // PreClosetNull forgets the tile.
        if (tryOn) OnPutDress(false);
        ClosetInfoAnimation(false);
        return PreClosetNull();
    }
    // Set before the two calls below, because DressChoice and OnPutDress both read the chosen tile
    // from this member.
    mPreCloset = &item;
    item.Choice(true);
    DressChoice(*entry);
    if (tryOn) OnPutDress(true);
}

void ClosetManager::DressChoice(const DressRoomData& entry) {
    mDressTid = entry.tid;
    const bool owned = entry.isOwn();
    const bool equipped =
        mPreCloset && mPreCloset->GetDressData() && mPreCloset->GetDressData()->isEquipped();
    ClosetInfoAnimation(true);
    if (Text_Name) Text_Name->SetText(entry.productName());
    if (Text_Tip) Text_Tip->SetText(entry.tip);
    // All five action buttons are hidden first, so the branches below only need to show the ones
    // that apply.
    BtnReset();

    if (!owned) {
        SetShown(mTip, !entry.tip.empty());
        const bool purchasable = entry.isPurchasable();
        // A promotionId of -1 means the costume is sold here directly; any other value leads to
        // the promotion's package instead of the purchase popup.
        if (entry.promotionId == -1) {
            SetShown(btnPurchase, purchasable);
            const auto& inventory = Store().inventory;
            const bool hasTickets =
                inventory.dressAll_Ticket.Get() > 0 || inventory.dressTitle_Ticket.Get() > 0;
            // Either kind of ticket is enough, but a set never offers the ticket button.
            if (purchasable) SetShown(mBtnDressTicket, !entry.isSetDresses() && hasTickets);
            const auto title = Store().currentTitleData();
            // In an all-in-one title the free button takes the place of both the purchase and the
            // ticket button. This must follow the lines that may have shown them.
            if (title && title->allinone_title && purchasable) {
                SetShown(btnPurchase, false);
                SetShown(mBtnDressTicket, false);
                SetShown(btnAllinoneFree, true);
            }
        } else {
            SetShown(btnPromotion, purchasable);
        }
        // Comes after the choice of buttons, so a costume whose final price is 0 offers no ticket
        // button even when the player holds tickets.
        if (entry.finalPrice() <= 0) SetShown(mBtnDressTicket, false);
        SetShown(mRawPrice, entry.sale > 0);
        if (Text_Price.size() > 0) Text_Price[0]->SetText(std::to_string(entry.rawPrice()));
        if (Text_Price.size() > 1) Text_Price[1]->SetText(std::to_string(entry.finalPrice()));

        for (const auto& slot : mFactor) SetShown(slot, false);
        // The panel repeats the icons and texts that Setting stored in the tile, so the tile must
        // be filled before this runs. Without a chosen tile the lists are empty and the whole
        // factor block is hidden.
        const auto& icons =
            mPreCloset ? mPreCloset->GetFactorIcon() : decltype(mPreCloset->GetFactorIcon()){};
        const auto& values =
            mPreCloset ? mPreCloset->GetFactorValue() : decltype(mPreCloset->GetFactorValue()){};
        SetShown(mFactorObj, !icons.empty());
        for (std::size_t j = 0; j < icons.size() && j < mFactor.size(); ++j) {
            SetShown(mFactor[j], true);
            if (j < mFactor_icon.size()) mFactor_icon[j]->ShowPicture(icons[j]);
            if (j < Text_Factor.size() && j < values.size()) Text_Factor[j]->SetText(values[j]);
        }
    } else {
        SetShown(mTip, false);
        SetShown(mFactorObj, false);
        // The label names what a press will do, not the present state: a worn costume reads as the
        // one to take off.
        if (Text_Equip) {
            Text_Equip->SetText(ui::TextTranslator::Translate(equipped ? "{Text_dress_equip_off}"
                                                                       : "{Text_dress_equip_on}"));
        }
        bool canTakeOff = true;
        if (!Store().currentTitleIsClassic() && equipped) {
            // A character's own first look cannot be taken off.
            if (const auto base =
                    action::Data_Character::Instance().GetCharacterBaseSkinTid(mCharacterId)) {
                // If the base look is made of ids 101 and 102 and the worn costume is 101, the
                // search finds it and the button stays hidden. A costume not worn, or a character
                // without a base list, keeps the button.
                canTakeOff = std::ranges::find(*base, entry.id) == base->end();
            }
        }
        SetShown(btnEquip, canTakeOff);
    }
    // The rows just shown or hidden take their places at once, before the panel is drawn.
    if (mClosetInfo) Layout::RebuildNow(*mClosetInfo);
}

void ClosetManager::DressUIRefresh() {
    if (mPreCloset && mPreCloset->GetDressData()) {
        // Setting reads ownership and equipment afresh but clears the choice mark, so the mark is
        // put back before the panel is filled again.
        mPreCloset->Setting(mPreCloset->GetDressData());
        mPreCloset->Choice(true);
        DressChoice(*mPreCloset->GetDressData());
    }
}

// Changes only the figure on the stage and sends nothing to the server. Turning it on shows the
// chosen costume; turning it off undoes the preview.
void ClosetManager::OnPutDress(bool on) {
    const auto entry = mPreCloset ? mPreCloset->GetDressData() : nullptr;
    if (!entry || !mDressRoomManager) return;
    const auto items = entry->items();
    if (items.empty()) return;
    if (!Store().currentTitleIsClassic()) {
        std::map<int, std::vector<std::shared_ptr<records::DressItemData>>> groups;
        // One costume may dress several characters. Items for characters 3, 3 and 5 make two
        // groups, and each figure receives only its own items; a character without a matching
        // figure is skipped.
        for (const auto& item : items) groups[item->seq_character].push_back(item);
        for (const auto& [id, group] : groups) {
            auto* figure =
                dynamic_cast<classic::CharacterGraphic*>(mDressRoomManager->GetCharacter(id).Get());
            if (!figure) continue;
            if (!on) {
                figure->ResetDress(id, items.front()->slot_index, entry->isSetDresses());
            } else if (entry->isSetDresses()) {
                figure->SetDresses(true, {}, group);
            } else {
                figure->PutDresses(true, {}, group);
            }
        }
        return;
    }
    auto* figure =
        dynamic_cast<classic::Character*>(mDressRoomManager->GetCharacter(mCharacterId).Get());
    if (!figure) return;
    // A classic costume is looked up by the skin of its first item alone, which is translated into
    // the costume text that the figure takes.
    const std::string& key = items.front()->skin;
    if (IsCustomisation(key)) return Debug::Log("ClosetManager : 커스터마이즈 정보로 동작");
    const auto& tables = CharacterTableManager::Instance();
    const std::string parts = tables.ItemKeyToCostumeInfo(key).value_or("");
    if (parts.empty()) {
        const auto row = tables.GetCharacterInfo(mCharacterId);
        return Debug::LogErrorFormat(
            "ClosetManager : 옷 정보가 없습니다. - character({0}) key({1})", row ? row->nick : "",
            key);
    }
    // Undoing does not undress the figure: it goes back to the costume that the character tables
    // hold as current.
    figure->SetCharacter(mCharacterId, on ? parts : tables.GetCurrentCostumeInfo(mCharacterId),
                         Vec2(0), 1);
}

// The popup is filled and given its callback before it is shown. The outcome comes back through
// PurchaseSuccess.
void ClosetManager::OnClick_Purchase(bool ticket) {
    const auto entry = mPreCloset ? mPreCloset->GetDressData() : nullptr;
    if (!entry || !mDressRoomManager) return;
    const auto popup = mDressRoomManager->GetPopupManager()->purchaseDress();
    popup->Init(entry, ticket);
    popup->SetOnPutDress([this](bool on, const Effects& effects) { PurchaseSuccess(on, effects); });
    popup->GetObject().SetActive(true);
}

// Uses the same popup to carry out the purchase, but starts it directly and does not activate the
// popup here.
void ClosetManager::OnClick_AllinoneFree() {
    const auto entry = mPreCloset ? mPreCloset->GetDressData() : nullptr;
    if (!entry || !mDressRoomManager) return;
    const auto popup = mDressRoomManager->GetPopupManager()->purchaseDress();
    popup->Init(entry, false);
    popup->PurchaseWithCurrentRoomData(true);
    popup->SetOnPutDress([this](bool on, const Effects& effects) { PurchaseSuccess(on, effects); });
}

void ClosetManager::OnClick_Promotion() {
    if (const auto entry = mPreCloset ? mPreCloset->GetDressData() : nullptr) {
        popups::BasePopupManager::Instance().OpenPackageOne(entry->promotionId, false);
    }
}

void ClosetManager::PurchaseSuccess(bool success, const Effects& effects) {
    if (!success) return;
    if (!Store().currentTitleIsClassic()) {
        // The two tasks run side by side: the equip request does not wait for the factor animation
        // to finish.
        if (!effects.empty()) StartTask(FactorAnimation(effects));
        StartTask(EquipDress());
        return;
    }
    EquipSuccess(true);
    EquipEffect();
}

// The effects are taken by value because the task goes on after PurchaseSuccess, and the reference
// it was given, are gone.
Task<> ClosetManager::FactorAnimation(Effects effects) {
    std::vector<std::pair<std::int64_t, int>> sums;
    for (const auto& effect : effects) {
        auto found = std::ranges::find(sums, effect->factor, &std::pair<std::int64_t, int>::first);
        if (found == sums.end()) found = sums.insert(sums.end(), {effect->factor, 0});
        // Each effect is applied to the running result of its factor, starting from 0. Effects on
        // factors 7, 9 and 7 leave two entries, 7 and then 9, with the second effect on 7
        // evaluated on top of the first.
        found->second = effect->Evaluate(found->second);
    }
    for (const auto& [factor, sum] : sums) {
        if (!mFactorEffect) break;
        mFactorEffect->SetActive(true);
        if (const auto indicator = mFactorEffect->GetComponent<action::Factor>()) {
            indicator->SetFactorImage(factor);
            const auto definition = Store().GetUniqueFactor(factor);
            // Started without being awaited; the wait below sets the pace. The one effect object
            // serves every factor in turn, 1.8 seconds each, so two factors take 3.6 seconds.
            StartTask(indicator->FactorChangeAnimation(
                EffectText(sum, definition ? definition->maxValue : 0)));
        }
        co_await Seconds(1.8);
        mFactorEffect->SetActive(false);
    }
}

void ClosetManager::OnClick_Equip() {
    StartTask(Store().currentTitleIsClassic() ? EquiDressOld() : EquipDress());
}

Task<> ClosetManager::EquipDress() {
    const auto entry = mPreCloset ? mPreCloset->GetDressData() : nullptr;
    if (!entry) co_return;
    // Read before the request and used after it, so the task still knows which way the change went
    // even if the records have been updated meanwhile.
    const bool equipped = entry->isEquipped();
    const bool isSet = entry->isSetDresses();
    const DressEquipType type =
        isSet ? (equipped ? DressEquipType::TAKE_OFF_SET : DressEquipType::TAKE_ON_SET)
              : (equipped ? DressEquipType::TAKE_OFF : DressEquipType::TAKE_ON);
    // Exactly one of the two ids is real: a single costume 12 is sent as 12 and -1, a set 40 as -1
    // and 40.
    const auto answer = co_await net::NetworkManager::Instance().UserEquipDress(
        Store().seqTitle, type, isSet ? -1 : entry->id, isSet ? entry->id : -1, mCharacterId);
    // Checked before the failure branch, so an abandoned request ends quietly, without a toast.
    if (answer.IsAbandoned()) co_return;
    if (!answer) co_return EquipFailed(equipped, answer);
    // The speech, the invitations and the effect answer putting on only, not taking off.
    if (!equipped) {
        if (const auto speech = mDressRoomManager ? mDressRoomManager->GetSpeechManager() : nullptr)
            speech->SpeechCloset();
        if (const auto invitations =
                mDressRoomManager ? mDressRoomManager->GetSummonManager() : nullptr)
            invitations->CharSummonDressChange();
        EquipEffect();
    }
    // The figure keeps what it is trying on: what was put on is among it, and what was taken off
    // is taken off the figure by the reset of its preview.
    EquipSuccess(equipped);
}

// The classic way to equip, which also needs the character's figure to be present. Taking off is
// sent as an edit purchase of the first look, putting on as an edit of the character's row with
// the first item's skin.
Task<> ClosetManager::EquiDressOld() {
    const auto entry = mPreCloset ? mPreCloset->GetDressData() : nullptr;
    auto* figure =
        mDressRoomManager ? mDressRoomManager->GetCharacter(mCharacterId).Get() : nullptr;
    if (!entry || !figure) co_return;
    const auto items = entry->items();
    if (items.empty()) co_return;
    if (entry->isEquipped()) {
        // For character 12 the item is named "Dress_12_0", and the key is that of the row's item
        // 0; without a row "-2" is sent.
        const auto row = CharacterTableManager::Instance().GetCharacterInfo(mCharacterId);
        // The server puts the character back into its first look, and so does the client's row.
        const auto answer = co_await net::NetworkStory::Instance().PurchaseItem(
            Enums::ItemType::DRESS, Enums::ActionType::EDIT, false,
            Format("Dress_{0}_0", mCharacterId), {}, row ? row->GetItemKey(0) : "-2");
        if (answer.IsAbandoned()) co_return;
        if (!answer) {
            Debug::LogErrorFormat("ClosetManager : 오류 - {0}", EnumName(answer.status));
            co_return EquipFailed(true, answer);
        }
        co_return EquipSuccess(true);
    }
    const auto answer = co_await net::NetworkStory::Instance().CharacterServerTable(
        Enums::ActionType::EDIT,
        {.seqCharacter = std::to_string(mCharacterId), .currentDress = items.front()->skin});
    if (answer.IsAbandoned()) co_return;
    if (!answer) co_return EquipFailed(false, answer);
    // True is passed after putting on as well, so the preview is dropped and the figure is drawn
    // from the costume that the tables hold as current.
    EquipSuccess(true);
    EquipEffect();
}

// Changes neither the choice nor the preview, so the panel stays open and the player can press
// again. Without a chosen tile the toast carries an empty name.
void ClosetManager::EquipFailed(bool takingOff, const net::Outcome& outcome) {
    Debug::LogFormat("ClosetManager : equip failed ({0})", EnumName(outcome.status));
    const auto entry = mPreCloset ? mPreCloset->GetDressData() : nullptr;
    ui::Toast(Format(ui::TextTranslator::Translate(takingOff ? "{Text_dress_equip_off_faile}"
                                                             : "{Text_dress_equip_on_faile}"),
                     entry ? entry->productName() : ""));
}

void ClosetManager::EquipSuccess(bool wasEquipped) {
    for (const auto& item : Items()) item->EquipCheck();
    // Has to precede ChoiceDress, which may forget the tile that OnPutDress works from.
    if (wasEquipped) OnPutDress(false);
    // The tile still holds the chosen tid, so ChoiceDress takes its second-press path: it closes
    // the panel and clears the choice. The false keeps it from touching the figure again.
    if (mPreCloset) ChoiceDress(*mPreCloset, false);
}

void ClosetManager::EquipEffect() {
    if (mDressEffect) {
        // Switching off and on again restarts the effect when it is still active from an earlier
        // change.
        mDressEffect->SetActive(false);
        mDressEffect->SetActive(true);
    }
    core::AudioManager::LocalAudioPlay(Enums::LocalSoundType::weartheclothes);
}

void ClosetManager::OnClick(Ref<Object> pressed) {
    // The handler acts on the object's name, so renaming that button in the scene would silently
    // disable it.
    if (!pressed || pressed->Name() != "Btn_ClosetInfo_Hidden") return;
    isClosetInfoHidden = !isClosetInfoHidden;
    // The listed parts are shown while the flag is true and hidden while it is false.
    for (const auto& part : mClosetInfoHidden) SetShown(part, isClosetInfoHidden);
    if (mBtnClosetInfoHidden) mBtnClosetInfoHidden->UpdateUI(isClosetInfoHidden);
}

void ClosetManager::ClosetInfoAnimation(bool shown) {
    // Choosing another costume with the panel already open stops here, so the slide is not played
    // again.
    if (isClosetInfo == shown) return;
    isClosetInfo = shown;
    if (shown) SetShown(mClosetInfo, true);
    if (!mClosetInfoAni) return SetShown(mClosetInfo, shown);
    const bool playing = mClosetInfoAni->IsPlaying("ClosetInfoMoveAni");
    const float time = mClosetInfoAni->GetTime();
    // Closing plays the same clip backwards. The panel object is then left active; only without an
    // animation is it switched off directly.
    mClosetInfoAni->SetSpeed("ClosetInfoMoveAni", shown ? 1 : -1);
    mClosetInfoAni->Play("ClosetInfoMoveAni");
    // A slide under way turns back from where it is.
    if (playing) mClosetInfoAni->SetTime(time);
}

void ClosetManager::ClosetChoiceReset() {
    if (mPreCloset) {
        mPreCloset->Choice(false);
        mPreCloset->EquipCheck();
    }
}

// The tile and the tid are cleared together, since ChoiceDress and the grid compare the tid while
// the actions read the tile.
void ClosetManager::PreClosetNull() {
    mPreCloset = nullptr;
    mDressTid = 0;
}

// Tiles are hidden, not destroyed, so that ClosetListSetting can fill them again and clone only
// what is lacking.
void ClosetManager::ClosetListReset() {
    for (const auto& item : Items()) item->GetObject().SetActive(false);
}

void ClosetManager::BtnReset() {
    for (const auto& button :
         {btnPurchase, mBtnDressTicket, btnAllinoneFree, btnPromotion, btnEquip})
        SetShown(button, false);
}

}  // namespace quillmere::titlehome
