#pragma once

#include "platform/quib/auth_v4_records.h"
#include "platform/quib/device/permission_view_data.h"
#include "platform/quib/result_api.h"

/// Sign-in, account linking, profiles, and the SDK's own views and checks.
namespace quillmere::quib::AuthV4 {

/// After the result: whether sign-in can be implicit, the device id, the providers on offer.
using onAuthV4Setup = Callback<bool, std::string, std::vector<ProviderType>>;
/// The player may be absent even on success.
using onAuthV4SignIn = Callback<std::optional<PlayerInfo>>;
using onAuthV4SignOut = Callback<>;
/// After the result: the other player, when the provider already belongs to one.
using onAuthV4Connect = Callback<std::optional<PlayerInfo>>;
using onAuthV4Disconnect = Callback<>;
using onAuthV4GetProfile = Callback<std::vector<ProfileInfo>>;
using onAuthV4ShowProfile = Callback<>;
using onAuthV4ShowInquiry = Callback<>;
using onAuthV4ShowMyInquiry = Callback<>;
using onAuthV4ShowChatbotInquiry = Callback<>;
using onAuthV4ShowTerms = Callback<>;
using onAuthV4AdultConfirm = Callback<>;
using onAuthV4ResolveConflict = Callback<>;
using onAuthV4ShowDeviceManagement = Callback<>;
using onAuthV4StorePlayerId = Callback<>;
using onAuthV4DeletePlayerId = Callback<>;
using onDeviceProviderInfo = Callback<ProviderInfo>;
using onAuthV4Maintenance = Callback<std::vector<AuthV4MaintenanceInfo>>;
/// After the result: the provider, and the friends' player ids by provider user id.
using onGetProviderFriendsList =
    Callback<ProviderType, engine::OrderedMap<std::string, std::int64_t>>;
using onAuthV4RefreshAccessToken = Callback<std::string>;
using onAuthV4RequestPermissionViewData = Callback<std::optional<PermissionViewData>>;
using onAuthV4DialogDismiss = std::function<void(bool isDismiss)>;
using onAuthV4GetAccountPlayerIdList = Callback<std::vector<std::int64_t>>;
using onAuthV4GetHashedDi = Callback<std::string>;

/// Fails at once while the first scene is still loading.
void setup(const onAuthV4Setup& listener);

// Signing in and out

bool isAutoSignIn();
void showSignIn(const onAuthV4SignIn& listener);
void signIn(ProviderType providerType, const onAuthV4SignIn& listener);
void signInWithAuthKey(const Text& authKey, const onAuthV4SignIn& listener);
void signInWithStoredPlayerId(std::int64_t playerId, bool useAutoSignIn,
                              const onAuthV4SignIn& listener);
void signOut(const onAuthV4SignOut& listener);
void playerDelete(const onAuthV4SignOut& listener);
void refreshAccessToken(const onAuthV4RefreshAccessToken& listener);
void getStoredPlayerIdList(const onAuthV4GetAccountPlayerIdList& listener);
void storeCurrentPlayerId(const onAuthV4StorePlayerId& listener);
void deleteStoredPlayerId(std::int64_t playerId, const onAuthV4DeletePlayerId& listener);

// Providers and conflicts

/// GUEST for anything but a member's exact name.
ProviderType getProviderType(std::string_view name);
void connect(ProviderType providerType, const onAuthV4Connect& listener);
void connectWithAuthKey(const Text& authKey, const onAuthV4Connect& listener);
void disconnect(ProviderType providerType, const onAuthV4Disconnect& listener);
void disconnectWithName(const Text& providerName, const onAuthV4Disconnect& listener);
void checkProvider(ProviderType providerType, const onDeviceProviderInfo& listener);
/// The listener stays, and hears every change.
void setProviderChangedListener(const onDeviceProviderInfo& listener);
void getProviderFriendsList(ProviderType providerType, const onGetProviderFriendsList& listener);
void selectConflict(std::int64_t selectedPlayerId, const onAuthV4SignIn& listener);
void showConflictSelection(const std::optional<JsonValue>& currentPlayerData,
                           const std::optional<JsonValue>& conflictPlayerData,
                           const onAuthV4SignIn& listener);
void resolveConflict(const onAuthV4ResolveConflict& listener);

// The player

/// None while nobody is signed in.
std::optional<PlayerInfo> getPlayerInfo();
void getProfile(const std::vector<std::int64_t>& playerIdList, const onAuthV4GetProfile& listener);
bool getAgeGateU13();
std::optional<ParentalConsentInfo> getParentalConsentInfo();
void getHashedDi(const onAuthV4GetHashedDi& listener);
void resetAgreement();

// Checks and views

/// With `isShow` the SDK presents the notice itself.
void checkMaintenance(bool isShow, const onAuthV4Maintenance& listener);
void checkBlacklist(bool isShow, const onAuthV4Maintenance& listener);
void showProfile(std::int64_t playerId, const onAuthV4ShowProfile& listener);
void showInquiry(const onAuthV4ShowInquiry& listener);
void showMyInquiry(const onAuthV4ShowMyInquiry& listener);
void showChatbotInquiry(const Text& additionalInfo, const onAuthV4ShowChatbotInquiry& listener);
void showTerms(const onAuthV4ShowTerms& listener);
void showAdultConfirm(const onAuthV4AdultConfirm& listener);
void showDeviceManagement(const onAuthV4ShowDeviceManagement& listener);
void showGameCenterLoginCancelDialog(const onAuthV4DialogDismiss& listener);
void requestPermissionViewData(const onAuthV4RequestPermissionViewData& listener);

void executeEngine(const JsonValue& answer);

/// The usual sign-in flows, each answered with the player.
namespace Helper {

using onAuthV4Helper = Callback<std::optional<PlayerInfo>>;
using AuthV4::onAuthV4DialogDismiss;

/// Signs in without a view; AuthV4HelperImplifiedLoginFail means that `showSignIn` is needed.
void signIn(const onAuthV4Helper& listener);
void signOut(const onAuthV4Helper& listener);
void playerDelete(const onAuthV4Helper& listener);
void syncAccount(ProviderType providerType, const onAuthV4Helper& listener);
void connect(ProviderType providerType, const onAuthV4Helper& listener);
void disconnect(ProviderType providerType, const onAuthV4Helper& listener);
void showConflict(const onAuthV4Helper& listener);
void showConflict(const ConflictSingleViewInfo& viewInfo, const onAuthV4Helper& listener);
void switchAccount(const onAuthV4Helper& listener);
void resolveConflict(const onAuthV4Helper& listener);
std::vector<ProviderType> getIDPList();
void showGameCenterLoginCancelDialog(const onAuthV4DialogDismiss& listener);

void showLeaderboard(const onAuthV4Helper& listener);
void leaderboardsSubmitScore(const Text& leaderboardId, std::int64_t score,
                             const onAuthV4Helper& listener = {});
void showAchievements(const onAuthV4Helper& listener);
void achievementsReveal(const Text& achievementId, const onAuthV4Helper& listener = {});
void achievementsUnlock(const Text& achievementId, const onAuthV4Helper& listener = {});
/// The two forms send the id under different keys, as the native layer expects.
void achievementsIncrement(const Text& id, int value);
void achievementsIncrement(const Text& id, int value, const onAuthV4Helper& listener);

void executeEngine(const JsonValue& answer);

}  // namespace Helper
}  // namespace quillmere::quib::AuthV4
