/*
 * Plays rewarded videos, interstitials and banners against a scripted ad SDK and checks what the
 * game hears, what the ad log records and whether the music returns. The Ads fixture mostly goes
 * through the manager: a test sets how many loads or shows shall fail, asks for an ad, lets
 * simulated time pass, then compares the notes that its callbacks left. The AdKit fixture skips
 * the manager and the clock and raises mediation events by hand. Callbacks append to a list, so
 * the tests check their order as well as their number.
 */
#include "core/audio/audio_manager.h"
#include "core/ports/ports.h"
#include "core/prefs/prefs.h"
#include "platform/ads/quillmere_google_ad_mob_manager.h"
#include "platform/native_layer.h"
#include "support/services/fake_popups.h"
#include "support/services/sdk_test.h"
#include "ui/text/text_translator.h"

namespace quillmere::platform {
namespace {

using core::AudioManager;
using ::testing::ElementsAre;

/// Notes each call to the publisher's ad log as one line.
struct AdAnalytics final : NativeLayer {
    // The class name is ignored; a line is the method followed by each argument after a space. fmt
    // writes a null pointer as 0x0 and an empty string as nothing, so a null argument shows as
    // "0x0" and an empty one as two spaces in a row.
    std::optional<std::string> CallStatic(std::string_view, std::string_view method,
                                          const std::vector<Argument>& arguments) override {
        // Thrown before anything is noted, so a broken log leaves no line behind.
        if (broken) throw std::runtime_error("no such class");
        std::string line(method);
        for (const Argument& argument : arguments) {
            std::visit([&](const auto& value) { line += fmt::format(" {}", value); }, argument);
        }
        lines.push_back(line);
        // Each call gets the same answer, which is why the session key in the expected lines reads
        // "key".
        return "key";
    }

    bool broken = false;
    std::vector<std::string> lines;
};

class Ads : public test::SdkTest {
protected:
    // mPopups and mAnalytics have initialisers in the class, so they exist before this body
    // installs them.
    Ads() {
        core::InstallPort<core::PopupPort>(mPopups);
        NativeLayer::Install(mAnalytics);
        // Texts come back untranslated, so the popup test compares a key and not a wording.
        ui::TextTranslator::SetTranslateHandler(
            [](auto, std::string_view text) { return std::string(text); });
    }

    static QuillmereGoogleAdMobManager& Manager() {
        return QuillmereGoogleAdMobManager::Instance();
    }

    // Makes a callback for whatever signature the manager wants, since the generic parameters
    // swallow the arguments. It remembers the thread on which Hear was called and fails the test
    // if the callback runs on another. Only the pointer is captured, so pass a string literal.
    auto Hear(const char* what) {
        return [this, what, mainThread = std::this_thread::get_id()](auto...) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            mHeard.emplace_back(what);
        };
    }

    // The steps leave room for the load, up to its third attempt, and for the opening, but not for
    // the reward, which takes RunFor afterwards.
    void ShowVideo() {
        Manager().ShowRewardedAD(Hear("earned"), Hear("closed"), Hear("not shown"),
                                 Hear("not loaded"));
        Step(20);
    }

    std::shared_ptr<test::FakePopups> mPopups = std::make_shared<test::FakePopups>();
    std::shared_ptr<AdAnalytics> mAnalytics = std::make_shared<AdAnalytics>();
    std::vector<std::string> mHeard;
};

TEST_F(Ads, AVideoWatchedToItsEndEarnsTheRewardAndIsLogged) {
    mWorld->Get<engine::Settings>().Set("ads.rewarded_unit_id", std::string(24, 'a'));
    ShowVideo();
    // The music is off from the opening of the video until its reward or its end.
    EXPECT_FALSE(AudioManager::IsMusicEnabled());
    const std::string unit = std::string(24, 'a');
    EXPECT_THAT(
        mAnalytics->lines,
        ElementsAre("CreateUniqueSessionKey", "AdLog load " + unit + " key admob RewardVideo 0x0 0",
                    "AdLog open " + unit + " key admob RewardVideo 0x0 0",
                    "PaidEventLog paid " + unit + " key admob 1.5",
                    "AdRevenueEventLog " + unit + " admob 1.5 RewardVideo RewardVideo"));

    // The reward comes while the view is still open: the music is back already, and "closed"
    // follows only when the view is dismissed.
    RunFor(6);
    EXPECT_THAT(mHeard, ElementsAre("earned"));
    EXPECT_TRUE(AudioManager::IsMusicEnabled());
    EXPECT_EQ(mAnalytics->lines.back(), "AdLog reward " + unit + " key admob RewardVideo  0");
    Choose("RewardedVideo");
    EXPECT_THAT(mHeard, ElementsAre("earned", "closed"));
}

TEST_F(Ads, AVideoClosedEarlyOrNotShownGivesTheMusicBackAndNoReward) {
    ShowVideo();
    // Dismissed before the reward was due, so the game hears "closed" without "earned".
    Choose("RewardedVideo");
    EXPECT_TRUE(AudioManager::IsMusicEnabled());

    // The load succeeds and only the show fails, which gives "not shown" and not "not loaded".
    Sdk().failingAdShows = 1;
    ShowVideo();
    RunFor(6);
    EXPECT_TRUE(AudioManager::IsMusicEnabled());
    EXPECT_THAT(mHeard, ElementsAre("closed", "not shown"));
}

TEST_F(Ads, MusicThatThePlayerSwitchedOffStaysOff) {
    // With this preference at 0, neither the reward nor the closing may bring the music back as
    // they do in the tests above.
    core::Prefs::SetFloat("DATA_KEY_SETTING_0", 0);
    ShowVideo();
    RunFor(6);
    Choose("RewardedVideo");
    EXPECT_FALSE(AudioManager::IsMusicEnabled());
}

TEST_F(Ads, AVideoThatNeverLoadsEndsInAPopupAfterThreeAttempts) {
    // Far more failures than there are attempts, so that giving up is what ends the loading.
    Sdk().failingAdLoads = 100;
    ShowVideo();
    EXPECT_EQ(Sdk().adLoads, 3);
    // Failures are not the publisher's to record: only the three ads' session keys were asked.
    EXPECT_THAT(mAnalytics->lines, ElementsAre("CreateUniqueSessionKey", "CreateUniqueSessionKey",
                                               "CreateUniqueSessionKey"));
    EXPECT_THAT(mHeard, ElementsAre("not loaded"));
    EXPECT_THAT(mPopups->shown, ElementsAre("message: {ad_video_is_not_ready}"));
    EXPECT_TRUE(TookError("Admob Rewarded ad cannot be shown."));
    EXPECT_TRUE(AudioManager::IsMusicEnabled());
}

TEST_F(Ads, AnInterstitialAlwaysEndsInItsClosedCallback) {
    Sdk().failingAdLoads = 100;
    Manager().ShowInterstitialAd(Hear("closed"));
    Step(10);

    // Replaces what is left of the 100. Two loads fail and the third, still within the three
    // attempts, opens a view that has to be dismissed.
    Sdk().failingAdLoads = 2;
    Manager().ShowInterstitialAd(Hear("closed"));
    Choose("Interstitial");

    // Both load failures are used up by now, so this ad loads and then fails to open.
    Sdk().failingAdShows = 1;
    Manager().ShowInterstitialAd(Hear("closed"));
    Step(10);
    EXPECT_THAT(mHeard, ElementsAre("closed", "closed", "closed"));
    EXPECT_TRUE(TookError("Admob Interstitial ad cannot be shown."));
}

TEST_F(Ads, AnInterstitialLeftAloneEndsByItselfAfterItsCountdownAndEarnsNothing) {
    Manager().ShowInterstitialAd(Hear("closed"));
    // Waits for the view first, so that the seconds below count from its opening and not from the
    // request.
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(View()); }));
    RunFor(8);
    EXPECT_TRUE(View()) << "it counts down before it ends";
    EXPECT_THAT(mHeard, ::testing::IsEmpty());
    // 8 + 4 = 12 seconds after the opening the view is gone, so the countdown ends somewhere
    // between 8 and 12.
    RunFor(4);
    EXPECT_FALSE(View());
    EXPECT_THAT(mHeard, ElementsAre("closed"));
}

TEST_F(Ads, TheManagerPreloadsOneAdAfterTwoSeconds) {
    // Asking for the manager is enough to start the preload; no ad is requested here.
    Manager();
    RunFor(1.9f);
    EXPECT_EQ(Sdk().adLoads, 0);
    // 1.9 + 3 = 4.9 seconds in all, long enough to show that a second preload does not follow at
    // the same interval.
    RunFor(3);
    EXPECT_EQ(Sdk().adLoads, 1);
}

TEST_F(Ads, ABrokenAdLogCostsNoReward) {
    // Each call to the log now throws. The exception has to end as a logged message and must not
    // cut off the reward callback.
    mAnalytics->broken = true;
    ShowVideo();
    RunFor(6);
    EXPECT_THAT(mHeard, ElementsAre("earned"));
    EXPECT_TRUE(WasLogged("no such class"));
}

TEST_F(Ads, EachKindOfAdLoadsAndShowsByItsOwnRule) {
    // The kit calls the handlers on the mediation's thread, one at a time.
    std::vector<std::string> heard;
    // A plain recorder, because Hear would fail on a thread other than the main one. It refers to
    // the local list, which must outlive the handlers.
    const auto note = [&heard](const char* what) {
        return [&heard, what] { heard.push_back(what); };
    };
    using Builder = EventHandlers::Builder;

    const auto interstitial = QUIBAdKit::Interstitial::Initialize(
        "unit", Builder().OnAdClosed(note("interstitial closed")).Build());
    // Showing an interstitial that was never loaded stays silent: its closed handler is not
    // called.
    QUIBAdKit::Interstitial::Show(interstitial, "Early");
    QUIBAdKit::Interstitial::LoadAd(interstitial, "Lobby");
    Step();
    // An interstitial that is already loaded is not loaded again, so the count stays at 1.
    QUIBAdKit::Interstitial::LoadAd(interstitial, "Lobby");
    EXPECT_EQ(Sdk().adLoads, 1);

    const auto video = QUIBAdKit::RewardVideo::Initialize(
        "unit", Builder().OnAdFailedToShow(note("video not shown")).Build());
    // A video reports the same early show through its failed-to-show handler.
    QUIBAdKit::RewardVideo::Show(video, "Early");

    const auto banner = QUIBAdKit::AdaptiveBanner::Initialize(
        "unit", AdSize::AD_SIZE_320x50, AdPosition::Bottom, Builder().Build());
    QUIBAdKit::AdaptiveBanner::LoadAd(banner, "Lobby");
    Step();
    // A banner does load again when asked twice: 1 interstitial + 2 banner loads = 3.
    QUIBAdKit::AdaptiveBanner::LoadAd(banner, "Lobby");
    Step();
    EXPECT_EQ(Sdk().adLoads, 3);
    EXPECT_THAT(heard, ElementsAre("video not shown"));
}

TEST_F(Ads, TheKitRefusesBadArgumentsAndClosesABannerOnce) {
    // A consent state of 4 and an empty first argument each have to leave the kit uninitialised.
    QUIBAdKit::InitializeWithSetConsentState("app", 4);
    QUIBAdKit::InitializeWithShowADXConsent("", 0, {}, {});
    Step();
    EXPECT_FALSE(QUIBAdKit::IsInitialzed());
    EXPECT_TRUE(WasLogged("consentState is invalid"));

    using Banner = QUIBAdKit::AdaptiveBanner;
    const auto banner =
        Banner::Initialize("unit", AdSize::AD_SIZE_320x50, AdPosition::Top,
                           EventHandlers::Builder().OnAdClosed(Hear("closed")).Build());
    Banner::Destroy(banner);
    // The second Destroy finds the banner closed and must not report it again. After that, loading
    // it does nothing, just as loading a null banner does.
    Banner::Destroy(banner);
    Banner::LoadAd(banner, "Lobby");
    Banner::LoadAd(nullptr, "Lobby");
    EXPECT_THAT(mHeard, ElementsAre("closed"));
    EXPECT_EQ(Sdk().adLoads, 0);
    // Never loaded, so its placement is null, like the reward type after it.
    EXPECT_EQ(mAnalytics->lines.back(), "AdLog closed unit key admob 0x0 0x0 0");
}

/// A mediation that lets the test raise any event of the last ad that it made.
struct EventMediation final : AdMediation {
    // Does nothing by itself; the events of an ad come only from the test, through raise.
    struct Ad final : MediationAd {
        void Load() override {}
        bool IsLoaded() const override { return false; }
        void Show() override {}
        void Destroy() override {}
    };

    void Initialize(Configuration, std::function<void(int)>) override {}
    std::shared_ptr<MediationAd> CreateAd(AdUnit,
                                          std::function<void(const AdEvent&)> listener) override {
        // Each new ad replaces the listener, so raise reaches the latest one. Before the first ad
        // it is empty, and calling it would throw std::bad_function_call.
        raise = std::move(listener);
        return std::make_shared<Ad>();
    }
    void SetConsentState(int) override {}
    int GetConsentState() const override { return 0; }
    std::string GetPrivacyPolicyURL() const override { return ""; }
    // Runs the work at once on the calling thread, so these tests need no Step between an event
    // and its check.
    void RunOnMainThread(std::function<void()> work) override { work(); }

    std::function<void(const AdEvent&)> raise;
};

class AdKit : public test::WorldTest {
protected:
    AdKit() { mWorld->Install<AdMediation>(mMediation); }

    // Listens for all eight events. The code and the price go into the text to prove that they are
    // passed through: 3 becomes "no fill 3" and 1.5 becomes "paid 1.5".
    EventHandlers Noting() {
        return EventHandlers::Builder()
            .OnAdLoaded([this] { mHeard.emplace_back("loaded"); })
            .OnAdOpening([this] { mHeard.emplace_back("opening"); })
            .OnAdClosed([this] { mHeard.emplace_back("closed"); })
            .OnAdFailedToLoad(
                [this](int code) { mHeard.push_back(fmt::format("no fill {}", code)); })
            .OnAdFailedToShow([this] { mHeard.emplace_back("not shown"); })
            .OnAdReward([this] { mHeard.emplace_back("reward"); })
            .OnAdClick([this] { mHeard.emplace_back("click"); })
            .OnPaidEvent([this](double ecpm) { mHeard.push_back(fmt::format("paid {}", ecpm)); })
            .Build();
    }

    /// Raises every event that the mediation knows, and returns what the game heard.
    std::vector<std::string> RaiseAll() {
        using Kind = AdEvent::Kind;
        for (const Kind kind : {Kind::Loaded, Kind::FailedToLoad, Kind::Shown, Kind::FailedToShow,
                                Kind::Rewarded, Kind::Clicked, Kind::Paid, Kind::Closed}) {
            mMediation->raise({.kind = kind, .errorCode = 3, .ecpm = 1.5});
        }
        // Hands the notes over and leaves the list empty for the next ad.
        return std::exchange(mHeard, {});
    }

    std::shared_ptr<EventMediation> mMediation = std::make_shared<EventMediation>();
    std::vector<std::string> mHeard;
};

TEST_F(AdKit, EachKindOfAdPassesOnOnlyTheEventsThatItListensFor) {
    // Of the eight events raised, an interstitial drops "not shown" and "reward", a video drops
    // only "click", and a banner keeps just four.
    const auto interstitial = QUIBAdKit::Interstitial::Initialize("unit", Noting());
    EXPECT_THAT(RaiseAll(),
                ElementsAre("loaded", "no fill 3", "opening", "click", "paid 1.5", "closed"));

    const auto video = QUIBAdKit::RewardVideo::Initialize("unit", Noting());
    EXPECT_THAT(RaiseAll(), ElementsAre("loaded", "no fill 3", "opening", "not shown", "reward",
                                        "paid 1.5", "closed"));

    const auto banner = QUIBAdKit::AdaptiveBanner::Initialize("unit", AdSize::AD_SIZE_320x50,
                                                              AdPosition::Top, Noting());
    EXPECT_THAT(RaiseAll(), ElementsAre("loaded", "no fill 3", "click", "paid 1.5"));
    // A banner ignored the mediation's Closed event above; its closed handler runs from Destroy
    // instead.
    QUIBAdKit::AdaptiveBanner::Destroy(banner);
    EXPECT_THAT(mHeard, ElementsAre("closed"));
}

}  // namespace
}  // namespace quillmere::platform
