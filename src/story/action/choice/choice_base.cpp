/*
 * Runs a choice button from its script entry to the sent answer. SetChoice resets the button,
 * reads the entry into mCurrentChoiceInfo, prices it and starts the entrance; TakePressesOnceShown
 * then opens a group of buttons together. A press sets mIsSelected, and Select sends the choice
 * and fetches the script of the target node. These steps share mCurrentChoiceInfo: pricing may
 * replace its factors and toast, and Send and Check_Toast read it later.
 */
#include "story/action/choice/choice_base.h"

#include <algorithm>

#include "core/debug.h"
#include "core/scene/ui_control_manager.h"
#include "core/util/ugui_util.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "net/network_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/basic/gem_shortage.h"
#include "records/content/character_data.h"
#include "records/content/story_item.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/closet_state.h"
#include "session/delivery/asset_manager.h"
#include "story/action/choice/factor.h"
#include "story/action/flow/node_controller.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/action/toast/toasts.h"
#include "story/action/ui/game_ui_manager.h"
#include "story/commands/choice/price_box.h"
#include "story/tables/calculator.h"
#include "ui/text/text_translator.h"
#include "ui/widgets/press_gauges.h"

namespace quillmere::action {
namespace {

using engine::Task;
using net::ChoiceState;
using popups::BasePopupManager;
using session::CacheDataManager;

/// The fields of a choice entry.
enum Field { kNode = 0, kFactors = 2, kLock, kItem, kToast, kText };

constexpr int kCostumeReward = 1;
constexpr int kCollectionReward = 2;
constexpr int kNotEnoughGems = 1002;

/// A reward's effect on a unique factor, as an equation on the story factor linked to it.
std::string EquationOf(std::int64_t uniqueFactor, std::int64_t effectType, int value) {
    // An unknown factor gives an empty equation.
    const auto factor = CacheDataManager::Instance().GetUniqueFactor(uniqueFactor);
    if (!factor) return {};
    const char sign = effectType == records::EffectGroupData::kSubtract ? '-' : '+';
    // For a linked factor 12 and a value of 3 this gives "12 + 3", or "12 - 3" for a subtracting
    // effect.
    return engine::Format("{0} {1} {2}", factor->linkToolFactorId, sign, value);
}

}  // namespace

// An item with reward type 0 counts as no reward. SetChoice fills the price box by this, and Send
// uses it to decide whether a price goes along.
bool ChoiceInfo::HasReward() const {
    return Item && Item->RewardType != 0;
}

void Choice_Base::Describe(engine::Schema<Choice_Base>& s) {
    QM_FIELD(mLeftGauge);
    QM_FIELD(mRightGauge);
    QM_FIELD(mHintParent);
    QM_FIELD(mCanvasGroup);
    QM_FIELD(mHintObjs);
    QM_METHOD(BoxIn);
    QM_METHOD(BoxOut);
}

void Choice_Base::OnCreate() {
    mPriceBox = GetComponentInChildren<commands::PriceBox>(engine::Inactive::Include);
}

void Choice_Base::OnDisable() {
    if (mPriceBox) mPriceBox->Dispose();
}

// ---- Showing an entry

void Choice_Base::SetChoice(std::string choiceIdx, std::string param) {
    // Has to come first: the steps below only switch on what the new entry needs, so plates, flags
    // and prices of the previous entry would otherwise remain.
    ResetChoice();
    Debug::Log("선택지 정보 : " + param);
    const auto fields = GameUtility::Split(param, SplitType::Comma);
    // The text is the last field, at index 6. An entry that is too short throws here, which keeps
    // the unchecked indexing below within range.
    const std::string text = GameUtility::ReplaceString(fields.at(kText));
    const CacheDataManager& store = CacheDataManager::Instance();

    ChoiceInfo& info = mCurrentChoiceInfo;
    info = {.NodeName = fields[kNode],
            .NodeIdx = std::move(choiceIdx),
            .ItemKey = fields[kItem],
            .ToastMsg = fields[kToast],
            .FactorInfo = fields[kFactors],
            .Item = store.GetStoryItem(fields[kItem])};

    Offer offer;
    // A locked button looks like a free one under its lock, which keeps the presses away.
    if (ApplyLock(fields[kLock]) || !info.Item) {
        SetNormalState(text);
    } else if (store.userData()->HasObtainChoiceKey(info.ItemKey)) {
        // Send marks a purchase only for AvailablePurchase, so an item the player already has is
        // not sent as bought again.
        info.State = ChoiceState::AlreadyPurchase;
        SetAlreadyPurchaseState(text);
    } else {
        info.State = ChoiceState::AvailablePurchase;
        // Comes before the log and the hint plates, since it may replace the factors, the toast
        // and the item's price.
        offer = DescribeOffer();
        SetPurchaseState(text);
        Debug::LogFormat(
            "구매 가능 {0},{1},{2}, {3},RewardType : {4}, RewardValue : {5}, Price : {6}",
            info.NodeName, info.NodeIdx, info.ItemKey, info.FactorInfo, info.Item->RewardType,
            info.Item->RewardValue, offer.price);
    }
    if (offer.hinted) FillHintPlates();

    SetActive(true);
    if (mPriceBox)
        mPriceBox->SetPrice(info.State, offer.price, !info.HasReward(), info.HasReward());
    // Presses stay off during the entrance; TakePressesOnceShown lets them in.
    TakePresses(false);
    StartAnimation();
}

// The list is taken by value, so the coroutine keeps its own copy while it waits over several
// frames.
Task<> TakePressesOnceShown(std::vector<engine::Ref<Choice_Base>> buttons) {
    // Missing and hidden buttons are dropped first, so that they cannot hold up the rest.
    std::erase_if(buttons, [](const auto& button) { return !button || !button->IsActiveSelf(); });
    // All buttons wait for the slowest one, so none can be pressed while another is still moving
    // in.
    while (std::ranges::any_of(buttons, [](const auto& button) { return button->IsComingIn(); }))
        co_await engine::NextFrame();
    for (const auto& button : buttons) button->TakePresses(true);
}

void Choice_Base::TakePresses(bool on) {
    mTakesPresses = on;
    // Out of reach of the pointer too, so that a press waits for the button.
    if (mCanvasGroup) mCanvasGroup->SetBlocksRaycasts(on && !mLocked);
}

/// True when the button is locked.
bool Choice_Base::ApplyLock(const std::string& lock) {
    // A lock reads "condition%message". An empty one leaves the button open; otherwise the
    // Calculator decides by the condition alone.
    const auto parts = GameUtility::Split(lock, SplitType::Percent);
    mLocked = !lock.empty() && !tables::Calculator::LeavesOpen(parts.at(0));
    if (!mLocked) {
        SetUnLockState();
        return false;
    }
    // Shown in its display form, as every other text of the entry is.
    const std::string message = GameUtility::ReplaceString(parts.at(1));
    SetLockState(message.empty() ? ui::TextTranslator::Translate("{game_choice_locked}") : message);
    return true;
}

Choice_Base::Offer Choice_Base::DescribeOffer() {
    switch (mCurrentChoiceInfo.Item->RewardType) {
        case kCollectionReward: return DescribeCollection();
        case kCostumeReward: return DescribeCostume();
        default: return {.price = mCurrentChoiceInfo.Item->price};
    }
}

Choice_Base::Offer Choice_Base::DescribeCollection() {
    ChoiceInfo& info = mCurrentChoiceInfo;
    const CacheDataManager& store = CacheDataManager::Instance();
    // For a collection the player already has, the entry keeps its own factors and toast.
    if (store.CollectionCheck(info.Item->RewardValue)) return {};

    if (const auto collection = store.GetCollectionData(info.Item->RewardValue)) {
        // Only the first effect of the group is used, and it replaces the entry's factors. Without
        // effects those stay.
        if (!collection->effect_group.empty()) {
            const auto& effect = *collection->effect_group.front();
            info.FactorInfo =
                EquationOf(effect.seq_factor, effect.effect_type, effect.effect_value);
        }
        info.ToastIconType = TOAST_ICON_TYPE::COLLECTION;
        info.ToastMsg = collection->collection_title;
    }
    return {.price = info.Item->price, .hinted = false};
}

Choice_Base::Offer Choice_Base::DescribeCostume() {
    ChoiceInfo& info = mCurrentChoiceInfo;
    const auto costume =
        CacheDataManager::Instance().Closet().GetDressRoomData(info.Item->RewardValue);
    // Written into the item itself, because Send and ReportRefusal read the price from there. This
    // happens for an owned costume too.
    if (costume) info.Item->price = costume->finalPrice();
    if (costume && !costume->isOwn()) {
        std::vector<std::string> equations;
        for (const auto& stat : costume->stat()) {
            equations.push_back(
                EquationOf(stat->factor, stat->effect_type(), stat->effect_value()));
        }
        // Two stats become one text such as "3 + 2[!]4 - 1". A costume without stats leaves the
        // entry's own factors in place.
        if (!equations.empty()) info.FactorInfo = engine::Join("[!]", equations);
        info.ToastIconType =
            costume->isSetDresses() ? TOAST_ICON_TYPE::COSTUME_SET : TOAST_ICON_TYPE::COSTUME;
        info.ToastMsg = costume->productName();
    }
    return {.price = info.Item->price, .hinted = false};
}

void Choice_Base::FillHintPlates() {
    const auto changes =
        ReadFactorChanges(mCurrentChoiceInfo.FactorInfo, "Choice_Base", "SetChoice");
    // Counts the changes that were read, not the plates: with three changes and two plates the
    // hint is in use and the third change is not shown.
    mCurrentChoiceInfo.UseHint = !changes.empty();
    for (std::size_t i = 0; i < std::min(changes.size(), mHintObjs.size()); ++i) {
        const auto icon = session::AssetManager::Instance().getSprite(changes[i].factor->iconImage);
        mHintObjs[i]->SetHintObj(icon, changes[i].text);
        // ResetChoice hid all the plates, so those without a change stay hidden.
        mHintObjs[i]->SetActive(true);
    }
}

void Choice_Base::HintControl(bool on) {
    if (mHintParent) mHintParent->SetActive(on);
    // While the choice buff is on, the sale tag gives way to the hint and comes back with its end.
    // Without the buff the tag is left as it is.
    if (mPriceBox && CacheDataManager::Instance().inventory.buff_choice.Get()) {
        mPriceBox->mSaleTag->SetActive(!on);
    }
}

void Choice_Base::RebindParticle(const engine::Ref<engine::Object>& particle) {
    if (particle) core::UGUIUtil::RefreshShader(*particle, true);
}

std::string Choice_Base::HintScope() const {
    return GameAdmin::Instance().mGameData.Node();
}

void Choice_Base::SetFree() {
    if (mPriceBox) mPriceBox->SetPrice(mCurrentChoiceInfo.State, 0, true, false);
}

void Choice_Base::SetLockState(const std::string&) {
    for (const auto& gauge : {mLeftGauge, mRightGauge}) {
        if (gauge) gauge->SetActive(false);
    }
}

void Choice_Base::SetUnLockState() {
    for (const auto& gauge : {mLeftGauge, mRightGauge}) {
        if (gauge) gauge->SetActive(true);
    }
}

void Choice_Base::ClearChoice() {
    mIsSelected = mSelectIng = mSelectEnd = mTakesPresses = mLocked = false;
    // Send refuses an entry that equals a default ChoiceInfo, so a cleared button cannot send
    // anything.
    mCurrentChoiceInfo = {};
    ResetGuage();
}

void Choice_Base::ResetChoice() {
    if (mPriceBox) mPriceBox->Dispose();
    for (const auto& plate : mHintObjs) plate->SetActive(false);
    ClearChoice();
    SetActive(false);
    HintControl(false);
}

// ---- The press

void Choice_Base::BoxIn() {
    if (!mTakesPresses || mCurrentChoiceInfo.State == ChoiceState::Lock) return;
    // The previous gauge task is stopped first, so that at most one runs for the button.
    mGaugeCoroutine.Stop();
    mGaugeCoroutine = StartTask(FillGauge());
}

// A release empties the gauges but leaves mIsSelected set, so it does not take back a press that
// has counted.
void Choice_Base::BoxOut() {
    if (mCurrentChoiceInfo.State == ChoiceState::Lock) return;
    mGaugeCoroutine.Stop();
    EmptyGauges();
}

Task<> Choice_Base::FillGauge() {
    // The body has no wait in it. A fill time other than zero therefore breaks the build instead
    // of being silently ignored.
    static_assert(Data_Const::LongTapFillTime == 0, "a press counts at once");
    EmptyGauges();
    mIsSelected = true;
    co_return;
}

void Choice_Base::EmptyGauges() {
    ui::FillPressGauges(mLeftGauge, mRightGauge, 0);
}

void Choice_Base::ResetGuage() {
    ui::SetUpPressGauges(mLeftGauge, mRightGauge);
}

// ---- Sending

Task<> Choice_Base::Select() {
    // Stays true through both the sending and the fetching of the script, and falls only when both
    // are over.
    mSelectIng = true;
    mSelectEnd = false;
    mSelectEnd = co_await Send();
    if (!mSelectEnd) {
        // After a failed sending the button is free to be selected again.
        mIsSelected = false;
    } else if (!co_await Node_Controller::Instance().FetchScript(mCurrentChoiceInfo.NodeName)) {
        // The choice has already gone through at this point, so mSelectEnd stays true and only the
        // error is shown.
        GameAdmin::Instance().InitErrorPopup("{ERROR_GAME_4}");
    }
    mSelectIng = false;
}

Task<bool> Choice_Base::Send() {
    const ChoiceInfo info = mCurrentChoiceInfo;
    if (info == ChoiceInfo()) {
        Debug::LogError("ChoiceInfo Load Fail.");
        co_return false;
    }
    Data_Game& state = GameAdmin::Instance().mGameData;
    // In a side story, a choice without a reward never reaches the server: the play state moves to
    // the target node here, and Select goes on to fetch its script.
    if (GameAdmin::IsSideStory() && !info.HasReward()) {
        state.SetNode(info.NodeName);
        co_return true;
    }
    if (info.State == ChoiceState::Lock) co_return false;

    // The base choice is the current node with the entry's index behind it: node "N10" and index
    // "2" give "N10_2", and an empty index gives just "N10".
    const net::ChoiceRequest request{
        .action_type = Enums::ActionType::SAVE,
        .base_choice = info.NodeIdx.empty() ? state.Node() : state.Node() + "_" + info.NodeIdx,
        .target_choice = info.NodeName,
        .id = info.ItemKey,
        .is_core = "0",
        .factor = "",
        .isPurchase = info.State == ChoiceState::AvailablePurchase,
        .price = info.HasReward() ? info.Item->price : 0,
        .choiceItemState = info.State};
    const auto sent = co_await net::NetworkManager::Instance().Choice(request);
    if (!sent) ReportRefusal(sent);
    co_return static_cast<bool>(sent);
}

void Choice_Base::ReportRefusal(const net::Outcome& refusal) const {
    Debug::LogFormat("네트워크 에러 코드 : {0}", refusal.Code());
    // The indicator is taken down for every refusal, even one that cannot be retried and gets no
    // popup here.
    core::UIControlManager::Instance().ShowIndicator(false);
    if (!refusal.CanRetry()) return;
    // A lack of gems leads to an offer for the missing amount, which needs the item's price.
    // Without an item the refusal's own description is shown.
    if (refusal.Code() == kNotEnoughGems && mCurrentChoiceInfo.Item) {
        popups::OfferGemsFor(popups::MissingGems(mCurrentChoiceInfo.Item->price),
                             core::NoLeadsTo::FreeGems);
    } else {
        BasePopupManager::Instance().OpenErrorMesPopup(refusal.Description());
    }
}

// A toast with an icon is handed to the icon control and the task ends at once, while a plain one
// holds the caller for as long as it is shown.
Task<> Choice_Base::Check_Toast(float t) {
    if (mCurrentChoiceInfo.ToastMsg.empty()) co_return;
    if (mCurrentChoiceInfo.ToastIconType != TOAST_ICON_TYPE::NONE) {
        GameUIManager::Instance().mToastIconCtrl->AddToast(mCurrentChoiceInfo.ToastIconType,
                                                           mCurrentChoiceInfo.ToastMsg);
        co_return;
    }
    core::UIControlManager::Instance().ShowToast(mCurrentChoiceInfo.ToastMsg, t);
    co_await engine::Seconds(t);
}

}  // namespace quillmere::action
