/*
 * Shows a title's collection twice over, as a board of owned pieces and as a list of rows, and
 * sells the items. SceneCollection pairs the item at each index with the board piece and the row
 * at the same index, making the ones that are lacking. A press on a row goes through its callback
 * to the one buy popup, which asks the server and, on success, calls back to Bought. Ownership is
 * read from the Store at each refresh. The children must be built before the refresh, which takes
 * its percentage from their number.
 */
#include "titlehome/collection/scene_collection.h"

#include <fmt/format.h>

#include "core/audio/audio_manager.h"
#include "core/scene/popup_manager.h"
#include "core/scene/ui_control_manager.h"
#include "core/scene/ui_layer.h"
#include "engine/anim/animation.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "lobby/title/title_start_manager.h"
#include "net/network_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/basic/gem_shortage.h"
#include "records/content/character_data.h"
#include "session/delivery/asset_manager.h"
#include "session/store.h"
#include "story/action/choice/factor.h"
#include "titlehome/classic/dress_room_popups.h"
#include "titlehome/dressroom.h"
#include "ui/text/factor_text.h"
#include "ui/text/korean.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::titlehome {

using namespace engine;
using popups::BasePopupManager;
using session::Store;

namespace {

// The first three are values of acquisition_type, the last one of effect_type. A row with any
// other acquisition type that is not owned shows neither the buy nor the info button.
constexpr int kNotForSale = 1;
constexpr int kForSale = 2;
constexpr int kHeldFromStart = 0;
constexpr std::int64_t kSubtracts = 2;

// Like the helpers below, passes over a reference that is not set, so a layout may leave out a
// part without each caller testing for it.
void Write(const Ref<Text>& text, std::string_view value) {
    if (text) text->SetText(value);
}

void Show(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Sets both states together, so a hidden button cannot be pressed and a shown one is never left
// disabled.
void ShowButton(const Ref<Button>& button, bool shown) {
    if (!button) return;
    button->SetInteractable(shown);
    button->GetObject().SetActive(shown);
}

// An empty name gives null without asking the asset manager.
std::shared_ptr<Sprite> SpriteNamed(std::string_view name) {
    return name.empty() ? nullptr : session::AssetManager::Instance().getObject<Sprite>(name);
}

void Picture(const Ref<Image>& image, std::string_view name) {
    if (image) image->ShowPicture(SpriteNamed(name));
}

/// The icon of the unique factor that an item's first effect changes. A factor without a record
/// or a picture shows the template's icon, which may be none: then no icon shows.
void FactorIcon(const Ref<Image>& image, const records::CollectionData& item) {
    // An item without effects leaves the image as it was; both callers hide the whole factor box
    // in that case.
    if (!image || item.effect_group.empty()) return;
    const auto factor = Store().GetUniqueFactor(item.effect_group.front()->seq_factor);
    image->ShowPicture(factor ? SpriteNamed(factor->iconImage) : nullptr);
}

std::string Translate(std::string_view key) {
    return ui::TextTranslator::Translate(key);
}

// A chapter number of zero or less means the item has none, the same test that decides whether the
// chapter buttons show.
void StartSideChapter(const CollectionItem& item) {
    if (!item || item->seq_chapter <= 0) return;
    lobby::TitleStartManager::Instance().ChapterStart(Enums::StoryType::SIDE, item->seq_chapter);
}

}  // namespace

namespace {

/// The maximum of the factor that an item's first effect changes; 0 for one without a record.
int EffectMaximum(const records::CollectionData& item) {
    if (item.effect_group.empty()) return 0;
    const auto factor = Store().GetUniqueFactor(item.effect_group.front()->seq_factor);
    return factor ? factor->maxValue : 0;
}

}  // namespace

std::string CollectionEffectText(const records::CollectionData& item, int maximum) {
    if (item.effect_group.empty()) return "";
    const auto& effect = *item.effect_group.front();
    // An effect that takes away says so, rather than passing for a gain; a value stored below
    // zero turns the effect round.
    const std::int64_t value = effect.effect_value;
    // Type 2 with value 5 gives -5, and type 2 with value -5 gives 5. Every other type passes its
    // value through with its sign.
    const std::int64_t amount = effect.effect_type == kSubtracts ? -value : value;
    return ui::FactorChangeText(amount, maximum);
}

// The fraction is cut off, not rounded: 2 of 3 gives 66. An empty board gives 0 and so avoids a
// division by zero. Nothing caps the result, so it stays within 100 only while `owned` does not
// exceed `boardItems`.
int CollectionPercent(int owned, int boardItems) {
    if (boardItems <= 0) return 0;
    return static_cast<int>(static_cast<float>(owned) / static_cast<float>(boardItems) * 100.0f);
}

// ---- PopCollectionDetail

QM_COMPONENT(PopCollectionDetail);

void PopCollectionDetail::Describe(Schema<PopCollectionDetail>& s) {
    QM_FIELD(Image_item);
    QM_FIELD(Text_Name);
    QM_FIELD(Text_Desc);
    QM_FIELD(mBtnChapter);
    QM_METHOD(OnClick_Chapter);
}

void PopCollectionDetail::CollectionDetailSetting(CollectionItem item) {
    mCollectionData = std::move(item);
    // With no item the old picture and texts stay, but the stored item is already empty, so the
    // chapter button does nothing.
    if (!mCollectionData) return;
    Show(mBtnChapter, mCollectionData->seq_chapter > 0);
    core::AudioManager::LocalAudioPlay(Enums::LocalSoundType::collection_click);
    Picture(Image_item, mCollectionData->thumnail_list);
    Write(Text_Name, mCollectionData->collection_title);
    Write(Text_Desc, mCollectionData->collection_desc);
}

void PopCollectionDetail::OnClick_Chapter() {
    StartSideChapter(mCollectionData);
}

// ---- PreCollectionItem

QM_COMPONENT(PreCollectionItem);

void PreCollectionItem::Describe(Schema<PreCollectionItem>& s) {
    QM_FIELD(Image_Item);
    QM_FIELD(mItem);
    QM_FIELD(mPopCollectionDetail);
    QM_METHOD(OnClick);
}

void PreCollectionItem::CollectionItemSetting(CollectionItem item,
                                              Ref<PopCollectionDetail> detail) {
    // The item is used below without a test, so it must not be null; CollectionSetting skips empty
    // entries before calling.
    mCollectionData = std::move(item);
    mPopCollectionDetail = std::move(detail);
    if (Image_Item) Image_Item->ShowPictureAtNativeSize(SpriteNamed(mCollectionData->thumnail));
    if (mItem) {
        // The record counts y downwards and the layout upwards, hence the sign: (40, 120) in the
        // record is placed at (40, -120).
        mItem->GetTransform().SetAnchoredPosition(
            Vec2(mCollectionData->thumnail_x, -mCollectionData->thumnail_y));
    }
    BuyCheck();
}

void PreCollectionItem::BuyCheck() {
    if (!mCollectionData) return;
    // A piece shows only when it is both owned and set to be displayed. Both are asked anew at
    // each call, which is how a purchase makes it appear.
    SetActive(Store().CollectionCheck(mCollectionData->tid) && mCollectionData->displayOnOff());
}

void PreCollectionItem::ItemBuyAction(std::int64_t tid) {
    // Called on every piece after a purchase; the tid picks out the one just bought, and the
    // others do nothing.
    if (!mCollectionData || mCollectionData->tid != tid) return;
    if (const auto animation = GetComponent<Animation>()) animation->Play("CollectionAni_Start");
}

void PreCollectionItem::OnClick() {
    if (!mPopCollectionDetail || !mCollectionData) return;
    mPopCollectionDetail->SetActive(true);
    mPopCollectionDetail->CollectionDetailSetting(mCollectionData);
}

// ---- PreCollectionList

QM_COMPONENT(PreCollectionList);

void PreCollectionList::Describe(Schema<PreCollectionList>& s) {
    QM_FIELD(mFactorUI);
    QM_FIELD(Image_Char);
    QM_FIELD(Image_Collection);
    QM_FIELD(Text_EffectNum);
    QM_FIELD(Text_Price);
    QM_FIELD(Text_Result);
    QM_FIELD(btn_Buy);
    QM_FIELD(btn_Info);
    QM_FIELD(mBtnChapter);
    QM_FIELD(mPopCollectionDetail);
    QM_METHOD(OnClick_Detail);
    QM_METHOD(OnClick_Buy);
    QM_METHOD(OnClick_Info);
    QM_METHOD(OnClick_Chapter);
}

// Rows are used again when the scene is enabled again, so everything BuyCheck only ever switches
// on is switched off first: the possession flag and the info button. The item must not be null.
void PreCollectionList::CollectionListSetting(CollectionItem item, Ref<PopCollectionDetail> detail,
                                              CallBack callback) {
    mCollectionData = std::move(item);
    mPopCollectionDetail = std::move(detail);
    mCallBack = std::move(callback);
    mPossession = false;
    ShowButton(btn_Info, false);
    const bool hasEffect = !mCollectionData->effect_group.empty();
    // Without an effect the box is hidden as a whole, so its old icon and number need no clearing.
    Show(mFactorUI, hasEffect);
    if (hasEffect) {
        FactorIcon(Image_Char, *mCollectionData);
        Write(Text_EffectNum,
              CollectionEffectText(*mCollectionData, EffectMaximum(*mCollectionData)));
    }
    Picture(Image_Collection, mCollectionData->thumnail_list);
    Write(Text_Price, ui::AmountText(mCollectionData->price));
    BuyCheck();
}

// Chooses one state for the row, and runs again after each purchase. Possession comes first: an
// item for sale shows its buy button until the Store holds it, and the next call takes the first
// branch and shows the result text instead.
void PreCollectionList::BuyCheck() {
    if (!mCollectionData) return;
    const auto& item = *mCollectionData;
    if (Store().CollectionCheck(item.tid)) {
        ShowButton(btn_Buy, false);
        Write(Text_Result, Translate("{Text_mes_41}"));
        mPossession = true;
    } else if (item.acquisition_type == kForSale) {
        ShowButton(btn_Buy, true);
    } else if (item.acquisition_type == kHeldFromStart) {
        // Such an item counts as held without any entry in the Store, so its details and its
        // chapter open from the row.
        ShowButton(btn_Buy, false);
        mPossession = true;
        Write(Text_Result, Translate("{Text_mes_41}"));
    } else if (item.acquisition_type == kNotForSale) {
        ShowButton(btn_Buy, false);
        ShowButton(btn_Info, true);
        Write(Text_Result, Translate("{Text_collection_info}"));
    } else {
        ShowButton(btn_Buy, false);
    }
    // Comes after the branches because it needs the possession flag they set: an item with chapter
    // 3 offers the chapter only once it is held.
    Show(mBtnChapter, mPossession && item.seq_chapter > 0);
    // Applies whatever the state above, so even an owned item loses its row when it is not to be
    // displayed.
    SetActive(item.displayOnOff());
}

void PreCollectionList::OnClick_Detail() {
    // A row whose item is not held does not open the details.
    if (!mPossession || !mPopCollectionDetail) return;
    mPopCollectionDetail->SetActive(true);
    mPopCollectionDetail->CollectionDetailSetting(mCollectionData);
}

void PreCollectionList::OnClick_Buy() {
    // The flag tells the scene how to open the shared popup: true to buy, and false, from
    // OnClick_Info, only to read about the item.
    if (mCallBack && mCollectionData) mCallBack(mCollectionData, true);
}

void PreCollectionList::OnClick_Info() {
    if (mCallBack && mCollectionData) mCallBack(mCollectionData, false);
}

void PreCollectionList::OnClick_Chapter() {
    StartSideChapter(mCollectionData);
}

// ---- PopCollectionBuy

QM_COMPONENT(PopCollectionBuy);

void PopCollectionBuy::Describe(Schema<PopCollectionBuy>& s) {
    QM_FIELD(mFactorUI);
    QM_FIELD(Image_Effect);
    QM_FIELD(Image_Item);
    QM_FIELD(Text_Price);
    QM_FIELD(Text_EffectNm);
    QM_FIELD(Text_Ment);
    QM_FIELD(Text_Tip);
    QM_FIELD(Text_x);
    QM_FIELD(Text_title);
    QM_FIELD(mPriceBox);
    QM_FIELD(mBtnBuy);
    QM_METHOD(OnClick);
}

// Sets up one popup for two uses. With `buy` it shows the price, the question and the buy button;
// without it, the item and its tip, with a single button to close. Each part is set either way,
// because the last use may have been the other. The item must not be null.
void PopCollectionBuy::PopBuySetting(CollectionItem item, bool buy,
                                     std::function<void(bool)> callback) {
    mCallBack = std::move(callback);
    // The id and the price are kept by themselves, so OnClick works without the item.
    mTid = item->tid;
    mPrice = item->price;
    const bool hasEffect = !item->effect_group.empty();
    // The title follows the effect, not `buy`: an item that changes no factor has the plain
    // information title even when it is for sale.
    Write(Text_title, Translate(hasEffect ? "{Text_mes_116}" : "{Text_collection_info}"));
    Show(mFactorUI, hasEffect);
    if (hasEffect) {
        // One popup shows every item: an unknown factor must not keep the last item's icon.
        FactorIcon(Image_Effect, *item);
        Write(Text_EffectNm, CollectionEffectText(*item, EffectMaximum(*item)));
    }
    Picture(Image_Item, item->thumnail_list);
    Write(Text_Price, ui::AmountText(mPrice));
    // The particle after a Korean noun depends on the noun's last sound, so it can be settled only
    // once the title stands in the sentence.
    Write(Text_Ment, ui::Korean::ReplaceJosa(
                         ui::Phrase("{Text_collection_buy_ment}", item->collection_title)));
    Write(Text_Tip, item->collection_tip);
    Show(mPriceBox, buy);
    if (Text_Ment) Text_Ment->GetObject().SetActive(buy);
    Show(mBtnBuy, buy);
    Write(Text_x, Translate(buy ? "{Text_mes_117}" : "{ok}"));
}

void PopCollectionBuy::OnClick() {
    // Closed first, so that the guide to the shop is dimmed as over the collection alone.
    SetActive(false);
    // Holding exactly the price is enough: at a price of 100, 100 gems buy and 99 lead to the
    // offer.
    if (Store().inventory.gem.Get() < mPrice) {
        popups::OfferGemsFor(popups::MissingGems(static_cast<int>(mPrice)),
                             core::NoLeadsTo::FreeGems);
    } else {
        // The callback is copied into the request, because the popup may be set for another item
        // before the answer comes. It then still reports the item that was bought.
        net::NetworkManager::Instance().CollectionItemBuy(
            mTid, [callback = mCallBack](const net::Result<>& bought) {
                // A failed purchase calls nothing back, so neither the sound nor the refresh in
                // Bought takes place.
                if (bought && callback) callback(true);
            });
    }
}

// ---- SceneCollection

QM_COMPONENT(SceneCollection);
QM_POPUP(SceneCollection, "Popup_Collection", "home/CollectionLayer", Panel::Home);

// The collection opens either as a scene pushed here or as a popup from ShowCollection below, and
// OnClick has to close both.
void Dressroom::OpenCollection() {
    core::UIControlManager::Instance().LoadScene(core::BCSceneManager::ACTION_PUSH,
                                                 Enums::Scene::Scene_Collection,
                                                 Enums::SceneAniType::Slide, "000000");
}

void DressRoomPopupManager::ShowCollection() {
    mPopups.Provide<SceneCollection>(&GetObject())->SetActive(true);
}

void SceneCollection::Describe(Schema<SceneCollection>& s) {
    QM_FIELD(Image_BG);
    QM_FIELD(Text_Name);
    QM_FIELD(Text_Persent);
    QM_FIELD(mContent_Detail);
    QM_FIELD(mContent_List);
    QM_FIELD(mItemTemplate);
    QM_FIELD(mListTemplate);
    QM_FIELD(PopCollectionDetail);
    QM_FIELD(PopCollectionBuy);
    QM_FIELD(UIFactor);
    QM_METHOD(OnClick);
}

void SceneCollection::OnStart() {
    Write(Text_Name, Translate("{Text_mes_65}"));
    // The background is named after the title: title 12 takes "cbg12".
    if (Image_BG) Image_BG->ShowPicture(SpriteNamed(fmt::format("cbg{}", Store().seqTitle)));
}

// Runs at each activation, so purchases and items that changed meanwhile are taken in. The 0
// stands for no purchase, so no piece plays its animation.
void SceneCollection::OnEnable() {
    CollectionSetting();
    CollectionBuyCheck(0);
}

// Item i always belongs to child i. Existing children are filled again and only the lacking ones
// are cloned: with 3 children and 5 items, items 0 to 2 reuse theirs and items 3 and 4 get clones.
// This keeps repeated activation from piling up copies.
void SceneCollection::CollectionSetting() {
    const auto& items = Store().collectionData;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const CollectionItem& item = items[i];
        if (!item) continue;
        if (mContent_Detail && mItemTemplate) {
            const Ref<Object> child = i < mContent_Detail->ChildCount()
                                          ? mContent_Detail->Child(i)
                                          : mItemTemplate->GetObject().Clone(mContent_Detail);
            child->SetName(fmt::format("Item_{}", i + 1));
            // Starts hidden; CollectionItemSetting ends in BuyCheck, which shows the piece if it
            // is owned and displayed.
            child->SetActive(false);
            if (const auto board = child->GetComponent<PreCollectionItem>()) {
                board->CollectionItemSetting(item, PopCollectionDetail);
            }
        }
        if (mContent_List && mListTemplate) {
            const Ref<Object> child = i < mContent_List->ChildCount()
                                          ? mContent_List->Child(i)
                                          : mListTemplate->GetObject().Clone(mContent_List);
            child->SetName(fmt::format("Row_{}", i + 1));
            // Rows start shown, unlike the pieces, since items not yet owned are listed too.
            // BuyCheck may still hide the row.
            child->SetActive(true);
            if (const auto row = child->GetComponent<PreCollectionList>()) {
                row->CollectionListSetting(
                    item, PopCollectionDetail,
                    Guard([this](CollectionItem pressed, bool buy) { OnClick_Buy(pressed, buy); }));
            }
        }
    }
}

// Brings the percentage, the pieces and the rows up to date with the Store; a `tid` other than 0
// names the item just bought.
void SceneCollection::CollectionBuyCheck(std::int64_t tid) {
    const int places = mContent_Detail ? mContent_Detail->ChildCount() : 0;
    int owned = 0;
    for (const auto& item : Store().collectionData) {
        if (item && Store().CollectionCheck(item->tid)) ++owned;
    }
    if (Text_Persent) {
        // The inner colour marks the player's share and the outer one the rest: 5 owned on a board
        // of 20 reads "25 / 100%".
        Text_Persent->SetStyledText(
            fmt::format("<color=#a3a2a3><color=#f77bfa>{}</color> / 100%</color>",
                        CollectionPercent(owned, places)));
    }
    for (int i = 0; i < places; ++i) {
        if (const auto board = mContent_Detail->Child(i)->GetComponent<PreCollectionItem>()) {
            board->BuyCheck();
            // After BuyCheck, so that the new piece is already active when its animation is
            // played.
            if (tid != 0) board->ItemBuyAction(tid);
        }
        if (mContent_List && i < mContent_List->ChildCount()) {
            if (const auto row = mContent_List->Child(i)->GetComponent<PreCollectionList>()) {
                row->BuyCheck();
            }
        }
    }
}

void SceneCollection::OnClick_Buy(CollectionItem item, bool buy) {
    if (!PopCollectionBuy || !item) return;
    PopCollectionBuy->SetActive(true);
    // The callback keeps its own hold on the item, so Bought receives it even if the popup has
    // been filled with another by then.
    PopCollectionBuy->PopBuySetting(item, buy, Guard([this, item](bool bought) {
                                        if (bought) Bought(item);
                                    }));
}

// The refresh comes before the factor animation, so the board and the row already show the item as
// owned. An item without effects ends there, having no factor to animate.
void SceneCollection::Bought(const CollectionItem& item) {
    core::AudioManager::LocalAudioPlay(Enums::LocalSoundType::collection_buy);
    CollectionBuyCheck(item->tid);
    if (item->effect_group.empty() || !UIFactor) return;
    UIFactor->SetActive(true);
    UIFactor->SetFactorImage(item->effect_group.front()->seq_factor);
    // Uses the same text as the row and the popup, so the change shown is the one that was
    // promised.
    StartTask(UIFactor->FactorChangeAnimation(CollectionEffectText(*item, EffectMaximum(*item))));
}

// As a popup the scene has a layer, which does the closing; without one it was pushed as a scene
// and is popped.
void SceneCollection::OnClick() {
    if (const auto layer = GetComponent<core::UILayer>()) {
        layer->OnClickBtClose();
    } else {
        core::UIControlManager::Instance().LoadScene(core::BCSceneManager::ACTION_POP);
    }
}

}  // namespace quillmere::titlehome
