/*
 * Drives two developer panels. The first mirrors the log into a text and runs a sentence through
 * the banned-word filter. The second walks ads through initialize, load and show, keeping a handle
 * per ad kind that all its steps share. Its `OnUpdate` asks the ad kit for the current state every
 * frame and enables the buttons to match, so the button methods never touch the buttons
 * themselves. Ad events come back only as log lines.
 */
#include "qa/demo_panels.h"

#include <fmt/format.h>

#include "core/prefs/prefs.h"
#include "core/words/banned_word_manager.h"
#include "engine/base/json.h"
#include "engine/base/settings.h"
#include "engine/canvas/button.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/text/input_field.h"
#include "engine/text/text.h"

namespace quillmere::qa {

using namespace engine;
using platform::QUIBAdKit;

QM_COMPONENT(Sample);
QM_COMPONENT(QUIBAdKitExample);

namespace {

// Indexed by the numeric value of `LogLevel`, so the order must follow that enum.
constexpr std::string_view kLevelNames[] = {"Info", "Warning", "Error"};
// The index of a name is also cast to `AdPosition` when the banner is initialized, so the order
// must match that enum as well as the labels.
constexpr std::string_view kBannerPositions[] = {"Top",      "Bottom",     "TopLeft",
                                                 "TopRight", "BottomLeft", "BottomRight"};
// Counted in bytes, not characters; the Korean letters in the test sentence take three each in
// UTF-8.
constexpr std::size_t kLogLimit = 16'000;
constexpr std::string_view kTestSentence = "오늘 Quillmere 금칙어 filter를 test 합니다, damn it";

}  // namespace

// ---- The banned-word filter

void Sample::Describe(Schema<Sample>& s) {
    QM_FIELD(_text);
    QM_FIELD(mLog);
    QM_METHOD(Clear);
    QM_METHOD(ApplyBannedWordsFilter);
    QM_METHOD(ClearLog);
}

void Sample::OnStart() {
    if (_text) _text->SetText(kTestSentence);
    mListener = std::make_unique<LogListener>([this](LogLevel level, std::string_view message) {
        // New messages go in at the front, so the cut below drops the oldest text at the end.
        log.insert(0, fmt::format("[{}]{}\n\n", kLevelNames[static_cast<int>(level)], message));
        if (log.size() > kLogLimit) log.resize(kLogLimit);
        ShowLog();
    });
    const auto filter = core::BannedWordManager::Instance();
    // The handler ignores what it is given; it is attached before the process starts.
    filter->AttachEventHandler(*this, [](auto) {});
    filter->StartBannedWordProcess();
}

void Sample::OnDestroy() {
    // The listener's callback captures `this`, so it must not outlive the panel.
    mListener.reset();
}

void Sample::ShowLog() {
    if (mLog) mLog->SetText(log);
}

void Sample::Clear() {
    core::Prefs::DeleteAll();
}

void Sample::ApplyBannedWordsFilter() {
    if (!_text) return;
    _text->SetText(core::BannedWordManager::Instance()->ApplyBannedWordsFilter(
        _text->GetText(), "****", "zh-hant", "cn", "sentence"));
}

void Sample::ClearLog() {
    // Clearing the string alone would leave the old text on screen until the next message.
    log.clear();
    ShowLog();
}

// ---- The ad kit

void QUIBAdKitExample::Describe(Schema<QUIBAdKitExample>& s) {
    QM_FIELD(testDevice);
    QM_FIELD(mDebugState);
    QM_FIELD(mInfo);
    QM_FIELD(mBannerPosition);
    QM_FIELD(mConsentShow);
    QM_FIELD(mConsentSet);
    QM_FIELD(mRewardInit);
    QM_FIELD(mRewardLoad);
    QM_FIELD(mRewardShow);
    QM_FIELD(mInterstitialInit);
    QM_FIELD(mInterstitialLoad);
    QM_FIELD(mInterstitialShow);
    QM_FIELD(mBannerInit);
    QM_FIELD(mBannerLoad);
    QM_FIELD(mBannerDestroy);
    QM_METHOD(SwitchDebugState);
    QM_METHOD(InitializeWithShowADXConsent);
    QM_METHOD(InitializeWithSetConsentState);
    QM_METHOD(LevelUp);
    QM_METHOD(GoldUp);
    QM_METHOD(RewardVideoInitialize);
    QM_METHOD(RewardVideoLoad);
    QM_METHOD(RewardVideoShow);
    QM_METHOD(InterstitialInitialize);
    QM_METHOD(InterstitialLoad);
    QM_METHOD(InterstitialShow);
    QM_METHOD(SelectBannerPosition);
    QM_METHOD(AdaptiveBannerInitialize);
    QM_METHOD(AdaptiveBannerLoad);
    QM_METHOD(AdaptiveBannerDestroy);
}

std::string QUIBAdKitExample::Setting(std::string_view name) const {
    return World::Current().Get<Settings>().GetString(name, "");
}

void QUIBAdKitExample::OnStart() {
    if (testDevice) testDevice->SetText(Setting("ads.test_device"));
    // Puts the first name, "Top", on the label, so that it agrees with the initial selection.
    SelectBannerPosition(0);
}

void QUIBAdKitExample::OnUpdate() {
    const bool kit = QUIBAdKit::IsInitialzed();
    const auto enable = [](const Ref<Button>& button, bool on) {
        if (button) button->SetInteractable(on);
    };
    // Both consent buttons start the kit, so they are open only until it is initialized; the
    // initialize buttons below open after that.
    enable(mConsentShow, !kit);
    enable(mConsentSet, !kit);
    const bool reward = QUIBAdKit::Ad::IsInitialzed(RewardVideoAd);
    enable(mRewardInit, kit && !reward);
    // For a rewarded video, initialize, load and show open in turn: loading needs an initialized
    // ad that isn't loaded yet, and showing needs a loaded one.
    enable(mRewardLoad, reward && !QUIBAdKit::RewardVideo::IsLoaded(RewardVideoAd));
    enable(mRewardShow, QUIBAdKit::RewardVideo::IsLoaded(RewardVideoAd));
    const bool interstitial = QUIBAdKit::Ad::IsInitialzed(InterstitialAd);
    enable(mInterstitialInit, kit && !interstitial);
    enable(mInterstitialLoad, interstitial && !QUIBAdKit::Interstitial::IsLoaded(InterstitialAd));
    enable(mInterstitialShow, QUIBAdKit::Interstitial::IsLoaded(InterstitialAd));
    const bool banner = QUIBAdKit::Ad::IsInitialzed(AdaptiveBannerAd);
    enable(mBannerInit, kit && !banner);
    // The banner has no show step and its loaded state isn't asked for, so load and destroy both
    // stay enabled as long as it is initialized.
    enable(mBannerLoad, banner);
    enable(mBannerDestroy, banner);
    if (mDebugState) mDebugState->SetText(debugState == 1 ? "True" : "False");
    if (mInfo) {
        mInfo->SetText(
            fmt::format("Level : {}\nGold : {}", addtionalInfo.level, addtionalInfo.gold));
    }
}

void QUIBAdKitExample::SwitchDebugState() {
    // The value is handed to the kit only in `InitializeWithShowADXConsent`; a later switch
    // changes just the label.
    debugState = debugState == 1 ? 0 : 1;
}

void QUIBAdKitExample::SendAdditionalInfo() const {
    // Sends both values each time, not only the changed one. With the starting values the JSON
    // holds level 1 and gold 100.
    QUIBAdKit::SetAdditionalInfo(
        DumpJson({{"level", addtionalInfo.level}, {"gold", addtionalInfo.gold}}));
}

void QUIBAdKitExample::InitializeWithShowADXConsent() {
    std::vector<std::string> devices;
    // An empty input field adds no entry, so the device list is then empty.
    if (testDevice && !testDevice->GetText().empty()) devices.push_back(testDevice->GetText());
    QUIBAdKit::InitializeWithShowADXConsent(
        Setting("ads.app_id"), debugState, std::move(devices), [](const std::string& state) {
            LogInfo(fmt::format("{}::onAdKitConsentCompleted::{}", TAG, state));
        });
    // Sent right after the call, without waiting for the consent callback.
    // `InitializeWithSetConsentState` sends nothing, so on that path the values first go out with
    // `LevelUp` or `GoldUp`.
    SendAdditionalInfo();
}

void QUIBAdKitExample::InitializeWithSetConsentState() {
    QUIBAdKit::InitializeWithSetConsentState(Setting("ads.app_id"), 1);
}

void QUIBAdKitExample::LevelUp() {
    ++addtionalInfo.level;
    SendAdditionalInfo();
}

void QUIBAdKitExample::GoldUp() {
    addtionalInfo.gold += 100;
    SendAdditionalInfo();
}

platform::EventHandlers QUIBAdKitExample::LoggingHandlers(bool rewarded) const {
    // The returned lambda keeps only a view of the name. That holds because literals are passed; a
    // temporary string would dangle by the time the event fires.
    const auto say = [](std::string_view name) {
        return [name] { LogInfo(fmt::format("{}::{}", TAG, name)); };
    };
    platform::EventHandlers::Builder handlers;
    handlers.OnAdLoaded(say("onAdLoaded"))
        .OnAdOpening(say("onAdOpening"))
        .OnAdClosed(say("onAdClosed"))
        .OnAdFailedToLoad(
            [](int code) { LogInfo(fmt::format("{}::onAdFailedToLoad {}", TAG, code)); })
        .OnPaidEvent([](double) { LogInfo(fmt::format("{}::onPaidEvent", TAG)); });
    // Rewarded ads also log a failed show and the reward; the other kinds log clicks instead.
    if (rewarded) {
        handlers.OnAdFailedToShow(say("onAdFailedToShow")).OnAdReward(say("onAdReward"));
    } else {
        handlers.OnAdClick(say("onAdClick"));
    }
    return handlers.Build();
}

void QUIBAdKitExample::RewardVideoInitialize() {
    RewardVideoAd =
        QUIBAdKit::RewardVideo::Initialize(Setting("ads.rewarded_unit_id"), LoggingHandlers(true));
}

void QUIBAdKitExample::RewardVideoLoad() {
    QUIBAdKit::RewardVideo::LoadAd(RewardVideoAd, "Orlix-RewardVideo-Load-AdPlacementInfo");
}

void QUIBAdKitExample::RewardVideoShow() {
    // Checked again here because the button's state is only as fresh as the last update.
    if (!QUIBAdKit::RewardVideo::IsLoaded(RewardVideoAd)) return;
    QUIBAdKit::RewardVideo::Show(RewardVideoAd, "Orlix-RewardVideo-Show-AdPlacementInfo");
    // The handle is used for one showing; the next video needs a new one from
    // `RewardVideoInitialize`.
    RewardVideoAd.reset();
}

void QUIBAdKitExample::InterstitialInitialize() {
    InterstitialAd = QUIBAdKit::Interstitial::Initialize(Setting("ads.interstitial_unit_id"),
                                                         LoggingHandlers(false));
}

void QUIBAdKitExample::InterstitialLoad() {
    QUIBAdKit::Interstitial::LoadAd(InterstitialAd, "Orlix-Interstitial-Load-AdPlacementInfo");
}

void QUIBAdKitExample::InterstitialShow() {
    if (!QUIBAdKit::Interstitial::IsLoaded(InterstitialAd)) return;
    QUIBAdKit::Interstitial::Show(InterstitialAd, "Orlix-Interstitial-Show-AdPlacementInfo");
    InterstitialAd.reset();
}

void QUIBAdKitExample::SelectBannerPosition(int index) {
    // An index outside 0 to 5 is ignored and the earlier selection stays.
    if (index < 0 || index >= std::ssize(kBannerPositions)) return;
    bannerPositionSelected = index;
    if (mBannerPosition) mBannerPosition->SetText(kBannerPositions[index]);
}

void QUIBAdKitExample::AdaptiveBannerInitialize() {
    // The position is read at this moment. Selecting another one later changes the label, but
    // reaches a banner only through the next initialize.
    AdaptiveBannerAd = QUIBAdKit::AdaptiveBanner::Initialize(
        Setting("ads.banner_unit_id"), platform::AdSize::AD_SIZE_320x50,
        static_cast<platform::AdPosition>(bannerPositionSelected), LoggingHandlers(false));
}

void QUIBAdKitExample::AdaptiveBannerLoad() {
    QUIBAdKit::AdaptiveBanner::LoadAd(AdaptiveBannerAd,
                                      "Orlix-AdaptiveBanner-Load-AdPlacementInfo");
}

void QUIBAdKitExample::AdaptiveBannerDestroy() {
    // Destroy needs the handle, so it is emptied only afterwards.
    QUIBAdKit::AdaptiveBanner::Destroy(AdaptiveBannerAd);
    AdaptiveBannerAd.reset();
}

}  // namespace quillmere::qa
