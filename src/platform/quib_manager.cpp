/*
 * Joins the game to the QUIB SDK: start-up, signing in and out, account conflicts, provider links,
 * the SDK's views, promotions and notifications. A request usually stores the caller's listener in
 * a field and gives the SDK a callback made by Handler, which logs the answer and calls a method
 * of this class. That method updates mSetup, mSignIn or playerInfo and then uses up the listener
 * through Answer. Such a field holds one listener, so a repeated request replaces it; signOut
 * keeps the first, and showExit queues them all.
 */
#include "platform/quib_manager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/debug.h"
#include "core/enums.h"
#include "engine/base/numbers.h"
#include "engine/base/settings.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "platform/quib/auth_v4.h"
#include "platform/quib/bridge/orlix_plugin.h"
#include "platform/quib/configuration.h"
#include "platform/quib/promotion.h"
#include "platform/quib/quib_result_code.h"
#include "session/store.h"

namespace quillmere::platform {
namespace {

namespace AuthV4 = quib::AuthV4;
namespace Promotion = quib::Promotion;
using Code = quib::ResultAPI::Code;
using core::Enums::LoginType;
using session::Store;

// Keys that ShopTerms and promotionShowInAppPromotion hand to showCustomContents, as text and not
// as numbers.
constexpr const char* kShopTermsKey = "300083";
constexpr const char* kInAppPromotionKey = "10000";

// The blacklist answers that end the game in onAuthV4CheckBlack. Any other code leaves it running.
constexpr Code kBarredCodes[] = {
    Code::AuthV4MaintenanceActionDefault_DoExit, Code::AuthV4MaintenanceActionOpenURL_DoExit,
    Code::AuthV4MaintenanceActionExit_DoExit, Code::AuthV4MaintenanceActionDone,
    Code::AuthMaintenanceTimeover_DoExit};

// Gates the blacklist check, the inquiry view, the shop terms and the promotion views, which
// return without calling the SDK while the flag is off. Setup and signing in do not consult it.
bool IsSdkEnabled() {
    return Store().quibInit;
}

// Looks at errorCode, which is what sync, achievements and leaderboard test. Signing in and
// connecting compare the more specific code instead.
bool IsConflict(const quib::ResultAPI& result) {
    return result.errorCode == quib::ResultAPI::ErrorCode::CONFLICT_PLAYER;
}

/// Clears the pending listener before calling it, so that it may ask again from inside.
template <class Listener, class... Arguments>
void Answer(Listener& pending, const Arguments&... arguments) {
    // An empty listener is skipped, so a second answer to the same request does nothing and
    // callers need not test first.
    if (const Listener listener = std::exchange(pending, nullptr)) listener(arguments...);
}

void LogCall(std::string_view name) {
    core::Debug::Log(fmt::format("QUIBManager {}", name));
}

void LogAnswer(std::string_view name, const quib::ResultAPI& result) {
    core::Debug::Log(fmt::format("QUIBManager {}: {}", name, result.toString()));
}

// Promotion views have no listener to answer, so their outcome is only logged.
void onPromotionView(const quib::ResultAPI& result, quib::PromotionEventType) {
    LogAnswer("promotion", result);
}

void onPromotionEngagement(const quib::ResultAPI& result, quib::EngagementEventType,
                           quib::EngagementEventState,
                           const std::optional<quib::JsonValue>& param) {
    LogAnswer("engagement " + quib::ToText(param), result);
}

}  // namespace

// The value types are deduced from the handler method, so that method has to take each value by
// const reference, even a bool as in onAuthV4Setup.
template <class... Values>
quib::Callback<Values...> QUIBManager::Handler(std::string_view name,
                                               void (QUIBManager::*handler)(const Result&,
                                                                            const Values&...)) {
    // The name is captured as a view, not as a copy. It must outlive the callback, which holds for
    // the string literals passed in this file.
    return Guard([this, name, handler](const Result& result, const Values&... values) {
        LogAnswer(name, result);
        (this->*handler)(result, values...);
    });
}

QUIBManager& QUIBManager::shared() {
    // Creates the component only if there is neither a registered instance nor one to be found in
    // the scene, so one placed there beforehand is used instead of a second.
    if (!Existing() && !engine::FindComponent<QUIBManager>()) {
        engine::Object::Create("QUIBManager")->AddComponent<QUIBManager>();
    }
    return Instance();
}

void QUIBManager::OnCreate() {
    core::Debug::Log("QUIBManager created");
    quib::QUIBOrlixPlugin::InitPlugin();
}

// Start-up

void QUIBManager::QuibInit() {
    LogCall("QuibInit");
    // Two languages are possible: English for the global build of the store, Korean otherwise.
    quib::Configuration::setGameLanguage(Store().isGlobal() ? "en" : "ko");
    const auto& settings = engine::World::Current().Get<engine::Settings>();
    quib::Configuration::setQuibCertificationKey(settings.GetString("sdk.certification_key"));
}

void QUIBManager::setServerId(const std::string& serverId) {
    LogCall("setServerId");
    quib::Configuration::setServerId(serverId);
}

void QUIBManager::setup(onQUIBManagerEvent listener) {
    LogCall("setup");
    // Once setup has succeeded, the listener is answered at once and the SDK is not asked again.
    // reset makes a new setup possible.
    if (mSetup) return Answer(listener, true, "Success");
    onQUIBManagerSetup = std::move(listener);
    AuthV4::setup(Handler("setup", &QUIBManager::onAuthV4Setup));
}

void QUIBManager::onAuthV4Setup(const Result& result, const bool& isAutoSignIn,
                                const std::string& did,
                                const std::vector<ProviderType>& providerTypeList) {
    core::Debug::Log(fmt::format("QUIBManager isAutoSignIn: {}, did: {}", isAutoSignIn, did));
    // Stored whether or not setup succeeded, replacing the earlier list.
    Store().providerType = providerTypeList;
    mSetup = result.isSuccess();
    // A failure goes to the shared result handling as well as to the listener below.
    if (!mSetup) quib::QuibResultCode::Instance().ResultCode(result);
    Answer(onQUIBManagerSetup, result.isSuccess(), result.message);
}

void QUIBManager::checkMaintenance(onQUIBManagerEvent listener) {
    LogCall("checkMaintenance");
    onQUIBManagerCheckMaintenance = std::move(listener);
    AuthV4::checkMaintenance(true,
                             Handler("checkMaintenance", &QUIBManager::onAuthV4CheckMaintenance));
}

void QUIBManager::onAuthV4CheckMaintenance(const Result& result,
                                           const std::vector<AuthV4::AuthV4MaintenanceInfo>&) {
    // On failure the listener gets the fixed word "Network" in place of the SDK's message, so
    // callers cannot tell causes apart by the text.
    Answer(onQUIBManagerCheckMaintenance, result.isSuccess(),
           result.isSuccess() ? result.message : "Network");
}

void QUIBManager::UserCheckBlack() {
    LogCall("UserCheckBlack");
    if (!IsSdkEnabled()) return;
    AuthV4::checkBlacklist(true, Handler("checkBlacklist", &QUIBManager::onAuthV4CheckBlack));
}

void QUIBManager::onAuthV4CheckBlack(const Result& result,
                                     const std::vector<AuthV4::AuthV4MaintenanceInfo>&) {
    // There is no listener for this check; a barred code asks the engine to quit straight away.
    if (std::ranges::count(kBarredCodes, result.code) > 0) engine::World::Current().RequestQuit();
}

void QUIBManager::requestPermissionViewData(onQUIBManagerRequestPermissionEvent listener) {
    LogCall("requestPermissionViewData");
    onQUIBManagerRequestPermissionViewData = std::move(listener);
}

// Signing in

void QUIBManager::signIn(onQUIBManagerLoginEvent listener) {
    LogCall("signIn");
    // A signed-in player gets an immediate answer with an empty code name, and a listener already
    // pending is left alone.
    if (mSignIn) return Answer(listener, true, "Success", "");
    onQUIBManagerSignIn = std::move(listener);
    AuthV4::Helper::signIn(Handler("signIn", &QUIBManager::onAuthV4HelperSignIn));
}

void QUIBManager::onAuthV4HelperSignIn(const Result& result, const Player& player) {
    std::string message = result.message;
    switch (result.code) {
        case Code::Success:
        case Code::AuthV4PlayerChange:
        case Code::AuthV4PlayerResolved:
            mSignIn = true;
            // A success without player data keeps the playerInfo held so far.
            if (player) playerInfo = player;
            break;
        case Code::AuthV4HelperImplifiedLoginFail:
            mSignIn = false;
            // This fixed text replaces the SDK's message, so that the caller can recognise the
            // case and go on to showSignIn.
            message = "showSignIn";
            break;
        // Returns without answering. The listener stays pending until onAuthV4HelperShowConflict
        // or FailConflict uses it up.
        case Code::AuthV4ConflictPlayer: return showConflictPopup(player);
        // Other codes leave mSignIn as it was, and that value is what the listener is told.
        default: break;
    }
    Answer(onQUIBManagerSignIn, mSignIn, message, result.codeName());
}

void QUIBManager::showSignIn(onQUIBManagerEvent listener) {
    LogCall("showSignIn");
    onQUIBManagerShowSign = std::move(listener);
    AuthV4::showSignIn(Handler("showSignIn", &QUIBManager::onAuthV4ShowSignIn));
}

void QUIBManager::onAuthV4ShowSignIn(const Result& result, const Player& player) {
    mSignIn = result.isSuccess();
    // A failure here clears the stored player, unlike onAuthV4HelperSignIn, which leaves it.
    playerInfo = mSignIn ? player : std::nullopt;
    // This listener stays pending, so a copy is used up.
    onQUIBManagerEvent listener = onQUIBManagerShowSign;
    // The listener receives the name of the code, not the message that most other answers carry.
    Answer(listener, mSignIn, result.codeName());
}

void QUIBManager::signOut(onQUIBManagerEvent listener) {
    LogCall("signOut");
    // While one sign-out is pending a later listener is not stored, though the request is still
    // sent.
    if (!onQUIBManagerSignOut) onQUIBManagerSignOut = std::move(listener);
    AuthV4::Helper::signOut(Handler("signOut", &QUIBManager::onAuthV4HelperSignOut));
}

void QUIBManager::onAuthV4HelperSignOut(const Result& result, const Player&) {
    // The game counts as signed out whatever the result was, and engagement is turned off with it
    // until didLogin turns it on again. The listener still learns the real result.
    mSignIn = false;
    Promotion::setEngagementReady(false);
    Answer(onQUIBManagerSignOut, result.isSuccess(), result.message);
}

// To be called after the game's own login: it asks for the banner first and then declares the game
// ready for engagement events, the counterpart of the switch-off in onAuthV4HelperSignOut.
void QUIBManager::didLogin() {
    LogCall("didLogin");
    promotionShowBanner();
    setEngagementReady();
}

void QUIBManager::reset() {
    LogCall("reset");
    SetSetup(false);
}

void QUIBManager::SetPermissionAgreed(bool agreed) {
    mPermissionAgreed = agreed;
    // Withdrawing the permission also undoes setup and sign-in; granting it starts nothing by
    // itself.
    if (!agreed) SetSetup(false);
}

void QUIBManager::SetSetup(bool done) {
    mSetup = done;
    // Without this, signIn after a reset would take its early exit and report success without
    // asking the SDK. Setting setup to true does not touch mSignIn.
    if (!done) mSignIn = false;
}

std::string QUIBManager::GetPlayerId() const {
    LogCall("GetPlayerId");
    // Asks the SDK instead of using playerInfo, so the two can differ. The id is returned as
    // decimal text, for example "42", or empty when there is no player.
    const Player player = AuthV4::getPlayerInfo();
    return player ? std::to_string(player->playerId) : "";
}

bool QUIBManager::getAgeGateU13() const {
    LogCall("getAgeGateU13");
    return AuthV4::getAgeGateU13();
}

// The account may have been changed outside the game while it was in the background.
void QUIBManager::OnApplicationPause(bool paused) {
    isPaused = paused;
    // Only a return to the foreground of a signed-in player starts a sync, and only one runs at a
    // time: resuming again before the answer is ignored.
    if (isPaused || isResumeProcess || !mSignIn) return;
    isResumeProcess = true;
    LogCall("syncAccount");
    AuthV4::Helper::syncAccount(ProviderType::AUTO,
                                Handler("syncAccount", &QUIBManager::onAuthV4HelperSyncAccount));
}

void QUIBManager::onAuthV4HelperSyncAccount(const Result& result, const Player& player) {
    // Cleared before anything else, so that the next resume can sync again whatever the result.
    isResumeProcess = false;
    // A result other than a conflict changes nothing; a failed sync does not sign the player out.
    if (!result.isSuccess() && IsConflict(result)) showConflictPopup(player);
}

// Account conflicts

void QUIBManager::showConflictPopup(const Player& other) {
    // Without the other player there is no id to look up, so the requests that may be waiting are
    // answered as failed.
    if (!other) return FailConflict();

    // Copied out because the lambda runs after this function has returned, when the reference to
    // the player may no longer be valid.
    const std::int64_t playerId = other->playerId;
    const auto show = [this, playerId](const Result& result,
                                       const std::vector<AuthV4::ProfileInfo>& profiles) {
        LogAnswer("getProfile", result);
        // The dialog needs the other player's name, which only the profile gives. An empty list
        // therefore ends the conflict as failed.
        if (profiles.empty()) return FailConflict();

        AuthV4::Helper::ConflictSingleViewInfo view(playerId);
        view.setValue("Player ID", std::to_string(profiles.front().playerId));
        view.setValue("Player Name", profiles.front().playerName);
        AuthV4::Helper::showConflict(
            view, Handler("showConflict", &QUIBManager::onAuthV4HelperShowConflict));
    };
    // Asks for a single id, which is why only the first profile is read above.
    AuthV4::getProfile({playerId}, Guard(show));
}

// Answers the listeners that a conflict may have left pending. Those with nothing waiting are
// skipped by Answer, so it need not know which request met the conflict.
void QUIBManager::FailConflict() {
    const std::string message = "The other player's profile is not available.";
    Answer(onQUIBManagerSignIn, false, message, engine::EnumName(Code::AuthV4ConflictPlayer));
    Answer(onQUIBManagerConnect, false, message, false);
    Answer(onQUIBManagerAchievements, false, message, false);
    Answer(onQUIBManagerLeaderboard, false, message, false);
}

void QUIBManager::onAuthV4HelperShowConflict(const Result& result, const Player& player) {
    const bool switched = player && result.code == Code::AuthV4PlayerChange;
    // A change of player settles the conflict only if the new player came with it or the result is
    // a success. Cancelling never settles it, even if the result itself counts as a success.
    const bool settled =
        switched || (result.code != Code::AuthV4CancelDialog && result.isSuccess());

    // mSignIn and playerInfo change only while a sign-in is waiting. A conflict met by connect or
    // by the sync on resume leaves both as they were.
    if (onQUIBManagerSignIn) {
        mSignIn = settled;
        if (settled && player) playerInfo = player;
        Answer(onQUIBManagerSignIn, settled, result.message, result.codeName());
    }
    Answer(onQUIBManagerConnect, settled, "", true);
}

// Linked providers

void QUIBManager::connect(ProviderType type, onQUIBManagerRedirectEvent listener) {
    LogCall("connect");
    onQUIBManagerConnect = std::move(listener);
    AuthV4::Helper::connect(type, Handler("connect", &QUIBManager::onAuthV4HelperConnect));
}

void QUIBManager::onAuthV4HelperConnect(const Result& result, const Player& player) {
    // The connect listener stays pending and is answered at the end of the conflict path.
    if (result.code == Code::AuthV4ConflictPlayer) return showConflictPopup(player);

    // Both codes count as success for the listener, with the last value telling it to return to
    // the title. Plain Success gives true and false, AuthV4ProviderAlreadyConnected gives true and
    // true, and other codes give false and false.
    const bool moveToTitle = result.code == Code::AuthV4PlayerChange ||
                             result.code == Code::AuthV4ProviderAlreadyConnected;
    Answer(onQUIBManagerConnect, moveToTitle || result.code == Code::Success, result.message,
           moveToTitle);
}

void QUIBManager::disconnect(ProviderType type, onQUIBManagerEvent listener) {
    LogCall("disconnect");
    onQUIBManagerDisconnect = std::move(listener);
    AuthV4::Helper::disconnect(type, Handler("disconnect", &QUIBManager::onAuthV4HelperDisconnect));
}

void QUIBManager::onAuthV4HelperDisconnect(const Result& result, const Player&) {
    Answer(onQUIBManagerDisconnect, result.isSuccess(), result.message);
}

std::vector<std::string> QUIBManager::ProviderTypeCheck() {
    struct Link {
        ProviderType provider;
        LoginType name;
        bool QUIBManager::* flag;
    };
    // Pairs an SDK provider with the game's login name and the flag to raise. The Apple names
    // cross over: APPLE maps to IOS, and SIGNIN_APPLE maps to LoginType::APPLE.
    static constexpr Link kLinks[] = {
        {ProviderType::QUIB, LoginType::QUIB, &QUIBManager::enableQuib},
        {ProviderType::FACEBOOK, LoginType::FACEBOOK, &QUIBManager::enableFaceBook},
        {ProviderType::GOOGLE, LoginType::GOOGLE, &QUIBManager::enableGoogle},
        {ProviderType::APPLE, LoginType::IOS, &QUIBManager::enableIos},
        {ProviderType::SIGNIN_APPLE, LoginType::APPLE, &QUIBManager::enableApple},
    };

    LogCall("ProviderTypeCheck");
    // Guest is assumed until a linked provider proves otherwise, and it stays set if there is no
    // player at all. The other flags are only raised here; LoginInitialize is what clears them.
    enableGuest = true;
    std::vector<std::string> names;
    const Player player = AuthV4::getPlayerInfo();
    if (!player) return names;

    for (const ProviderType provider : player->providerInfoData.Keys()) {
        const auto link = std::ranges::find(kLinks, provider, &Link::provider);
        if (link != std::end(kLinks)) {
            names.push_back(engine::EnumName(link->name));
            // The arrow binds tighter than the member pointer operator, so this sets the member of
            // this object that link->flag points to.
            this->*link->flag = true;
            enableGuest = false;
        } else if (enableGuest) {
            names.push_back(engine::EnumName(LoginType::QUIB_GUEST));
        }
    }
    return names;
}

void QUIBManager::LoginInitialize() {
    LogCall("LoginInitialize");
    // Clears the guest flag too, so until ProviderTypeCheck runs no login type is marked, not even
    // guest.
    enableQuib = enableGoogle = enableIos = enableFaceBook = enableApple = enableGuest = false;
}

// The SDK's views

void QUIBManager::showTerms(onQUIBManagerEvent listener) {
    LogCall("showTerms");
    onQUIBManagerShowTerms = std::move(listener);
    AuthV4::showTerms(Handler("showTerms", &QUIBManager::onAuthV4ShowTerms));
}

void QUIBManager::onAuthV4ShowTerms(const Result& result) {
    Answer(onQUIBManagerShowTerms, result.isSuccess(), result.message);
}

void QUIBManager::showProfile() {
    LogCall("showProfile");
    // The store keeps the id as text. If it is not a number, as before a login when it may be
    // empty, no view opens.
    if (const auto playerId = engine::TryParseLong(Store().playerId))
        AuthV4::showProfile(*playerId, {});
}

void QUIBManager::getShowInquiry() {
    LogCall("getShowInquiry");
    if (IsSdkEnabled()) AuthV4::showInquiry({});
}

void QUIBManager::showCafe(onQUIBManagerEvent listener) {
    LogCall("showCafe");
    onQUIBManagerShowCafe = std::move(listener);
}

void QUIBManager::onAuthV4ShowProfile(const Result& result) {
    LogAnswer("showProfile", result);
    Answer(onQUIBManagerShowProfile, result.isSuccess(), result.message);
}

void QUIBManager::onAuthV4ShowInquiry(const Result& result) {
    LogAnswer("showInquiry", result);
    Answer(onQUIBManagerShowInquiry, result.isSuccess(), result.message);
}

void QUIBManager::onAuthV4ShowCafe(const Result& result) {
    LogAnswer("showCafe", result);
    Answer(onQUIBManagerShowCafe, result.isSuccess(), result.message);
}

void QUIBManager::showAchievements(onQUIBManagerRedirectEvent listener) {
    LogCall("showAchievements");
    onQUIBManagerAchievements = std::move(listener);
    AuthV4::Helper::showAchievements(
        Handler("showAchievements", &QUIBManager::onAuthV4HelperAchievements));
}

void QUIBManager::onAuthV4HelperAchievements(const Result& result, const Player& player) {
    // A conflict goes to the popup instead of to the listener. In the normal answer the last value
    // is always false, so this view does not send the game to the title.
    if (IsConflict(result)) return showConflictPopup(player);
    Answer(onQUIBManagerAchievements, result.isSuccess(), result.message, false);
}

void QUIBManager::showLeaderboard(onQUIBManagerRedirectEvent listener) {
    LogCall("showLeaderboard");
    onQUIBManagerLeaderboard = std::move(listener);
    AuthV4::Helper::showLeaderboard(
        Handler("showLeaderboard", &QUIBManager::onAuthV4HelperLeaderboard));
}

void QUIBManager::onAuthV4HelperLeaderboard(const Result& result, const Player& player) {
    if (IsConflict(result)) return showConflictPopup(player);
    Answer(onQUIBManagerLeaderboard, result.isSuccess(), result.message, false);
}

void QUIBManager::showExit(onQUIBManagerEvent listener) {
    LogCall("showExit");
    // Listeners are queued here, so asking twice while the dialog is open loses neither caller.
    onQUIBManagerShowExit.push_back(std::move(listener));
    Promotion::showExit(Handler("showExit", &QUIBManager::onPromotionExit));
}

void QUIBManager::onPromotionExit(const Result& result, const quib::PromotionEventType& event) {
    // True only if the player chose to leave. A dialog that worked but was closed in another way
    // gives false with the SDK's message.
    const bool exits = result.isSuccess() && event == quib::PromotionEventType::EXIT;
    // The queue is emptied before the first listener runs, so one that calls showExit again joins
    // a new queue and does not disturb this loop. The first answer serves everyone waiting.
    for (auto& listener : std::exchange(onQUIBManagerShowExit, {}))
        Answer(listener, exits, result.message);
}

void QUIBManager::showReview() {
    LogCall("showReview");
    Promotion::showNativeReview();
}

void QUIBManager::ShopTerms() {
    LogCall("ShopTerms");
    if (!IsSdkEnabled()) return;
    // The outcome is logged by onPromotionView; there is no listener to tell.
    Promotion::showCustomContents(quib::PromotionCustomType::VIEW, kShopTermsKey, onPromotionView);
}

void QUIBManager::ShowShare(const std::string& mes, const std::string& link) {
    LogCall("ShowShare");
    Promotion::showUAShare(mes, link, {});
}

// Promotions

void QUIBManager::promotionShowBanner() {
    LogCall("promotionShowBanner");
    if (!IsSdkEnabled()) return;
    // The second argument is false for the banner and true for the news view.
    Promotion::showPromotion(quib::PromotionType::BANNER, false, onPromotionView);
}

void QUIBManager::promotionShowNews() {
    LogCall("promotionShowNews");
    if (!IsSdkEnabled()) return;
    Promotion::showPromotion(quib::PromotionType::NEWS, true, onPromotionView);
}

void QUIBManager::promotionShowInAppPromotion() {
    LogCall("promotionShowInAppPromotion");
    if (!IsSdkEnabled()) return;
    Promotion::showCustomContents(quib::PromotionCustomType::SPOT, kInAppPromotionKey, {});
}

void QUIBManager::setEngagementListener() {
    LogCall("setEngagementListener");
    // Only registers the logging callback; events are announced as welcome separately, through
    // setEngagementReady.
    Promotion::setEngagementListener(onPromotionEngagement);
}

void QUIBManager::setEngagementReady() {
    LogCall("setEngagementReady");
    Promotion::setEngagementReady(true);
}

// Notifications

void QUIBManager::setLocalPush(int noticeId, const std::string& title, const std::string& msg,
                               double after, const quib::Push::onLocalPush& listener) {
    LogCall("setLocalPush");
    // Converting a double outside the 64-bit range is undefined, so such a delay becomes 0. NaN
    // does too, as the comparison is false for it. Other values lose their fraction: 90.7 becomes
    // 90.
    const std::int64_t seconds = std::abs(after) < 0x1p63 ? static_cast<std::int64_t>(after) : 0;
    // The listener goes straight to the SDK, without Handler, so the answer is not logged here and
    // no field is used.
    quib::Push::registerLocalPush({.noticeId = noticeId,
                                   .title = title,
                                   .msg = msg,
                                   .after = seconds,
                                   .type = "bar",
                                   .active = "app"},
                                  listener);
}

void QUIBManager::setLocalPushCancle(int noticeId) {
    LogCall("setLocalPushCancle");
    // Takes the same id that was given to setLocalPush, so the caller has to keep it.
    quib::Push::unregisterLocalPush(noticeId);
}

void QUIBManager::getRemotePush(onQUIBManagerRemotePushEvent listener) {
    LogCall("getRemotePush");
    // Reading and writing the settings use separate fields, so one of each can be pending at the
    // same time.
    onQUIBManagerGetRemotePush = std::move(listener);
    quib::Push::getRemotePush(Handler("getRemotePush", &QUIBManager::onGetRemotePush));
}

void QUIBManager::onGetRemotePush(const Result& result, const quib::RemotePush& remotePush) {
    Answer(onQUIBManagerGetRemotePush, result.isSuccess(), result.message, remotePush);
}

void QUIBManager::setRemotePush(const quib::RemotePush& remotePush,
                                onQUIBManagerRemotePushEvent listener) {
    LogCall("setRemotePush");
    onQUIBManagerSetRemotePush = std::move(listener);
    quib::Push::setRemotePush(remotePush, Handler("setRemotePush", &QUIBManager::onSetRemotePush));
}

void QUIBManager::onSetRemotePush(const Result& result, const quib::RemotePush& remotePush) {
    // Passes on the settings from the answer, not the ones the caller sent.
    Answer(onQUIBManagerSetRemotePush, result.isSuccess(), result.message, remotePush);
}

}  // namespace quillmere::platform
