/*
 * Shows one costume and lets the player wear it. SetCostumeBox stores the record, asks for a
 * thumbnail if wanted, works out a State from the record's group type and purchase item, and draws
 * the box from that. The thumbnail arrives later through a callback and fades the box in once
 * more. While the box is enabled, state changes and sale events redraw the price. A click sends an
 * edit to the server, and the holder's change callback hears of its success.
 */
#include "story/classic/popups/costume_box.h"

#include "core/debug.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/toggle.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "net/network_story.h"
#include "session/cache_data_manager.h"
#include "session/older/server_data_manager.h"
#include "story/classic/stage/screen_shot.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/managers/story_item_manager.h"
#include "ui/text/wording.h"

namespace quillmere::classic {

using namespace engine;
using records::SaleEvent;
using session::CacheDataManager;
using session::ServerDataManager;

namespace {

/// Texture pixels of a thumbnail for each unit of its rectangle.
constexpr float kThumbnailScale = 2;

/// The face and the brows belong to the expression, not to the costume.
tables::Costume WithoutExpression(std::string_view costume) {
    tables::Costume parts = tables::ReadCostume(costume);
    // With both parts set to "0" in either costume, two looks that differ only in expression
    // compare as equal.
    parts.at(tables::kFace) = parts.at(tables::kAccessory2) = "0";
    return parts;
}

}  // namespace

QM_COMPONENT(CostumeBox);
QM_COMPONENT(PopupPurchaseItem);

int CostumeInfo::GetContainType() const {
    if (const auto type = TryParseInt(CostumeGroupType)) return *type;
    Debug::LogErrorFormat("{0} : 코스튬 그룹 타입은 정수값이어야 합니다. (입력값: {1})",
                          "CostumeInfo", CostumeGroupType);
    return -1;
}

void CostumeBox::Describe(Schema<CostumeBox>& s) {
    QM_FIELD(mCanvasGroup);
    QM_FIELD(mContentPanel);
    QM_FIELD(mThumbnailImg);
    QM_FIELD(mDiscountToggle);
    QM_FIELD(mUseImg);
    QM_FIELD(mPurchaseGo);
    QM_FIELD(mBtn);
    QM_FIELD(mNameText);
    QM_FIELD(mPriceText);
    QM_FIELD(mLockPanel);
    QM_FIELD(mLockText);
    QM_FIELD(mBoxOrder);
}

bool CostumeBox::isLocked() const {
    return mLockPanel->IsActiveSelf();
}

bool CostumeBox::isUsed() const {
    return mUseImg->IsActiveSelf();
}

bool CostumeBox::isDiscounted() const {
    return mDiscountToggle->IsOn();
}

void CostumeBox::OnEnable() {
    // OnDisable drops this subscription, so it has to be made anew each time the box is enabled.
    mStateDisposable = mState.Subscribe(*this, [this](State) { ShowPrice(); });
}

bool CostumeBox::SetCostumeBox(CostumeInfo costumeInfo, float delay, float fadeDuration,
                               Ease easeType, bool deactiveOnStart, bool refreshTexture,
                               TextureCallback textureCallbackOrNull, Callback changeCallbackOrNull,
                               Callback purchaseCallbackOrNull) {
    // Stored first, because the thumbnail request, FindState and ShowState all read the record
    // from the member.
    mCostumeInfo = std::move(costumeInfo);
    if (changeCallbackOrNull) mChangeCallback = std::move(changeCallbackOrNull);
    if (purchaseCallbackOrNull) mPurchaseCallback = std::move(purchaseCallbackOrNull);

    const Fade fade{fadeDuration, easeType, deactiveOnStart};
    if (refreshTexture) RequestThumbnail(delay, fade, std::move(textureCallbackOrNull));
    // FindState fills mLinkedItem before the state is set, which matters because the state's
    // subscriber, ShowPrice, reads the price from that item.
    mState.Set(FindState());
    // By now the record and any given callbacks have been replaced. None stops here, before the
    // box's texts, alpha and active flag are touched.
    if (state() == State::None) return false;

    ShowState();
    // A fade still running from an earlier call would go on overwriting the alpha set next.
    KillTweens(mCanvasGroup);
    mCanvasGroup->SetAlpha(1);
    SetActive(!deactiveOnStart);
    DelayedCall(*mCanvasGroup, delay, [this, fade] { FadeIn(fade); });
    return true;
}

void CostumeBox::Refresh() {
    // A fade of 0 seconds makes FadeIn return early, so the box stays visible at full alpha. The
    // callbacks are left out and thus kept.
    if (mCostumeInfo) SetCostumeBox(*mCostumeInfo, 0, 0, mLastEaseType, false, false);
}

void CostumeBox::RequestThumbnail(float delay, Fade fade, TextureCallback callback) {
    // The old picture goes at once, so the previous costume is not seen while the new one is being
    // made.
    mThumbnailImg->ShowPicture(nullptr, NoPicture::None);
    mThumbnailImg->SetActive(true);

    const int request = ++mThumbnailRequests;
    const auto onArrival = [this, request, fade, callback](bool made,
                                                           ScreenShot::TexturePtr texture) {
        // After requests 1 and 2, the answer to 1 finds 1 != 2 and is dropped, and its texture
        // callback never runs.
        if (request != mThumbnailRequests) return;
        mThumbnailImg->ShowPicture(
            made ? Sprite::FromTexture(texture, {.pivot = Vec2(0)}) : nullptr, NoPicture::None);
        if (callback) callback(made);
        // The request goes out before the state is worked out, so the state is read on arrival. A
        // box with nothing to show is not faded in.
        if (state() != State::None) FadeIn(fade);
    };
    // A rectangle of 150 by 200 units asks for a shot of 300 by 400 pixels.
    const Vec2 pixels = mThumbnailImg->GetTransform().Size() * kThumbnailScale;
    ScreenShot::Instance().GetCharacterScreenShotWithCamera(
        mCostumeInfo->CharacterIdx, mCostumeInfo->Costume, RoundToInt(pixels.x),
        RoundToInt(pixels.y), delay, Vec2(0), 1, Guard(onArrival));
}

CostumeBox::State CostumeBox::FindState() {
    using enum Enums::CostumeGroupType;
    const Enums::CostumeGroupType type{mCostumeInfo->GetContainType()};
    // Looked up before any return, so that mLinkedItem never belongs to an earlier record. It may
    // be null for basic and free costumes, which need no item.
    mLinkedItem = tables::StoryItemManager::Instance().GetItem(mCostumeInfo->PurchaseKey);
    if (type == BASIC_COSTUME || type == FREE_COSTUME) return State::Wearable;
    if (!mLinkedItem) {
        Debug::LogWarningFormat("구매 키가 없는 아이템: {0} - {1}", mCostumeInfo->CostumeName,
                                mCostumeInfo->PurchaseKey);
        return State::None;
    }
    // Tested before the group type, so a STORY_PURCHASE_COSTUME whose item is available is
    // Wearable and not Locked.
    if (mLinkedItem->available) return State::Wearable;
    if (type == STORY_FREE_COSTUME || type == STORY_PURCHASE_COSTUME) return State::Locked;
    return type == SALES_COSTUME ? State::Purchasable : State::None;
}

bool CostumeBox::IsWorn() const {
    const std::string look =
        tables::CharacterTableManager::Instance().GetCurrentCostumeInfo(mCostumeInfo->CharacterIdx);
    return WithoutExpression(look) == WithoutExpression(mCostumeInfo->Costume);
}

void CostumeBox::ShowState() {
    const bool worn = IsWorn();
    // Every redraw passes here, and without the removal each one would add another PutOn to the
    // same click. Costumes that are worn, locked or still for sale end up with no click action.
    mBtn->onClick.RemoveAllListeners();
    if (state() == State::Wearable && !worn) mBtn->onClick.Add(*this, [this] { PutOn(); });

    mContentPanel->SetActive(true);
    mNameText->SetText(mCostumeInfo->CostumeName);
    mUseImg->SetActive(worn);
    mPurchaseGo->SetActive(state() == State::Purchasable);
    ShowPrice();

    const std::string& description = mCostumeInfo->Description;
    const bool described = !description.empty() && description != tables::kNotSet;
    mLockText->SetText(described ? description : "Unknown");
    mLockPanel->SetActive(state() == State::Locked);
}

void CostumeBox::ShowPrice() {
    // Cleared before the state is tested, so a box that is no longer for sale keeps no discount
    // mark.
    mDiscountToggle->SetIsOn(false);
    if (state() != State::Purchasable) return;
    mPriceText->SetText(ui::AmountText(mLinkedItem->price));

    // Both subscriptions share a handler that ignores the event itself and looks up the title's
    // current Cloth sale.
    const auto onSale = [this](const auto&) { OnSaleEvent(); };
    const ServerDataManager& store = ServerDataManager::Instance();
    store.SubscribeSaleEvent(SaleEvent::ContentType::Total, 0, onSale);
    store.SubscribeSaleEvent(SaleEvent::ContentType::Title, CacheDataManager::Instance().seqTitle,
                             onSale);
}

void CostumeBox::OnSaleEvent() {
    const auto sale = ServerDataManager::Instance().GetSaleEvent(
        CacheDataManager::Instance().seqTitle, SaleEvent::SaleType::Cloth);
    const int price = mLinkedItem->price;
    mDiscountToggle->SetIsOn(sale != nullptr);
    // With no sale the full price is written back, which undoes a discount shown earlier.
    mPriceText->SetText(ui::AmountText(sale ? sale->GetDiscountedPrice(price) : price));
}

void CostumeBox::FadeIn(Fade fade) {
    // Returns before the activation below, so a box set with deactiveOnStart needs a duration
    // above 0 to appear.
    if (fade.seconds <= 0) return;
    mLastEaseType = fade.ease;
    // The box is made active first, then faded up from alpha 0.
    if (fade.activates) SetActive(true);
    mCanvasGroup->SetAlpha(0);
    TweenFade(mCanvasGroup, 1, fade.seconds).SetEase(fade.ease);
}

// The server is told the purchase key, not the costume string. On failure nothing happens, and on
// success the box does not redraw itself: that is left to mChangeCallback.
void CostumeBox::PutOn() {
    const net::CharacterEdit edit{.seqCharacter = std::to_string(mCostumeInfo->CharacterIdx),
                                  .currentDress = mCostumeInfo->PurchaseKey};
    net::NetworkStory::Instance().CharacterServerTable(Enums::ActionType::EDIT, edit,
                                                       Guard([this](const net::Result<>& edited) {
                                                           if (edited && mChangeCallback)
                                                               mChangeCallback();
                                                       }));
}

void PopupPurchaseItem::Describe(Schema<PopupPurchaseItem>& s) {
    QM_FIELD(mCostumeBox);
    QM_FIELD(mText);
    QM_FIELD(mCanvasGroup);
}

}  // namespace quillmere::classic
