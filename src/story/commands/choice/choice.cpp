/*
 * Turns a choice cell into a button and carries out its answer. SetObject clears the button, reads
 * the cell and settles lock, hints and price, and only an unlocked button gets a click handler. A
 * tap leads to Answer, which sends the choice to the server and calls Take on success; a story
 * other than a main one goes straight to Take unless the button is set to send. Take records the
 * answer in state shared with the story scene and starts the target script. `sSender` is shared by
 * the buttons, so that one answer at a time is on its way.
 */
#include "story/commands/choice/choice.h"

#include "engine/canvas/canvas_group.h"

#include "core/debug.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "net/network_story.h"
#include "records/content/character_data.h"
#include "records/content/title_data.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"
#include "story/classic/overlays/story_toast.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"
#include "story/classic/touch_panel.h"
#include "story/commands/choice/choice_timer.h"
#include "story/tables/calculator.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "story/tables/managers/story_item_manager.h"
#include "ui/text/factor_text.h"
#include "ui/text/text_translator.h"
#include "ui/widgets/press_gauges.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using session::CacheDataManager;
using tables::kNotSet;
namespace StoryData = classic::StoryData;

namespace {

/// A hint's amount in the unit of the factor's gauges; one that is no number stands as written.
std::string HintText(char sign, std::string_view amount, int maximum) {
    const auto value = TryParseInt(amount);
    if (!value) return Format(" {0} {1}", sign, amount);
    // Widened to 64 bits before the sign changes, because negating the smallest int would
    // overflow. A '-' with "5" passes on -5.
    return ui::FactorChangeText(sign == '-' ? -std::int64_t{*value} : *value, maximum, true);
}

}  // namespace

ChoiceCommand::ChoiceCommand(std::string_view cell) {
    constexpr std::size_t kFields = 6;
    std::vector<std::string> fields = Split(cell, StoryData::mComma);
    if (fields.size() < kFields) {
        Debug::LogErrorFormat("Choice : a choice needs six fields ({0})", cell);
        // Missing fields are filled with the unset mark: "A[,]x" gives the target "A" and leaves
        // the other four members unset. The second field is not read.
        fields.resize(kFields, kNotSet);
    }
    target = fields[0];
    factors = fields[2];
    lock = fields[3];
    itemKey = fields[4];
    toast = fields[5];
}

QM_COMPONENT(Choice);

void Choice::Describe(Schema<Choice>& s) {
    QM_FIELD(mChoiceClickType);
    QM_FIELD(mLeftGauge);
    QM_FIELD(mRightGauge);
    QM_FIELD(mPriceBox);
    QM_FIELD(mSendServerInSideChapter);
    QM_FIELD(mHintParent);
    QM_FIELD(mHintObjs);
    QM_METHOD(OnClick);
    QM_METHOD(BoxIn);
    QM_METHOD(BoxOut);
}

void Choice::OnCreate() {
    // A button that starts hidden is first shown by SetObject, whose work must not be undone.
    if (!mInitialized) Initialize();
}

void Choice::OnDisable() {
    if (mPriceBox) mPriceBox->Dispose();
    mIsSelect = false;
}

void Choice::Initialize() {
    mInitialized = true;
    if (!mPriceBox) mPriceBox = GetComponentInChildren<PriceBox>(Inactive::Include);
    if (mPriceBox) mPriceBox->Dispose();
    if (mChoiceClickType == ChoiceClickType::LONG_TAP) ResetGuage();
    // The same button serves many rows, so the handler of an earlier answer must go; a locked
    // button then stays without one.
    mBtnClickEvent = nullptr;
    mChoiceItemState = ChoiceState::Normal;
    price = 0;
    mIsSelect = mUseHint = false;
    if (mHintParent) mHintParent->SetActive(false);
    for (const Ref<Choice_HintObj>& badge : mHintObjs) badge->SetActive(false);
    SetActive(false);
}

void Choice::SetObject(int idx, std::string, std::string cell, std::string isObtain) {
    // A virtual call, so a subclass's own Initialize runs again for each answer shown.
    Initialize();
    const ChoiceCommand command(cell);
    SetUnlockState();
    const auto item = command.itemKey == kNotSet
                          ? nullptr
                          : tables::StoryItemManager::Instance().GetItem(command.itemKey);
    const auto lockMessage = LockMessage(command.lock);
    if (lockMessage) SetLockState(*lockMessage);
    SetHint(command.factors);

    // A locked button keeps the Normal state and a price of 0. For an open one, an item already
    // available costs nothing, while one that is not, priced 30, becomes AvailablePurchase at 30.
    if (item && !lockMessage) {
        mChoiceItemState =
            item->available ? ChoiceState::AlreadyPurchase : ChoiceState::AvailablePurchase;
        if (!item->available) price = item->price;
    }
    if (mChoiceItemState == ChoiceState::AlreadyPurchase) {
        SetAlreadyPurchaseState("");
    } else if (price > 0) {
        SetPurchaseState(std::to_string(price));
    } else {
        SetNomalState("");
    }
    // Must follow the steps above, since Unlock copies the state and the price into the request.
    if (!lockMessage) Unlock(idx, command, isObtain);

    // An item with a price type other than GEM shows no price box. A choice without an item still
    // goes through SetPrice.
    if (mPriceBox && item && item->price_type != Enums::ItemPriceType::GEM) {
        mPriceBox->SetActive(false);
    } else if (mPriceBox) {
        const bool isMainChoice = Contains(command.itemKey, "Main_Choice");
        mPriceBox->SetPrice(mChoiceItemState, price, isMainChoice, !isMainChoice);
    }
    SetActive(true);
    StartAnimation();
}

// The cell reads "condition[%]message". No result means that the button is open, either because no
// lock is set or because its condition holds; a lock without a message of its own gets the
// translated default.
std::optional<std::string> Choice::LockMessage(const std::string& lock) {
    if (lock == kNotSet) return std::nullopt;
    const auto parts = Split(lock, StoryData::mPercent);
    if (tables::Calculator::LeavesOpen(parts[0])) return std::nullopt;
    if (parts.size() > 1 && !parts[1].empty()) return parts[1];
    return ui::TextTranslator::Translate("{Text_mes_167}");
}

void Choice::SetHint(const std::string& hints) {
    const auto& title = CacheDataManager::Instance().currentTitleData();
    // Only title data that says it has no hints turns them off; when there is no title data they
    // are shown.
    if (hints == kNotSet || !mHintParent || (title && !title->hasHint)) return;
    for (const std::string& entry : Split(hints, "[!]")) AddHint(entry);
}

void Choice::AddHint(const std::string& entry) {
    // Both signs are made '-' for the split, so "3+5" gives the index "3" and the amount "5". The
    // sign is looked up again in the untouched entry below.
    const auto parts = Split(Replace(entry, "+", "-"), '-');
    if (parts.size() < 2) {
        return Debug::LogErrorFormat("{0} : {1} - splitCommand is invalid (size : {2})", "Choice",
                                     entry, parts.size());
    }
    const auto index = TryParseInt(parts[0]);
    if (!index) {
        return Debug::LogErrorFormat("{0} : {1} - failed to parse variableIndex", "Choice", entry);
    }
    // A zero amount is no hint. An amount that is no number does not equal 0, so it goes on and is
    // shown as written.
    if (TryParseInt(parts[1]) == 0) return Debug::Log("Factor value = 0");
    const auto factor = CacheDataManager::Instance().GetUniqueFactorByLink(*index);
    if (!factor) return;

    // Set before a badge is looked for, so the hint counts even when no badge is free.
    mUseHint = true;
    // Initialize hid every badge, so an inactive one is free and the entries fill them in order.
    const auto badge =
        std::ranges::find_if(mHintObjs, [](const auto& b) { return !b->IsActiveSelf(); });
    if (badge == mHintObjs.end()) return;
    (*badge)->SetHintObj(session::AssetManager::Instance().getObject<Sprite>(factor->iconImage),
                         HintText(Contains(entry, "+") ? '+' : '-', parts[1], factor->maxValue));
    (*badge)->SetActive(true);
}

void Choice::Unlock(int idx, const ChoiceCommand& command, const std::string& isObtain) {
    const auto& factors = tables::StoryFactorTableManager::Instance();
    // Built when the button is shown, so a later tap sends the price and state that the reader
    // saw. In script "ch1", answer 2 has the base choice "ch1_2".
    const net::ChoiceRequest request{
        .action_type = Enums::ActionType::SAVE,
        .base_choice = Format("{0}_{1}", HintScope(), idx),
        .target_choice = command.target,
        .id = command.itemKey,
        .is_core = isObtain,
        .factor = command.factors == kNotSet ? kNotSet : factors.ParseEquation(command.factors),
        .isPurchase = mChoiceItemState == ChoiceState::AvailablePurchase,
        .price = price,
        .choiceItemState = mChoiceItemState};
    // Captured by copy, because the caller's command and this request are gone by the time of a
    // tap.
    mBtnClickEvent = [=, this] { Answer(command, request); };
}

void Choice::OnLateUpdate() {
    // Out of the pointer's reach too, so that a press waits for the button rather than being lost.
    const bool coming = IsComingIn();
    // The group is made the first time the button is seen coming in and is kept afterwards, so a
    // button without an entry never gets one.
    if (!coming && !mReach) return;
    if (!mReach) mReach = GetObject().AddComponent<engine::CanvasGroup>();
    mReach->SetBlocksRaycasts(!coming);
}

bool Choice::TakesTap() const {
    // Needs an unlocked button, a ready scene and no answer of any button still on its way.
    return mBtnClickEvent && *Scene_Story::mIsReady && !*sSender;
}

void Choice::OnClick() {
    // A copy, since the answer may rebuild this very button.
    const auto click = mBtnClickEvent;
    if (TakesTap()) click();
}

void Choice::Answer(const ChoiceCommand& command, net::ChoiceRequest request) {
    const bool isSideStory =
        Enums::StoryType{CacheDataManager::Instance().storyType} != Enums::StoryType::MAIN;
    // No request is made here: the current story info is copied, pointed at the target script and
    // set to its first line.
    if (isSideStory && !mSendServerInSideChapter) {
        records::StoryInfo next = *Scene_Story::mStoryInfo;
        next.StoryXmlName = command.target;
        next.LineIdx = 0;
        return Take(command, next);
    }
    // A choice without factors sends what GetFactorData returns at the time of the tap.
    if (request.factor == kNotSet) {
        request.factor = tables::StoryFactorTableManager::Instance().GetFactorData();
    }
    // Read now, since `request` is moved away in the call below.
    const bool isPaid = request.isPurchase;
    // Holds back every button until the reply, which clears it on success and failure alike; left
    // set, it would block all further taps.
    sSender = this;
    net::NetworkStory::Instance().Choice(
        std::move(request), Guard([=, this](const net::Result<records::StoryInfo>& result) {
            sSender = nullptr;
            if (result) return Take(command, result.value);
            // After a failure the button can be tapped again. The timer is paused only for a paid
            // answer that can be retried.
            if (isPaid && result.CanRetry() && linkedTimer) linkedTimer->SetPaused(true);
        }),
        mSendServerInSideChapter ? command.itemKey + "/" + command.target : command.itemKey);
}

void Choice::Take(const ChoiceCommand& command, const records::StoryInfo& next) {
    // All of the answer's state is set before StartStory, so that whatever it starts finds the
    // answer recorded.
    mServerResponse = true;
    mIsSelect = true;
    Scene_Story::mCurrentFactorData = command.factors;
    if (command.toast != kNotSet) classic::StoryToast::Instance().mSaveMsg = command.toast;
    // A blank or unset target still records the answer but starts no script.
    if (!IsBlank(next.StoryXmlName) && next.StoryXmlName != kNotSet) {
        Scene_Story::mSceneStory->StartStory(next);
    }
}

void Choice::HintControl(bool on) {
    if (mHintParent) mHintParent->SetActive(on);
    // With `buff_choice` set in the inventory, the sale tag and the hints take turns: showing the
    // hints hides the tag.
    if (mPriceBox && CacheDataManager::Instance().inventory.buff_choice.Get()) {
        mPriceBox->mSaleTag->SetActive(!on);
    }
}

std::string Choice::HintScope() const {
    return Scene_Story::mStoryInfo->StoryXmlName;
}

void Choice::EndAnimation() {
    classic::TouchPanel::Instance()->SetState(true);
}

void Choice::ShowGauges(bool shown) {
    for (const Ref<Image>& gauge : {mLeftGauge, mRightGauge}) {
        if (gauge) gauge->SetActive(shown);
    }
}

void Choice::EmptyGauges() {
    ui::FillPressGauges(mLeftGauge, mRightGauge, 0);
}

void Choice::ResetGuage() {
    ui::SetUpPressGauges(mLeftGauge, mRightGauge);
}

// Answers at once here. As a task, it lets a subclass fill its gauges over time and answer at the
// end.
Task<> Choice::FillGauge() {
    EmptyGauges();
    OnClick();
    co_return;
}

void Choice::BoxIn() {
    // A second press replaces the fill in progress, so that two never run together.
    mFill.Stop();
    mFill = StartTask(FillGauge());
}

void Choice::BoxOut() {
    // Stopped before the gauges are emptied, so that a subclass's running fill can neither refill
    // them nor go on to answer.
    mFill.Stop();
    EmptyGauges();
}

}  // namespace quillmere::commands
