/*
 * Shows a character's costumes as cells sorted into category tabs, and fills the panel that
 * describes one costume. The browser watches a character id: a new id clears the tabs, reads that
 * character's entries from the session's closet and spawns a pooled cell for each entry that may
 * be shown. A cell works out its marks, sale line and factor rows from its entry, and redraws when
 * ownership changes or, for a costume on sale, as the server clock moves. A press travels from the
 * cell through onPressed to the browser's onPutDress. The panel keeps its state in its own labels
 * and toggles, from which the getters read it back.
 */
#include "titlehome/closet/closet_container.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/debug.h"
#include "core/util/object_pool.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/toggle.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "records/content/character_data.h"
#include "records/content/dress_data.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/closet_state.h"
#include "session/delivery/asset_manager.h"
#include "ui/text/factor_text.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"
#include "ui/widgets/sprite_switches.h"
#include "ui/widgets/tab_container.h"

namespace quillmere::titlehome {

using namespace engine;
using records::DressRoomData;
using session::AssetManager;
using session::CacheDataManager;

namespace {

// Values of an entry's acquisition_type. Any other value gets neither treatment in
// updateFarmingInfo, so its information line stays switched off as restoreSubscription left it.
constexpr int kObtainedElsewhere = 1;
constexpr int kSoldInCloset = 2;
/// The built-in pictures of the closet, among them the two backgrounds of a cell's line.
constexpr std::string_view kDressroomArt = "title0/image_title0_ui/ui/Dressroom/";

// These helpers accept parts that the template does not have: setting one does nothing, and
// reading one gives off, hidden or an empty text.
void SetOn(const Ref<Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOn(on);
}
bool IsOn(const Ref<Toggle>& toggle) {
    return toggle && toggle->IsOn();
}
bool IsShown(const Ref<Object>& object) {
    return object && object->IsActiveSelf();
}
std::string TextOf(const Ref<Text>& text) {
    return text ? std::string(text->GetText()) : "";
}

/// A tab taken back from the pool shows its template's pictures, not those of the category that
/// it stood for before.
void ShowTemplatePictures(const Object& tab) {
    for (const auto& image : tab.GetComponentsInChildren<Image>(Inactive::Include)) {
        image->ShowPictureAtNativeSize(nullptr);
    }
}

}  // namespace

QM_COMPONENT(ClosetTabItem);
QM_COMPONENT(ClosetContainerItem);
QM_COMPONENT(ClosetContainer);
QM_COMPONENT(ClosetMenuPanel);

void ClosetTabItem::Describe(Schema<ClosetTabItem>& s) {
    QM_FIELD(mToggle);
    QM_FIELD(mReplacer);
}

// ---- One costume

void ClosetContainerItem::Describe(Schema<ClosetContainerItem>& s) {
    QM_FIELD(mHot);
    QM_FIELD(mNew);
    QM_FIELD(mToggleUnlock);
    QM_FIELD(mToggleEquip);
    QM_FIELD(mToggleConditional);
    QM_FIELD(mToggleSelected);
    QM_FIELD(mToggleFarmingInfo);
    QM_FIELD(mToggleSale);
    QM_FIELD(mThumbnail);
    QM_FIELD(mFarmingInfoBackground);
    QM_FIELD(mFarmingInfoText);
    QM_FIELD(mFactorPool);
    QM_FIELD(mButton);
    QM_METHOD(OnClick);
}

// The counterpart of OnDisable, which drops both subscriptions. Ownership may have changed while
// the cell was hidden and nothing was listening, so the cell is subscribed and drawn afresh.
void ClosetContainerItem::OnEnable() {
    restoreSubscription();
    update();
}

void ClosetContainerItem::OnDisable() {
    mTimeDisposable.Dispose();
    mGetItemDisposable.Dispose();
}

void ClosetContainerItem::OnClick() {
    // The cell does not select or equip itself; it hands itself to whoever filled it.
    if (onPressed) onPressed(*this);
}

bool ClosetContainerItem::isSelected() const {
    return mToggleSelected && mToggleSelected->IsOn();
}

void ClosetContainerItem::SetSelected(bool selected) {
    SetOn(mToggleSelected, selected);
}

bool ClosetContainerItem::isHot() const {
    return IsShown(mHot);
}
bool ClosetContainerItem::isNew() const {
    return IsShown(mNew);
}
bool ClosetContainerItem::isUnlocked() const {
    return IsOn(mToggleUnlock);
}
bool ClosetContainerItem::isEquipped() const {
    return IsOn(mToggleEquip);
}
bool ClosetContainerItem::isConditional() const {
    return IsOn(mToggleConditional);
}
bool ClosetContainerItem::isInfoVisible() const {
    return IsOn(mToggleFarmingInfo);
}
bool ClosetContainerItem::doSale() const {
    return IsOn(mToggleSale);
}

// Gives a cell, often one reused from the pool, its costume. A null entry is stored but leaves the
// old look in place, and later updates then do nothing.
void ClosetContainerItem::SetDressRoomData(Entry entry) {
    mSrcDressRoomData = std::move(entry);
    if (!mSrcDressRoomData) return;
    GetObject().SetName(mSrcDressRoomData->productName());
    SetOn(mToggleUnlock, mSrcDressRoomData->isOwn());
    // Set here because restoreSubscription, which clears most of the toggles, does not touch this
    // one.
    SetOn(mToggleEquip, mSrcDressRoomData->isEquipped());
    restoreSubscription();
    // A cell fresh from the pool may still be inactive, and without the flag update would skip it.
    update(true);
}

// Puts the marks back to their blank state and listens for the costume being obtained. It must run
// before update, which switches on again those marks that the entry calls for.
void ClosetContainerItem::restoreSubscription() {
    for (const auto& toggle :
         {mToggleSale, mToggleConditional, mToggleFarmingInfo, mToggleUnlock}) {
        SetOn(toggle, false);
    }
    if (mHot) mHot->SetActive(false);
    if (mNew) mNew->SetActive(false);
    mGetItemDisposable.Dispose();
    if (!mSrcDressRoomData) return;
    // An owned costume has nothing left to wait for, so no subscription is made.
    if (mSrcDressRoomData->isOwn()) return SetOn(mToggleUnlock, true);

    // Takes any arguments because it serves two different observers and uses none of their values:
    // it asks the entry again instead. Once the costume is owned the subscription ends itself.
    const auto owned = [this](const auto&...) {
        const bool own = mSrcDressRoomData && mSrcDressRoomData->isOwn();
        SetOn(mToggleUnlock, own);
        if (own) mGetItemDisposable.Dispose();
        if (GetObject().IsActive()) update();
    };
    const auto& user = CacheDataManager::Instance().userData();
    // Classic titles report costumes through their own observer, other titles through the title's
    // items, so only the one that fits the current title is used.
    mGetItemDisposable = CacheDataManager::Instance().currentTitleIsClassic()
                             ? user->Subscribe(*this, {.legacyCostumeSetObserver = owned})
                             : user->Subscribe(*this, {.userTitleItemObserver = owned});
}

// The one way into the update steps below, which use the entry without checking it and rely on the
// test here. Inactive cells are skipped unless the caller asks for them, since OnEnable redraws a
// cell when it appears.
void ClosetContainerItem::update(bool includeInactive) {
    if (!mSrcDressRoomData || (!includeInactive && !GetObject().IsActive())) return;
    if (mButton) mButton->SetInteractable(true);
    updateThumbnail();
    updateTag();
    updateFarmingInfo();
    updateEffectGroup();
}

void ClosetContainerItem::updateThumbnail() {
    if (mThumbnail) {
        mThumbnail->ShowPicture(
            AssetManager::Instance().getObject<Sprite>(mSrcDressRoomData->thumbnail_resource),
            NoPicture::Own, ImageType::Simple);
    }
}

void ClosetContainerItem::updateTag() {
    const int tag = mSrcDressRoomData->tag;
    // Tag 1 is hot, 2 is new and 0 clears both. Another tag leaves the marks alone, which right
    // after restoreSubscription means hidden.
    if (tag == 0 || tag == 1 || tag == 2) {
        if (mHot) mHot->SetActive(tag == 1);
        if (mNew) mNew->SetActive(tag == 2);
    }
    SetOn(mToggleSale, mSrcDressRoomData->sale > 0);
}

// Decides whether the cell appears at all and what its information line says. Sold costumes show
// the end of their sale, costumes obtained elsewhere show their localized text, and an owned
// costume shows neither.
void ClosetContainerItem::updateFarmingInfo() {
    // Dropped first because update can run many times; the clock is subscribed again below only if
    // the sale still calls for it.
    mTimeDisposable.Dispose();
    const DressRoomData& entry = *mSrcDressRoomData;
    GetObject().SetActive(entry.isShown());
    if (!entry.isShown()) return;
    const bool own = entry.isOwn();
    // Marks a costume that has a condition to meet, until it is owned.
    SetOn(mToggleConditional, !entry.purchase_condition.empty() && !own);
    const std::string text =
        entry.farminginfo.empty()
            ? ""
            : CacheDataManager::Instance().GetLocalizationData(entry.farminginfo);
    if (mFarmingInfoText) mFarmingInfoText->SetText(text);

    if (entry.acquisition_type == kSoldInCloset) {
        if (!own) {
            // Comes before the subscription, since it may hide the cell, and OnDisable drops the
            // timer. Subscribing afterwards lets a hidden cell whose sale has not begun still
            // appear when its start date comes.
            updateSellWindow();
            // Only a window that is open or still to come is watched.
            if (entry.sell_end_date >= CacheDataManager::Instance().serverTime()) {
                mTimeDisposable = CacheDataManager::Instance().timer.Subscribe(
                    *this, [this](double) { updateSellWindow(); });
            }
        }
        restyleFarmingInfo("_002", "_001", false);
    } else if (entry.acquisition_type == kObtainedElsewhere) {
        const bool shown = !own && !text.empty();
        SetOn(mToggleFarmingInfo, shown);
        if (shown) restyleFarmingInfo("_001", "_002", true);
    }
}

// Swaps the line's background for its sibling picture by changing the end of the name, then sets
// the text's alignment. With from "_002" and to "_001", a picture called "a/line_002" becomes
// "line_001" in the closet's built-in folder. A name without that ending is kept, so calling this
// again on a converted line loads the same picture.
void ClosetContainerItem::restyleFarmingInfo(std::string_view from, std::string_view to,
                                             bool centred) {
    if (mFarmingInfoBackground) {
        const std::shared_ptr<Sprite>& current = mFarmingInfoBackground->GetSprite();
        std::string name = current ? current->Name() : "";
        // Without a slash, find_last_of gives npos, and adding 1 wraps to 0, so the whole name is
        // kept.
        name = name.substr(name.find_last_of('/') + 1);
        if (name.ends_with(from)) name.replace(name.size() - from.size(), from.size(), to);
        auto sprite = Assets::Current().BuiltIn().Load<Sprite>(std::string(kDressroomArt) + name);
        if (sprite) {
            const auto layout = mFarmingInfoBackground->GetComponent<LayoutGroup>();
            if (layout) {
                Padding padding = layout->GetPadding();
                // The two pictures can have different borders, so the side padding follows the new
                // one to keep the text inside its frame.
                padding.left = static_cast<float>(RoundToInt(sprite->Border().left));
                padding.right = static_cast<float>(RoundToInt(sprite->Border().right));
                layout->SetPadding(padding);
            }
            mFarmingInfoBackground->SetSprite(std::move(sprite));
        }
    }
    if (mFarmingInfoText)
        mFarmingInfoText->SetAlignment(centred ? Alignment::MiddleCenter : Alignment::MiddleLeft);
}

// Runs once from updateFarmingInfo and then on each tick of the timer. Before the start date the
// cell is hidden; from the start to the end, both moments included, it shows the line; after the
// end the cell remains without the line and the timer stops.
void ClosetContainerItem::updateSellWindow() {
    const DressRoomData& entry = *mSrcDressRoomData;
    // The costume may have been obtained since the timer was set.
    if (entry.isOwn()) return mTimeDisposable.Dispose();
    const DateTime now = CacheDataManager::Instance().serverTime();
    GetObject().SetActive(entry.sell_start_date <= now);
    if (entry.sell_start_date > now) return;
    SetOn(mToggleFarmingInfo, true);
    if (entry.sell_end_date < now) {
        SetOn(mToggleFarmingInfo, false);
        return mTimeDisposable.Dispose();
    }
    const DateTime end = entry.sell_end_date;
    const auto clock = [&] {
        return Format(ui::TextTranslator::Translate("{UI_TimeShowType_2}"), end.Hour(),
                      end.Minute());
    };
    std::string line;
    if (entry.time_show_type == 2) {
        line = clock();
    } else if (entry.time_show_type == 1) {
        // Type 1 shows a date until less than a day is left, then the time of day. A sale with 30
        // hours to go shows its end date, with the year 2031 cut to 31; with 23 hours to go it
        // shows the hour and minute.
        line = (end - now).TotalDays() < 1
                   ? clock()
                   : Format(ui::TextTranslator::Translate("{UI_TimeShowType_1}"), end.Year() % 100,
                            end.Month(), end.Day());
    } else {
        // Leaves the line with the text that updateFarmingInfo wrote.
        return Debug::Log("ClosetContainerItem : time_show_type이 설정되지 않았습니다. (" +
                          entry.productName() + ")");
    }
    if (mFarmingInfoText) mFarmingInfoText->SetText(line);
}

// Additive changes are rounded to whole numbers and worded together with the factor's maximum. For
// the others, a whole value drops its decimals, so 3.0 reads ×3, and the rest keep at most two, so
// 1.5 reads ×1.5.
std::string ClosetContainerItem::FactorText(bool additive, double value, int maximum) {
    if (additive) return ui::FactorChangeText(std::llround(value), maximum);
    const std::string number = value == std::floor(value)
                                   ? std::to_string(static_cast<long long>(value))
                                   : Format("{0:0.##}", value);
    return (value >= 1 ? "×" : "÷") + number;
}

// Adds up the effects of all the costume's items so that each factor gets one row per kind. Two
// effects of +3 and -1 on one factor make a single row of 2; multiplying by 3 and dividing by 2
// makes one of 1.5. Additive rows come first, and within a kind the rows follow the order in which
// the factors are first met.
void ClosetContainerItem::updateEffectGroup() {
    if (!mFactorPool) return;
    mFactorPool->DespawnAll();
    struct Sum {
        std::int64_t factor;
        double value;
    };
    std::vector<Sum> additive;
    std::vector<Sum> multiplicative;
    // Finds the factor's running total or adds one at the start value: 0 for sums, 1 for products.
    // The reference is good only until the next insertion into that vector, so it is used at once.
    const auto sumOf = [](std::vector<Sum>& group, std::int64_t factor, double start) -> double& {
        const auto found = std::ranges::find(group, factor, &Sum::factor);
        if (found != group.end()) return found->value;
        return group.emplace_back(factor, start).value;
    };
    for (const auto& item : mSrcDressRoomData->items()) {
        for (const auto& effect : item->effects()) {
            switch (effect->effect_type()) {
                case records::EffectGroupData::kAdd:
                    sumOf(additive, effect->factor, 0) += effect->effect_value();
                    break;
                case records::EffectGroupData::kSubtract:
                    sumOf(additive, effect->factor, 0) -= effect->effect_value();
                    break;
                case 3:
                    // A zero divisor is passed over, and by itself it creates no row.
                    if (effect->effect_value() != 0)
                        sumOf(multiplicative, effect->factor, 1) /= effect->effect_value();
                    break;
                case 4: sumOf(multiplicative, effect->factor, 1) *= effect->effect_value(); break;
                default:
                    // The rows of the entry this view showed before are not this one's.
                    mFactorIcon.clear();
                    mFactorValue.clear();
                    // One unknown type gives up on the whole costume: the pool is already emptied,
                    // so the cell shows no factor row.
                    return Debug::LogErrorFormat("ClosetContainerItem : 잘못된 타입 값 - type({0})",
                                                 effect->effect_type());
            }
        }
    }
    mFactorIcon.clear();
    mFactorValue.clear();
    const auto& store = CacheDataManager::Instance();
    for (const auto& [group, isAdditive] :
         {std::pair{&additive, true}, std::pair{&multiplicative, false}}) {
        for (const Sum& sum : *group) {
            const auto factor = store.GetUniqueFactor(sum.factor);
            auto icon =
                factor ? AssetManager::Instance().getObject<Sprite>(factor->iconImage) : nullptr;
            const std::string text =
                FactorText(isAdditive, sum.value, factor ? factor->maxValue : 0);
            createFactor(icon, text, 1);
            // Both lists grow together, so that an index names the same factor in each.
            mFactorIcon.push_back(std::move(icon));
            mFactorValue.push_back(text);
        }
    }
    if (additive.empty() && multiplicative.empty()) {
        // An invisible row keeps the cell's height.
        if (const auto first = store.GetFirstUniqueFactor()) {
            createFactor(AssetManager::Instance().getObject<Sprite>(first->iconImage), "", 0);
        }
    }
}

// Rows are reused, so picture, text and alpha are all written each time; otherwise a row last used
// as the invisible filler would stay invisible.
void ClosetContainerItem::createFactor(std::shared_ptr<Sprite> icon, const std::string& text,
                                       float alpha) {
    const Ref<Object> row = mFactorPool->Spawn();
    if (!row) return;
    if (const auto part = row->Find("spIcon"))
        part->GetComponent<Image>()->ShowPicture(std::move(icon));
    if (const auto part = row->Find("lbValue")) part->GetComponent<Text>()->SetText(text);
    if (const auto group = row->GetComponent<CanvasGroup>()) group->SetAlpha(alpha);
    row->SetActive(true);
}

// ---- The browser

void ClosetContainer::Describe(Schema<ClosetContainer>& s) {
    QM_FIELD(mTabContainer);
}

void ClosetContainer::OnEnable() {
    // The closet opens on its first tab, once the tabs have joined their group.
    StartTask([this]() -> Task<> {
        co_await NextFrame();
        if (count() > 0) mTabContainer->Activate(0);
    });
    SubscribeCharacterId();
}

// Holds at most one subscription, since OnEnable and Init both call this, in either order.
void ClosetContainer::SubscribeCharacterId() {
    // Told the current character at once, which refills the pages emptied when it was hidden.
    if (!mCharacterIdDisposable) {
        mCharacterIdDisposable =
            mCharacterId.Subscribe(*this, [this](int id) { resetTabContainer(id); });
    }
}

// Gives the cells back to their pools but keeps the tabs. The subscription has to go too, because
// making it again in OnEnable is what refills the pages.
void ClosetContainer::OnDisable() {
    mCharacterIdDisposable.Dispose();
    DespawnPages();
}

// Shows a character's closet with every page scrolled to the top. If already subscribed, setting a
// new id rebuilds the tabs; if not, subscribing does. Either way the tabs exist before the loop
// goes through them.
void ClosetContainer::Init(int characterId) {
    // The same character again keeps its tabs and the one chosen.
    mCharacterId.Set(characterId);
    SubscribeCharacterId();
    for (const auto& [category, tab] : mCategoryToTabIndexMap) {
        // The map holds the number that Add returned, which is one more than the tab's index.
        if (const auto page = mTabContainer->GetContainer<ScrollView>(tab - 1)) {
            page->SetVerticalNormalizedPosition(1);
        }
    }
}

// The tabs are cleared first because resetContainers only adds missing categories and would leave
// the previous character's in place.
void ClosetContainer::resetTabContainer(int characterId) {
    clearTabContainer();
    resetContainers(characterId);
    if (count() > 0) mTabContainer->Activate(0);
}

void ClosetContainer::clearTabContainer() {
    // Must precede the two clears: the pools are found through the category map and the pages.
    DespawnPages();
    mTabContainer->Clear();
    mCategoryToTabIndexMap.clear();
    mSelectedContainerItem = nullptr;
}

void ClosetContainer::Clear() {
    clearTabContainer();
}

// Refills the pages for the same character without clearing the tabs, so the existing ones are
// used again.
void ClosetContainer::ResetCurrentContainers() {
    resetContainers(characterId());
}

// Visits only the categories in the map, so it does nothing once the map has been cleared.
void ClosetContainer::DespawnPages() {
    for (const auto& [category, tab] : mCategoryToTabIndexMap) {
        if (const auto pool = PoolOf(category)) pool->DespawnAll();
    }
}

// Spawns a cell for each costume that may be shown, adding a tab when a category first comes up. A
// category whose costumes are all hidden gets no new tab, and a character without closet data ends
// with empty pages.
void ClosetContainer::resetContainers(int id) {
    DespawnPages();
    const auto* found = CacheDataManager::Instance().Closet().GetCharacterDressRoomData(id);
    if (!found) return;
    std::vector<std::shared_ptr<DressRoomData>> entries;
    for (const auto& [tid, entry] : *found) entries.push_back(entry);
    // Sorting by order and then stably by category leaves the categories ascending, with
    // dress_order deciding inside each. Category 2 order 1, category 1 order 5 and category 1
    // order 3 come out as 1/3, 1/5, 2/1.
    std::ranges::stable_sort(entries, {}, &DressRoomData::dress_order);
    std::ranges::stable_sort(entries, {}, [](const auto& entry) { return entry->categoryId(); });

    std::set<std::int64_t> met;
    int placed = 0;
    for (const auto& entry : entries) {
        if (!entry->isShown()) continue;
        const std::int64_t category = entry->categoryId();
        if (met.insert(category).second) addTab(category);
        const auto pool = PoolOf(category);
        const Ref<Object> view = pool ? pool->Spawn() : nullptr;
        if (!view) continue;
        const auto item = view->GetComponent<ClosetContainerItem>();
        // onPutDress is read when the press happens, so a handler set after the cells were made is
        // still used.
        item->onPressed = [this](ClosetContainerItem& pressed) {
            if (onPutDress) onPutDress(pressed);
        };
        // A pooled cell may still carry the selection of the costume it showed before.
        item->SetSelected(false);
        item->SetDressRoomData(entry);
        // Pooled cells come back in no promised order, so each is placed explicitly. The count
        // runs on across the pages, which still keeps the cells of one page in ascending order.
        view->SetSiblingIndex(++placed);
    }
}

// Returns the category, or -1 when it already has a tab, in which case that tab and its page stay
// as they are. This is what happens when the same character's pages are refilled.
std::int64_t ClosetContainer::addTab(std::int64_t categoryId) {
    if (mCategoryToTabIndexMap.contains(categoryId)) {
        Debug::LogFormat("ClosetContainer : 이미 존재하는 카테고리입니다. (category: {0})",
                         categoryId);
        return -1;
    }
    const int number = mTabContainer->Add();
    mCategoryToTabIndexMap[categoryId] = number;
    const auto tab = mTabContainer->GetTab<ClosetTabItem>(number - 1);
    // Named after its category, as a row is after its costume, so that a journey can find it.
    if (tab) tab->GetObject().SetName(Format("Tab_{0}", categoryId));
    if (!tab) return categoryId;
    // The category's pictures go over the template's, so that a name that it lacks or that the
    // bundles lack shows the template's picture rather than the last category's.
    ShowTemplatePictures(tab->GetObject());
    if (const auto category =
            CacheDataManager::Instance().Closet().GetDressCategoryData(categoryId);
        category && tab->replacer()) {
        tab->replacer()->Replace({category->button_off, category->button_on});
    }
    return categoryId;
}

// Inactive objects are included so that the pool is also found in a page that is currently hidden.
Ref<core::ObjectPool> ClosetContainer::PoolOf(std::int64_t categoryId) const {
    const auto page = GetContainer(categoryId);
    return page ? page->GetComponentInChildren<core::ObjectPool>(Inactive::Include) : nullptr;
}

int ClosetContainer::count() const {
    return mTabContainer->count();
}

Ref<Object> ClosetContainer::GetContainer(std::int64_t categoryId) const {
    const auto found = mCategoryToTabIndexMap.find(categoryId);
    if (found == mCategoryToTabIndexMap.end()) return nullptr;
    const auto root = mTabContainer->containerRoot();
    // Pages are children of the root at the stored number itself, while tabs are fetched at the
    // number less one: number 1 means tab 0 and child 1.
    return found->second < root->ChildCount() ? root->Child(found->second) : nullptr;
}

Ref<ClosetTabItem> ClosetContainer::GetTab(std::int64_t categoryId) const {
    const auto found = mCategoryToTabIndexMap.find(categoryId);
    return found == mCategoryToTabIndexMap.end()
               ? nullptr
               : mTabContainer->GetTab<ClosetTabItem>(found->second - 1);
}

void ClosetContainer::ActivateTabContainer(std::int64_t categoryId) {
    if (const auto found = mCategoryToTabIndexMap.find(categoryId);
        found != mCategoryToTabIndexMap.end()) {
        mTabContainer->Activate(found->second - 1);
    }
}

void ClosetContainer::RemoveTabContainer(std::int64_t categoryId) {
    const auto found = mCategoryToTabIndexMap.find(categoryId);
    if (found == mCategoryToTabIndexMap.end()) return;
    // The cells go back to the pool while the page can still be found, before the tab is removed
    // and its entry erased.
    if (const auto pool = PoolOf(categoryId)) pool->DespawnAll();
    mTabContainer->Remove(found->second - 1);
    mCategoryToTabIndexMap.erase(found);
}

// Keeps at most one cell selected through this method. The old one is switched off before the new
// one is switched on, so choosing the same cell again leaves it selected, and null clears the
// choice.
void ClosetContainer::SetSelectedItem(Ref<ClosetContainerItem> item) {
    if (mSelectedContainerItem) mSelectedContainerItem->SetSelected(false);
    mSelectedContainerItem = std::move(item);
    if (mSelectedContainerItem) mSelectedContainerItem->SetSelected(true);
}

// ---- The panel

void ClosetMenuPanel::Describe(Schema<ClosetMenuPanel>& s) {
    QM_FIELD(mToggleHasTip);
    QM_FIELD(mTogglePurchasable);
    QM_FIELD(mToggleEnable);
    QM_FIELD(mToggleSale);
    QM_FIELD(mTextCostumeName);
    QM_FIELD(mTextRawPrice);
    QM_FIELD(mTextFinalPrice);
    QM_FIELD(mTextPutAction);
    QM_FIELD(mTextTip);
    QM_FIELD(mBtnPutDressControl);
    QM_FIELD(mWorn);
    QM_FIELD(mFactor);
    QM_FIELD(mFactorIcon);
    QM_FIELD(mFactorValue);
}

bool ClosetMenuPanel::isEnabled() const {
    return mToggleEnable && mToggleEnable->IsOn();
}
void ClosetMenuPanel::SetIsEnabled(bool on) {
    SetOn(mToggleEnable, on);
}
bool ClosetMenuPanel::isPurchasable() const {
    return mTogglePurchasable && mTogglePurchasable->IsOn();
}
void ClosetMenuPanel::SetIsPurchasable(bool on) {
    SetOn(mTogglePurchasable, on);
}
bool ClosetMenuPanel::doSale() const {
    return IsOn(mToggleSale);
}
void ClosetMenuPanel::SetDoSale(bool on) {
    SetOn(mToggleSale, on);
}
bool ClosetMenuPanel::hasTip() const {
    return IsOn(mToggleHasTip);
}
void ClosetMenuPanel::SetHasTip(bool on) {
    SetOn(mToggleHasTip, on);
}

// The label is the only place the price is kept. The result is -1 when the label is missing or its
// text does not parse as a number.
int ClosetMenuPanel::rawPrice() const {
    return mTextRawPrice ? TryParseInt(mTextRawPrice->GetText()).value_or(-1) : -1;
}
void ClosetMenuPanel::SetRawPrice(int price) {
    if (mTextRawPrice) mTextRawPrice->SetText(ui::AmountText(price));
}
int ClosetMenuPanel::finalPrice() const {
    return mTextFinalPrice ? TryParseInt(mTextFinalPrice->GetText()).value_or(-1) : -1;
}
void ClosetMenuPanel::SetFinalPrice(int price) {
    if (mTextFinalPrice) mTextFinalPrice->SetText(ui::AmountText(price));
}
std::string ClosetMenuPanel::costumeName() const {
    return TextOf(mTextCostumeName);
}
void ClosetMenuPanel::SetCostumeName(const std::string& name) {
    if (mTextCostumeName) mTextCostumeName->SetText(name);
}
std::string ClosetMenuPanel::putText() const {
    return TextOf(mTextPutAction);
}
void ClosetMenuPanel::SetPutText(const std::string& text) {
    if (mTextPutAction) mTextPutAction->SetText(text);
}
std::string ClosetMenuPanel::tipText() const {
    return TextOf(mTextTip);
}
void ClosetMenuPanel::SetTipText(const std::string& text) {
    if (mTextTip) mTextTip->SetText(text);
    // The tip's toggle follows the text, so an empty text hides the tip. A separate SetHasTip has
    // to come after this call to last.
    SetHasTip(!text.empty());
}

void ClosetMenuPanel::ShowControls(bool putButton, bool worn) {
    if (mBtnPutDressControl) mBtnPutDressControl->GetObject().SetActive(putButton);
    if (mWorn) mWorn->SetActive(worn);
}

// Fills the factor slots, pairing icons and values by index. All slots are hidden first, so none
// from the last costume remains. More icons than slots shows nothing at all and not a part of the
// list: 3 icons for 2 slots leaves both hidden.
void ClosetMenuPanel::OnFactorSetting(const std::vector<std::shared_ptr<Sprite>>& icons,
                                      const std::vector<std::string>& values) {
    for (const auto& slot : mFactor) slot->SetActive(false);
    if (!isFactor || icons.empty() || icons.size() > mFactor.size()) return;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        mFactor[i]->SetActive(true);
        if (i < mFactorIcon.size()) mFactorIcon[i]->ShowPicture(icons[i]);
        // An icon without a matching value keeps its slot, and the slot's text is left unchanged.
        if (i < mFactorValue.size() && i < values.size()) mFactorValue[i]->SetText(values[i]);
    }
}

}  // namespace quillmere::titlehome
