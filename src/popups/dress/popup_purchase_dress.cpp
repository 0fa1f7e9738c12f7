/*
 * Fills one popup from a closet entry and buys that entry. SetData stores the entry and runs
 * setData, which chooses the face to show (promotion, set, advice or single costume) and finishes
 * in TicketUI, which writes what is to be paid. The advice buttons can run setData again with
 * other flags or swap the entry. A press on buy passes the checks of PurchaseWithCurrentRoomData
 * and starts the Purchase task, which leads to Bought or Failed once the server has answered. The
 * faces and the purchase share mData, mTicket and mEffectList.
 */
#include "popups/dress/popup_purchase_dress.h"

#include <algorithm>

#include "core/debug.h"
#include "core/scene/ui_control_manager.h"
#include "engine/base/enum_names.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/toggle.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "net/network_story.h"
#include "popups/base_popup_manager.h"
#include "popups/basic/gem_shortage.h"
#include "records/commerce/wealth_data.h"
#include "records/content/character_data.h"
#include "records/content/dress_data.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/closet_state.h"
#include "session/delivery/asset_manager.h"
#include "story/tables/characters/character_table_manager.h"
#include "ui/text/factor_text.h"
#include "ui/text/korean.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::popups {

using namespace engine;
using records::DressItemData;
using records::DressRoomData;
using records::DressSetData;
using session::CacheDataManager;

namespace {

CacheDataManager& Store() {
    return CacheDataManager::Instance();
}

/// A text key filled with the product's name, Korean particles corrected.
std::string Worded(std::string_view key, std::string_view productName) {
    // The particles come last because the right one depends on how the name before it ends: 을
    // follows a consonant, 를 a vowel.
    return ui::Korean::ReplaceJosa(ui::Phrase(key, productName));
}

void Toast(std::string_view key, std::string_view productName) {
    core::UIControlManager::Instance().ShowToast(Worded(key, productName));
}

/// The digits of a price text, or -1.
int DigitsOf(const Ref<Text>& text) {
    // Only digits are kept, so the group separators that the setters write do no harm: "1,200"
    // becomes "1200" and reads as 1200. A text without digits leaves nothing to parse and gives
    // -1.
    std::string digits;
    for (const char c : text->GetText()) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return TryParseInt(digits).value_or(-1);
}

}  // namespace

QM_COMPONENT(PopupPurchaseDress);
QM_POPUP(PopupPurchaseDress, "Popup_PurchaseDress", "popups/PurchaseDress", Panel::Home);

void PopupPurchaseDress::Describe(Schema<PopupPurchaseDress>& s) {
    QM_FIELD(mFactorRoot);
    QM_FIELD(mOrgFactor);
    QM_FIELD(mThumbnail);
    QM_FIELD(mToggleHot);
    QM_FIELD(mToggleNew);
    QM_FIELD(mToggleSale);
    QM_FIELD(mToggleTip);
    QM_FIELD(mToggleAdvice);
    QM_FIELD(mTogglePutDirectly);
    QM_FIELD(mToggleSet);
    QM_FIELD(mTextTitle);
    QM_FIELD(mTextInfo);
    QM_FIELD(mTextRawPrice);
    QM_FIELD(mTextPrice);
    QM_FIELD(mGemIcon);
    QM_FIELD(mTicketIcon);
    QM_FIELD(mAdviceTip);
    QM_FIELD(mAdviceYes);
    QM_FIELD(mAdviceNo);
    QM_FIELD(mAdviceBtnYes);
    QM_FIELD(mAdviceBtnNo);
    QM_FIELD(mPutDirectlyProductName);
    QM_FIELD(mPutDirectlyDescription);
    QM_FIELD(mPutDirectlyBtnYes);
    QM_FIELD(mSingleTip);
    QM_FIELD(mSetTip);
    QM_FIELD(mCompositionRoot);
    QM_FIELD(mOrgCompositionItem);
    QM_METHOD(OnClick_Buy);
}

void PopupPurchaseDress::OnDisable() {
    // The advice and promotion faces do not touch the tip toggle, so a popup reopened on one of
    // them would otherwise still show the tip of an earlier entry.
    mToggleTip->SetIsOn(false);
}

void PopupPurchaseDress::Init(std::shared_ptr<DressRoomData> entry, bool ticket) {
    // This must be set before SetData, which reads it through TicketUI and may clear it for a
    // promotion or a set. SetData called on its own keeps the choice made before.
    mTicket = ticket;
    SetData(std::move(entry));
}

void PopupPurchaseDress::SetData(std::shared_ptr<DressRoomData> entry) {
    mData = std::move(entry);
    setData(true, true);
}

int PopupPurchaseDress::rawPrice() const {
    return DigitsOf(mTextRawPrice);
}

int PopupPurchaseDress::price() const {
    // This reads what is shown, not what the entry costs: while a ticket pays, the text is "1" and
    // the result is 1. The purchase itself goes by mData->finalPrice().
    return DigitsOf(mTextPrice);
}

void PopupPurchaseDress::SetRawPrice(int gems) {
    mTextRawPrice->SetText(ui::AmountText(gems));
}

void PopupPurchaseDress::SetPrice(int gems) {
    mTextPrice->SetText(ui::AmountText(gems));
}

std::string PopupPurchaseDress::info() const {
    return mTextInfo->GetText();
}

void PopupPurchaseDress::SetInfo(std::string_view text) {
    mTextInfo->SetText(text);
}

std::string PopupPurchaseDress::title() const {
    return mTextTitle->GetText();
}

void PopupPurchaseDress::SetTitle(std::string_view text) {
    mTextTitle->SetText(text);
}

// The three badges have no field behind them. The toggles hold the state, so a getter reports what
// the popup shows at that moment.
bool PopupPurchaseDress::isHot() const {
    return mToggleHot->IsOn();
}

void PopupPurchaseDress::SetIsHot(bool on) {
    mToggleHot->SetIsOn(on);
}

bool PopupPurchaseDress::isNew() const {
    return mToggleNew->IsOn();
}

void PopupPurchaseDress::SetIsNew(bool on) {
    mToggleNew->SetIsOn(on);
}

bool PopupPurchaseDress::doSale() const {
    return mToggleSale->IsOn();
}

void PopupPurchaseDress::SetDoSale(bool on) {
    mToggleSale->SetIsOn(on);
}

// Chooses the face in a fixed order: the promotion when promotionAdvice allows it, then a set,
// then the advice to take the set that holds a single costume when setAdvice allows it, and last
// the costume alone. The parts common to all faces are filled before the choice.
void PopupPurchaseDress::setData(bool setAdvice, bool promotionAdvice) {
    if (!mData) return;
    mThumbnail->ShowPicture(
        session::AssetManager::Instance().getObject<Sprite>(mData->thumbnail_resource),
        NoPicture::Own, ImageType::Simple);
    SetRawPrice(mData->rawPrice());
    SetPrice(mData->finalPrice());
    mGemIcon->SetActive(true);
    // The two badges exclude each other: tag 2 lights New and clears Hot, tag 1 does the reverse,
    // and 0 clears both. With another value both toggles stay as they are.
    if (mData->tag == 2 || mData->tag == 1) {
        SetIsNew(mData->tag == 2);
        SetIsHot(mData->tag == 1);
    } else if (mData->tag == 0) {
        SetIsNew(false);
        SetIsHot(false);
    }
    SetDoSale(mData->sale > 0);

    const session::ClosetState& closet = Store().Closet();
    // Only a negative id means no promotion; 0 is a valid one. The test comes before the one for
    // sets, so a set with a promotion shows the promotion first.
    if (promotionAdvice && mData->promotionId >= 0) {
        mTicket = false;
        setAdvicePromotionData();
    } else if (mData->isSetDresses()) {
        // A ticket does not pay for a set, so the price below is shown in gems.
        // PurchaseWithCurrentRoomData applies the same rule again.
        mTicket = false;
        setSetItemsData(closet.GetDressSetData(mData->id));
    } else if (const auto sets = closet.GetLinkedDressSetDataWithDressItemTid(mData->id);
               setAdvice && !sets.empty()) {
        // A costume may belong to several sets; the first one is offered.
        setAdviceSetData(sets.front());
    } else {
        setSingleItemData(closet.GetDressItemData(mData->id));
    }
    // This comes last because the branches above may have cleared mTicket, which decides between
    // the gem price and the ticket.
    TicketUI(mData->finalPrice());
}

// Shows one of the two icons with the price that goes with it. For 1200 gems and no ticket it
// writes "1,200" beside the gem; with a ticket it writes "1" beside the ticket and shownPrice is
// not used.
void PopupPurchaseDress::TicketUI(int shownPrice) {
    mGemIcon->SetActive(false);
    mTicketIcon->SetActive(false);
    if (!mTicket) {
        mTextPrice->SetText(ui::AmountText(shownPrice));
        mGemIcon->SetActive(true);
        return;
    }
    mTicketIcon->SetActive(true);
    // The ticket of the title, or the one of every title; the template's own ticket when the
    // player holds neither or the goods name no picture, never the ticket of the title before.
    const auto& inventory = Store().inventory;
    // Here 0 is the id for the ticket of every title, and -1 means that none is held. With no
    // ticket of the title and 3 of the general kind the result is 0; with neither, -1 skips the
    // lookup and goods stays null.
    const int title = inventory.dressTitle_Ticket.Get() > 0 ? Store().seqTitle
                      : inventory.dressAll_Ticket.Get() > 0 ? 0
                                                            : -1;
    const auto goods =
        title >= 0 ? Store().GetItemGoods(title, Enums::GoodsType::dress_ticket) : nullptr;
    mTicketIcon->ShowPicture(
        goods ? core::UIControlManager::Instance().GetGiftRewardAsset(goods->icon_thumnail)
              : nullptr);
    mTextPrice->SetText(ui::AmountText(1));
}

// Sets all three toggles on each call, so that no panel of an earlier face stays visible. All
// false leaves the plain face of a single costume.
void PopupPurchaseDress::showVariant(bool advice, bool putDirectly, bool set) {
    mToggleAdvice->SetIsOn(advice);
    mTogglePutDirectly->SetIsOn(putDirectly);
    mToggleSet->SetIsOn(set);
}

void PopupPurchaseDress::showTip(const Ref<Text>& tip) {
    // An empty tip hides the panel, and its text is still written so that the tip of an earlier
    // entry does not linger.
    mToggleTip->SetIsOn(!mData->tip.empty());
    tip->SetText(mData->tip);
}

void PopupPurchaseDress::setSingleItemData(const std::shared_ptr<DressItemData>& item) {
    showVariant(false, false, false);
    mTextInfo->SetText(Worded("{UI_DRESSROOM_POPUP_PURCHASE_INFO}", mData->productName()));
    // Bought hands this list to the handler. A single costume passes an empty one, not the effects
    // of a set shown before.
    mEffectList.clear();
    // Null and empty differ here: a costume without stats, or one unknown to the closet, shows no
    // factor row at all, while an empty stat list gets the placeholder row of createFactors.
    createFactors(item && item->dress_stat ? &*item->dress_stat : nullptr);
    showTip(mSingleTip);
}

void PopupPurchaseDress::setSetItemsData(const std::shared_ptr<DressSetData>& set) {
    showVariant(false, false, true);
    mTextInfo->SetText(Worded("{UI_DRESSROOM_POPUP_PURCHASE_INFO}", mData->productName()));
    mEffectList.clear();
    // The row template may be a child of the same root and must survive the clearing, since
    // addComposition clones it for each piece.
    for (const Ref<Object>& row : mCompositionRoot->Children()) {
        if (row != mOrgCompositionItem) row->Destroy();
    }
    if (set) {
        for (const std::int64_t tid : set->dress_data) {
            const auto item = Store().Closet().GetDressItemData(tid);
            // A piece that the closet does not know adds neither effects nor a row.
            if (!item) continue;
            mEffectList.insert(mEffectList.end(), item->effects().begin(), item->effects().end());
            addComposition(*item);
        }
    }
    // The factors are summed over all pieces of the set. When the set is null the list is empty,
    // and the placeholder row appears.
    createFactors(&mEffectList);
    showTip(mSetTip);
}

void PopupPurchaseDress::addComposition(const DressItemData& item) {
    mOrgCompositionItem->SetActive(false);
    const Ref<Object> row = mOrgCompositionItem->Clone(mCompositionRoot);
    row->SetActive(true);
    // Both panels get the name, whichever of them is showing. The search includes inactive objects
    // because the label may sit in a part that is switched off.
    for (const char* part : {"pnHave", "pnNotHave"}) {
        if (const Ref<Object> panel = row->Find(part)) {
            if (const auto label = panel->GetComponentInChildren<Text>(Inactive::Include)) {
                label->SetText(item.dress);
            }
        }
    }
    const Ref<Object> have = row->Find("pnHave");
    // Owned by the one rule of ownership, which a classic title answers by the piece's key.
    if (const auto owned =
            have ? have->GetComponentInChildren<Toggle>(Inactive::Include) : nullptr) {
        owned->SetIsOn(item.isOwn());
    }
}

// Offers the set in place of the single costume in mData. Yes makes the first entry that sells the
// set the current one, No keeps the costume; both refill the popup with the set advice off, so
// that filling cannot lead back to this question.
void PopupPurchaseDress::setAdviceSetData(const std::shared_ptr<DressSetData>& set) {
    mAdviceYes->SetLocalizedText("{UI_DRESSROOM_POPUP_ADVICE_YES}");
    mAdviceNo->SetLocalizedText("{UI_DRESSROOM_POPUP_ADVICE_NO}");
    mAdviceTip->SetLocalizedText("{UI_DRESSROOM_POPUP_ADVICE_TIP}");
    mTextInfo->SetText(Worded("{UI_DRESSROOM_POPUP_ADVICE_INFO}", mData->productName()));
    const auto stat = mData->stat();
    createFactors(&stat);
    showVariant(true, false, false);
    // Each filling adds a handler, and the promotion face uses the same two buttons. Unless the
    // old handlers are removed, one press would run those of earlier faces as well.
    mAdviceBtnYes->onClick.RemoveAllListeners();
    mAdviceBtnYes->onClick.Add(*this, [this, set] {
        const auto sellers = Store().Closet().GetLinkedDressRoomDataWithDressSetTid(set->set_group);
        // When no entry sells the set, the press changes nothing and the offer stays.
        if (sellers.empty()) return;
        mData = sellers.front();
        setData(false, true);
    });
    mAdviceBtnNo->onClick.RemoveAllListeners();
    mAdviceBtnNo->onClick.Add(*this, [this] { setData(false, true); });
}

void PopupPurchaseDress::setAdvicePromotionData() {
    showVariant(false, false, false);
    mTextInfo->SetText(Worded("{UI_DRESSROOM_PROMOTION_INFO}", mData->productName()));
    mAdviceYes->SetLocalizedText("{UI_DRESSROOM_PROMOTION_YES}");
    mAdviceNo->SetLocalizedText("{UI_DRESSROOM_PROMOTION_NO}");
    mAdviceTip->SetLocalizedText("{UI_DRESSROOM_PROMOTION_TIP}");
    const auto stat = mData->stat();
    createFactors(&stat);
    // The promotion borrows the panel and the buttons of the set advice under its own wording. The
    // toggle is switched on here because showVariant above has just cleared it.
    mToggleAdvice->SetIsOn(true);
    mAdviceBtnYes->onClick.RemoveAllListeners();
    mAdviceBtnYes->onClick.Add(
        *this, [this] { BasePopupManager::Instance().OpenPackageOne(mData->promotionId, false); });
    mAdviceBtnNo->onClick.RemoveAllListeners();
    mAdviceBtnNo->onClick.Add(*this, [this] { setData(true, false); });
}

void PopupPurchaseDress::setPutDirectlyData() {
    mPutDirectlyProductName->SetText(mData->productName());
    mTogglePutDirectly->SetIsOn(true);
    mPutDirectlyBtnYes->onClick.RemoveAllListeners();
    mPutDirectlyBtnYes->onClick.Add(*this, [this] {
        if (mPutDressHandler) mPutDressHandler(true, mEffectList);
    });
}

// Rebuilds the factor rows. Null only clears them, an empty list shows the icon of the first
// unique factor without a text, and otherwise there is one row for each factor.
void PopupPurchaseDress::createFactors(const Effects* effects) {
    for (const Ref<Object>& row : mFactorRoot->Children()) {
        if (row != mOrgFactor) row->Destroy();
    }
    if (!effects) return;
    if (effects->empty()) {
        if (const auto first = Store().GetFirstUniqueFactor()) {
            createFactor(session::AssetManager::Instance().getSprite(first->iconImage), "");
        }
        return;
    }
    std::vector<std::pair<std::int64_t, int>> sums;
    for (const auto& effect : *effects) {
        // Each effect receives the running sum of its factor, starting at 0, and returns the new
        // one. The vector keeps factors in the order they first appear: effects on factors 3, 5
        // and 3 give two rows, 3 before 5.
        auto sum = std::ranges::find(sums, effect->factor, &std::pair<std::int64_t, int>::first);
        if (sum == sums.end()) sum = sums.insert(sums.end(), {effect->factor, 0});
        sum->second = effect->Evaluate(sum->second);
    }
    for (const auto& [factor, sum] : sums) {
        // A factor without a definition still gets its row, with a maximum of 0 and an empty icon
        // name.
        const auto definition = Store().GetUniqueFactor(factor);
        // No sign but a gain's: nothing gained reads "0%".
        const std::string text = ui::FactorChangeText(sum, definition ? definition->maxValue : 0);
        createFactor(
            session::AssetManager::Instance().getSprite(definition ? definition->iconImage : ""),
            sum == 0 ? text.substr(1) : text);
    }
}

void PopupPurchaseDress::createFactor(std::shared_ptr<Sprite> icon, std::string_view text) {
    mOrgFactor->SetActive(false);
    const Ref<Object> row = mOrgFactor->Clone(mFactorRoot);
    row->SetActive(true);
    // The row's own plate is an image too: the icon is the one of its part "Icon".
    const Ref<Object> part = row->Find("Icon");
    if (const auto image = part ? part->GetComponent<Image>() : nullptr) {
        // The border is read here because icon is moved away on the next line. Slicing keeps a
        // border at its own width while the middle stretches.
        const auto type = icon && icon->HasBorder() ? ImageType::Sliced : ImageType::Simple;
        image->ShowPicture(std::move(icon), NoPicture::Own, type);
    }
    if (const auto label = row->GetComponentInChildren<Text>(Inactive::Include))
        label->SetText(text);
}

void PopupPurchaseDress::OnClick_Buy() {
    PurchaseWithCurrentRoomData(false);
}

void PopupPurchaseDress::PurchaseWithCurrentRoomData(bool allinone) {
    // Nothing happens without an entry, for an entry already owned, or while an earlier purchase
    // still waits for its answer.
    if (!mData || mData->isOwn() || mBuying) return;
    if (mData->isSetDresses()) mTicket = false;
    // With a price of 1200 and 1000 gems, 200 are missing: the gem offer opens for 200 and nothing
    // is bought. With exactly 1200 gems the result is 0 and the purchase goes on. A ticket or the
    // all-in-one pass skips this check.
    const int needed = mData->finalPrice() - Store().inventory.gem.Get();
    if (needed >= 1 && !mTicket && !allinone) {
        return OfferGemsFor(needed, core::NoLeadsTo::FreeGems);
    }
    // The claim with the all-in-one pass buys without the popup being shown, and a purchase goes
    // on, to its toast and its handler, when the popup is closed meanwhile.
    mBuying = StartAsync(Purchase(allinone));
}

Task<> PopupPurchaseDress::Purchase(bool) {
    // The copy keeps the entry alive and unchanged across the waits below; SetData or an advice
    // button may replace mData before the answer arrives.
    const auto entry = mData;
    // There are three ways to buy: a set of a classic title by the entry's tid, a costume of a
    // classic title by its skin key, and anything of another title by tid, with the ticket if one
    // pays.
    if (Store().currentTitleIsClassic() && entry->isSetDresses()) {
        // A classic title sells a look on its own for its key; a set has no key, and the closet's
        // entry, which knows the set and its sale, is bought instead. The looks that the answer
        // names are then owned, by their keys: a piece owned before is not among them.
        const auto bought = co_await net::NetworkManager::Instance().UserBuyDress(
            Store().seqTitle, entry->tid, false);
        // An abandoned request is not treated as a failure: the task ends without a toast, and the
        // popup stays as it is.
        if (bought.IsAbandoned()) co_return;
        if (!bought) co_return Failed(bought.Code());
        if (const auto user = Store().userData()) {
            for (const auto& piece : bought.value) {
                if (const auto item = Store().Closet().GetDressItemData(piece->dressTid)) {
                    user->AddObtainCostumeSetKey(item->skin);
                }
            }
        }
    } else if (Store().currentTitleIsClassic()) {
        // The request is made with the skin key, which only the closet's record holds, so without
        // that record nothing is sent.
        const auto item = Store().Closet().GetDressItemData(entry->id);
        if (!item) co_return;
        const auto bought = co_await net::NetworkStory::Instance().PurchaseItem(
            Enums::ItemType::DRESS, Enums::ActionType::SAVE, mTicket, item->skin, {}, item->skin);
        if (bought.IsAbandoned()) co_return;
        if (!bought) co_return Failed(bought.Code());
        // Ownership in a classic title is answered by this key, so it is recorded before Bought
        // tells the owner to put the costume on.
        if (const auto user = Store().userData()) user->AddObtainCostumeSetKey(item->skin);
        if (const auto row = tables::CharacterTableManager::Instance().GetCharacterServerTable(
                item->seq_character)) {
            row->Current_dress = item->skin;
        }
    } else {
        const auto bought = co_await net::NetworkManager::Instance().UserBuyDress(
            Store().seqTitle, entry->tid, mTicket);
        if (bought.IsAbandoned()) co_return;
        if (!bought) co_return Failed(bought.Code());
    }
    Bought();
}

void PopupPurchaseDress::Bought() {
    Toast("{purchase_complete}", mData->productName());
    if (mPutDressHandler) mPutDressHandler(true, mEffectList);
    GetObject().SetActive(false);
}

void PopupPurchaseDress::Failed(int status) {
    Debug::LogFormat("{0} : 구매 실패 - {1}", "PopupPurchaseDress",
                     EnumName(Enums::NetworkDescTableType{status}));
    GetObject().SetActive(false);
    Toast("{purchase_fail}", mData->productName());
    // The check before the request used the balance known here, and the server can still refuse
    // for lack of gems. The offer comes after this popup has been hidden.
    if (status == static_cast<int>(Enums::NetworkDescTableType::NOT_ENOUGH_GEM)) {
        OfferGemsFor(MissingGems(mData->finalPrice()), core::NoLeadsTo::FreeGems);
    }
}

}  // namespace quillmere::popups
