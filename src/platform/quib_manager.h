#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/quib/auth_v4_records.h"
#include "platform/quib/promotion_records.h"
#include "platform/quib/push.h"

namespace quillmere::platform {

/// The game's façade over the publisher's SDK. Each operation keeps one pending listener, which a
/// second request replaces; any listener may be empty.
class QUIBManager final : public core::Singleton<QUIBManager> {
public:
    using ProviderType = quib::AuthV4::ProviderType;

    using onQUIBManagerEvent = std::function<void(bool isSuccess, const std::string& message)>;
    /// `resultCode` is the name of a `ResultAPI::Code`.
    using onQUIBManagerLoginEvent = std::function<void(bool isSuccess, const std::string& message,
                                                       const std::string& resultCode)>;
    /// With `moveToTitle` the player has changed, and the game must start again at the intro.
    using onQUIBManagerRedirectEvent =
        std::function<void(bool isSuccess, const std::string& message, bool moveToTitle)>;
    using onQUIBManagerRemotePushEvent = std::function<void(
        bool isSuccess, const std::string& message, const quib::RemotePush& remotePush)>;
    using onQUIBManagerRequestPermissionEvent =
        std::function<void(bool isNeedToShow, const std::string& message)>;

    /// Made on an object of its own name, which outlives scenes, when none is loaded.
    static QUIBManager& shared();

    // Start-up

    /// Gives the SDK the game's language and the setting "sdk.certification_key".
    void QuibInit();
    void setServerId(const std::string& serverId);
    void setup(onQUIBManagerEvent listener);
    /// The SDK shows any notice itself. A failed check answers with the message "Network".
    void checkMaintenance(onQUIBManagerEvent listener);
    /// Quits the game if the player is barred.
    void UserCheckBlack();
    void requestPermissionViewData(onQUIBManagerRequestPermissionEvent listener);

    // Signing in

    /// Without a view. The code "AuthV4HelperImplifiedLoginFail" asks for `showSignIn`.
    void signIn(onQUIBManagerLoginEvent listener);
    /// The listener's message is the name of the result code.
    void showSignIn(onQUIBManagerEvent listener);
    /// Unlike the others, keeps a listener that is already pending.
    void signOut(onQUIBManagerEvent listener);
    void didLogin();
    void reset();

    // Each of these depends on the one before: clearing it clears those after it.
    bool isPermissionAgreed() const { return mPermissionAgreed; }
    bool isSetup() const { return mSetup; }
    bool isSignIn() const { return mSignIn; }
    void SetPermissionAgreed(bool agreed);
    void SetSetup(bool done);
    void SetSignIn(bool signedIn) { mSignIn = signedIn; }

    /// Decimal text; empty while nobody is signed in.
    std::string GetPlayerId() const;
    bool getAgeGateU13() const;

    // Linked providers

    void connect(ProviderType type, onQUIBManagerRedirectEvent listener);
    void disconnect(ProviderType type, onQUIBManagerEvent listener);
    /// The `Enums::LoginType` names of the player's providers. Sets their flags but clears none.
    std::vector<std::string> ProviderTypeCheck();
    /// Clears the flags.
    void LoginInitialize();

    bool GetEnableQuib() const { return enableQuib; }
    bool GetEnableGoogle() const { return enableGoogle; }
    bool GetEnableIos() const { return enableIos; }
    bool GetEnableFaceBook() const { return enableFaceBook; }
    bool GetEnableApple() const { return enableApple; }
    bool GetEnableGuest() const { return enableGuest; }

    // The SDK's views

    void showTerms(onQUIBManagerEvent listener);
    void showProfile();
    void getShowInquiry();
    void showCafe(onQUIBManagerEvent listener);
    void showAchievements(onQUIBManagerRedirectEvent listener);
    void showLeaderboard(onQUIBManagerRedirectEvent listener);
    /// All listeners given so far hear the view's next event; only EXIT counts as success.
    void showExit(onQUIBManagerEvent listener);
    void showReview();
    void ShopTerms();
    void ShowShare(const std::string& mes, const std::string& link);

    // The façade opens these views without waiting for them. A caller who opens one through the
    // service can pass its answer on here, to the matching listener.
    void onAuthV4ShowProfile(const quib::ResultAPI& result);
    void onAuthV4ShowInquiry(const quib::ResultAPI& result);
    void onAuthV4ShowCafe(const quib::ResultAPI& result);
    onQUIBManagerEvent onQUIBManagerShowProfile;
    onQUIBManagerEvent onQUIBManagerShowInquiry;

    // Promotions

    void promotionShowBanner();
    void promotionShowNews();
    void promotionShowInAppPromotion();
    void setEngagementListener();
    void setEngagementReady();

    // Notifications

    /// `after` is cut down to whole seconds.
    void setLocalPush(int noticeId, const std::string& title, const std::string& msg, double after,
                      const quib::Push::onLocalPush& listener);
    void setLocalPushCancle(int noticeId);
    void getRemotePush(onQUIBManagerRemotePushEvent listener);
    void setRemotePush(const quib::RemotePush& remotePush, onQUIBManagerRemotePushEvent listener);

    /// The player of the last successful sign-in.
    std::optional<quib::AuthV4::PlayerInfo> playerInfo;

private:
    using Player = std::optional<quib::AuthV4::PlayerInfo>;
    using Result = quib::ResultAPI;

    void OnCreate() override;
    void OnApplicationPause(bool paused) override;

    /// The SDK listener that logs an answer and hands it to `handler`.
    template <class... Values>
    quib::Callback<Values...> Handler(std::string_view name,
                                      void (QUIBManager::*handler)(const Result&,
                                                                   const Values&...));

    void onAuthV4Setup(const Result& result, const bool& isAutoSignIn, const std::string& did,
                       const std::vector<ProviderType>& providerTypeList);
    void onAuthV4HelperSignIn(const Result& result, const Player& player);
    void onAuthV4ShowSignIn(const Result& result, const Player& player);
    void onAuthV4HelperSignOut(const Result& result, const Player& player);
    void onAuthV4HelperConnect(const Result& result, const Player& player);
    void onAuthV4HelperDisconnect(const Result& result, const Player& player);
    void onAuthV4HelperSyncAccount(const Result& result, const Player& player);
    void onAuthV4HelperShowConflict(const Result& result, const Player& player);
    void onAuthV4HelperAchievements(const Result& result, const Player& player);
    void onAuthV4HelperLeaderboard(const Result& result, const Player& player);
    void onAuthV4ShowTerms(const Result& result);
    void onAuthV4CheckMaintenance(const Result& result,
                                  const std::vector<quib::AuthV4::AuthV4MaintenanceInfo>& notices);
    void onAuthV4CheckBlack(const Result& result,
                            const std::vector<quib::AuthV4::AuthV4MaintenanceInfo>& notices);
    void onPromotionExit(const Result& result, const quib::PromotionEventType& event);
    void onGetRemotePush(const Result& result, const quib::RemotePush& remotePush);
    void onSetRemotePush(const Result& result, const quib::RemotePush& remotePush);

    void showConflictPopup(const Player& other);
    void FailConflict();

    onQUIBManagerRequestPermissionEvent onQUIBManagerRequestPermissionViewData;
    onQUIBManagerEvent onQUIBManagerSetup;
    onQUIBManagerLoginEvent onQUIBManagerSignIn;
    onQUIBManagerEvent onQUIBManagerShowSign;
    onQUIBManagerEvent onQUIBManagerSignOut;
    onQUIBManagerEvent onQUIBManagerDisconnect;
    onQUIBManagerEvent onQUIBManagerShowCafe;
    onQUIBManagerEvent onQUIBManagerShowTerms;
    onQUIBManagerEvent onQUIBManagerCheckMaintenance;
    onQUIBManagerRedirectEvent onQUIBManagerConnect;
    onQUIBManagerRedirectEvent onQUIBManagerLeaderboard;
    onQUIBManagerRedirectEvent onQUIBManagerAchievements;
    onQUIBManagerRemotePushEvent onQUIBManagerGetRemotePush;
    onQUIBManagerRemotePushEvent onQUIBManagerSetRemotePush;
    std::vector<onQUIBManagerEvent> onQUIBManagerShowExit;

    bool mPermissionAgreed = false;
    bool mSetup = false;
    bool mSignIn = false;
    bool isPaused = false;
    bool isResumeProcess = false;

    bool enableQuib = false;
    bool enableGoogle = false;
    bool enableIos = false;
    bool enableFaceBook = false;
    bool enableApple = false;
    bool enableGuest = false;
};

}  // namespace quillmere::platform
