/*
 * Sends sign-in, account and view requests to two bridge services, AuthV4 and AuthV4Helper. A
 * request with a listener carries a handler that reads named fields from the later answer and
 * passes them on in the order of the callback's parameters. That answer enters through the
 * executeEngine of its own service, which fetches the handler with popAuthV4Handler and passes it
 * to Dispatch. A few getters need no listener and read their value straight from what the call
 * returns. Setup must wait until the first scene has loaded.
 */
#include "platform/quib/auth_v4.h"

#include "core/debug.h"
#include "platform/quib/bridge/request.h"

namespace quillmere::quib::AuthV4 {
namespace {

constexpr Service Call{"AuthV4"};
// A separate service, since names such as "signIn" and "connect" exist in both and mean different
// requests.
constexpr Service CallHelper{"AuthV4Helper"};

// clang-format off
constexpr std::string_view kAnswered[] = {
    "setup", "signIn", "signInWithAuthKey", "showSignIn", "selectConflict",
    "showConflictSelection", "signInWithStoredPlayerId", "signOut", "playerDelete", "connect",
    "connectWithAuthKey", "disconnect", "disconnectWithName", "getProfile", "showProfile",
    "showInquiry", "showMyInquiry", "showChatbotInquiry", "showTerms", "showAdultConfirm",
    "showDeviceManagement", "resolveConflict", "storeCurrentPlayerId", "deleteStoredPlayerId",
    "checkProvider", "setProviderChangedListener", "checkMaintenance", "checkBlacklist",
    "getProviderFriendsList", "refreshAccessToken", "requestPermissionViewData",
    "showGameCenterLoginCancelDialog", "getStoredPlayerIdList", "getHashedDi"};
// The methods that are started with Show() instead of Send(). Keep the list in step with those
// calls: "showTerms" and "showAdultConfirm" use Send() and are therefore not in it.
constexpr std::string_view kViews[] = {
    "signIn", "showSignIn", "showProfile", "showInquiry", "showMyInquiry", "showChatbotInquiry",
    "showDeviceManagement"};
// Kept apart from kAnswered because Helper::executeEngine answers for the other service, even
// where the method names are the same.
constexpr std::string_view kHelperAnswered[] = {
    "syncAccount", "signIn", "signOut", "playerDelete", "connect", "disconnect", "showLeaderboard",
    "leaderboardsSubmitScore", "showAchievements", "achievementsReveal", "achievementsUnlock",
    "achievementsIncrement", "showConflict", "switchAccount", "resolveConflict",
    "showDeviceManagement", "showGameCenterLoginCancelDialog"};
// clang-format on

/// The native layer writes an empty object for "nobody".
template <class T>
std::optional<T> FilledRecord(const JsonValue& json) {
    // Tests for fields first, so that {} gives none instead of a record with nothing read into it.
    return json.HasFields() ? std::optional(FromJson<T>(json)) : std::nullopt;
}

// Builds the handler for answers that carry one player. The lambda keeps only a view of the key
// and runs when the answer arrives, so the key must live that long; pass a literal, as the callers
// here do.
AnswerHandler ReplyPlayer(const onAuthV4SignIn& listener, std::string_view key = "playerInfo") {
    return Reply(listener,
                 [key](const JsonValue& answer) { return FilledRecord<PlayerInfo>(answer[key]); });
}

// Does not go through Reply, because this listener takes the bare flag without a ResultAPI before
// it.
AnswerHandler ReplyDismissal(const onAuthV4DialogDismiss& listener) {
    // An empty handler stands for no listener; calling an empty std::function later would throw.
    if (!listener) return {};
    return [listener](const JsonValue& answer) { listener(FromJson<bool>(answer["isDismiss"])); };
}

ProviderType ProviderNamed(const JsonValue& name) {
    return getProviderType(FromJson<std::string>(name));
}

// Keeps the order and the length of the list. A name that matches no member becomes a GUEST entry
// and is not skipped, so two unknown names give GUEST twice.
std::vector<ProviderType> ProvidersNamed(const JsonValue& names) {
    std::vector<ProviderType> providers;
    for (const JsonValue& name : names.Entries()) providers.push_back(ProviderNamed(name));
    return providers;
}

}  // namespace

void setup(const onAuthV4Setup& listener) {
    // Nothing is sent when this check fails, so the caller has to call setup again once the scene
    // is there.
    if (!QUIBOrlixPlugin::isAfterSceneLoaded()) {
        const ResultAPI tooEarly(ResultAPI::ErrorCode::DEVELOPER_ERROR,
                                 ResultAPI::Code::CommonNotSupported,
                                 "AuthV4.setup() must be called after scene is loaded. Please call "
                                 "it after Orlix scene initialization.");
        // The listener runs before setup returns. Only the result means something here; the flag,
        // the device id and the provider list are placeholders.
        if (listener) listener(tooEarly, false, "", {});
        // Logged even without a listener, as the failure would otherwise go unnoticed.
        core::Debug::LogError(tooEarly.errorMessage);
        return;
    }
    // The answer lists providers by name, so this field needs its own reader, while the other two
    // are read by key alone.
    const auto providers = [](const JsonValue& answer) {
        return ProvidersNamed(answer["providerTypeList"]);
    };
    // The readers follow the parameters of onAuthV4Setup after the result: flag, device id,
    // providers. Changing their order would hand the listener the wrong fields.
    Call("setup", Reply(listener, "isAutoSignIn", "did", providers)).Send();
}

bool isAutoSignIn() {
    // Answered within the call, from a field that has the method's own name.
    return Call("isAutoSignIn").Get<bool>("isAutoSignIn");
}

void showSignIn(const onAuthV4SignIn& listener) {
    Call("showSignIn", ReplyPlayer(listener)).Show();
}

void signIn(ProviderType providerType, const onAuthV4SignIn& listener) {
    Call("signIn", ReplyPlayer(listener)).With("providerType", providerType).Show();
}

void signInWithAuthKey(const Text& authKey, const onAuthV4SignIn& listener) {
    Call("signInWithAuthKey", ReplyPlayer(listener)).With("authKey", authKey).Send();
}

void signInWithStoredPlayerId(std::int64_t playerId, bool useAutoSignIn,
                              const onAuthV4SignIn& listener) {
    Call("signInWithStoredPlayerId", ReplyPlayer(listener))
        .With("playerId", playerId)
        .With("useAutoSignIn", useAutoSignIn)
        .Send();
}

void signOut(const onAuthV4SignOut& listener) {
    Call("signOut", Reply(listener)).Send();
}

void playerDelete(const onAuthV4SignOut& listener) {
    Call("playerDelete", Reply(listener)).Send();
}

void refreshAccessToken(const onAuthV4RefreshAccessToken& listener) {
    Call("refreshAccessToken", Reply(listener, "accessToken")).Send();
}

void getStoredPlayerIdList(const onAuthV4GetAccountPlayerIdList& listener) {
    Call("getStoredPlayerIdList", Reply(listener, "playerIdList")).Send();
}

void storeCurrentPlayerId(const onAuthV4StorePlayerId& listener) {
    Call("storeCurrentPlayerId", Reply(listener)).Send();
}

void deleteStoredPlayerId(std::int64_t playerId, const onAuthV4DeletePlayerId& listener) {
    Call("deleteStoredPlayerId", Reply(listener)).With("playerId", playerId).Send();
}

ProviderType getProviderType(std::string_view name) {
    // The fallback hides the difference between the name "GUEST" and an unknown one; a caller that
    // must tell them apart has to check the name itself.
    return MemberNamed<ProviderType>(name).value_or(ProviderType::GUEST);
}

void connect(ProviderType providerType, const onAuthV4Connect& listener) {
    // Reads "conflictPlayer" in place of the default "playerInfo", so the player handed over is
    // the other owner of the provider and not the one now signed in.
    Call("connect", ReplyPlayer(listener, "conflictPlayer"))
        .With("providerType", providerType)
        .Send();
}

void connectWithAuthKey(const Text& authKey, const onAuthV4Connect& listener) {
    Call("connectWithAuthKey", ReplyPlayer(listener, "conflictPlayer"))
        .With("authKey", authKey)
        .Send();
}

void disconnect(ProviderType providerType, const onAuthV4Disconnect& listener) {
    Call("disconnect", Reply(listener)).With("providerType", providerType).Send();
}

void disconnectWithName(const Text& providerName, const onAuthV4Disconnect& listener) {
    // Uses its own method name, so the answer "disconnectWithName" needs its own entry in
    // kAnswered beside "disconnect".
    Call("disconnectWithName", Reply(listener)).With("providerName", providerName).Send();
}

void checkProvider(ProviderType providerType, const onDeviceProviderInfo& listener) {
    Call("checkProvider", Reply(listener, "providerInfo"))
        .With("providerType", providerType)
        .Send();
}

void setProviderChangedListener(const onDeviceProviderInfo& listener) {
    Call("setProviderChangedListener", Reply(listener, "providerInfo")).Send();
}

void getProviderFriendsList(ProviderType providerType, const onGetProviderFriendsList& listener) {
    // Turns the provider's name in the answer back into the enum, with GUEST for an unknown name.
    // It comes before "providerUserIdList" below because the callback takes the provider first.
    const auto provider = [](const JsonValue& answer) {
        return ProviderNamed(answer["providerType"]);
    };
    Call("getProviderFriendsList", Reply(listener, provider, "providerUserIdList"))
        .With("providerType", providerType)
        .Send();
}

void selectConflict(std::int64_t selectedPlayerId, const onAuthV4SignIn& listener) {
    // Answers with "playerInfo", like a sign-in, and unlike connect, which reports the conflict in
    // the first place.
    Call("selectConflict", ReplyPlayer(listener)).With("selectedPlayerId", selectedPlayerId).Send();
}

void showConflictSelection(const std::optional<JsonValue>& currentPlayerData,
                           const std::optional<JsonValue>& conflictPlayerData,
                           const onAuthV4SignIn& listener) {
    Call("showConflictSelection", ReplyPlayer(listener))
        .With("currentPlayerData", currentPlayerData)
        .With("conflictPlayerData", conflictPlayerData)
        .Send();
}

void resolveConflict(const onAuthV4ResolveConflict& listener) {
    Call("resolveConflict", Reply(listener)).Send();
}

std::optional<PlayerInfo> getPlayerInfo() {
    // Read directly from the returned JSON, under the method's own name. An empty object there
    // gives none.
    return FilledRecord<PlayerInfo>(Call("getPlayerInfo").Send()["getPlayerInfo"]);
}

void getProfile(const std::vector<std::int64_t>& playerIdList, const onAuthV4GetProfile& listener) {
    // The ids travel as decimal texts, 42 as "42". A JSON reader that keeps numbers as doubles
    // cannot hold every integer above 2^53 exactly, and text avoids that.
    Call("getProfile", Reply(listener, "profileInfoList"))
        .With("playerIdList", AsDecimalTexts(playerIdList))
        .Send();
}

bool getAgeGateU13() {
    // The field is "ageGateU13", without the "get" that the fields of getPlayerInfo and
    // getParentalConsentInfo have.
    return Call("getAgeGateU13").Get<bool>("ageGateU13");
}

std::optional<ParentalConsentInfo> getParentalConsentInfo() {
    return FilledRecord<ParentalConsentInfo>(
        Call("getParentalConsentInfo").Send()["getParentalConsentInfo"]);
}

void getHashedDi(const onAuthV4GetHashedDi& listener) {
    Call("getHashedDi", Reply(listener, "hashedDi")).Send();
}

void resetAgreement() {
    Call("resetAgreement").Send();
}

void checkMaintenance(bool isShow, const onAuthV4Maintenance& listener) {
    Call("checkMaintenance", Reply(listener, "AuthV4MaintenanceInfoList"))
        .With("isShow", isShow)
        .Send();
}

void checkBlacklist(bool isShow, const onAuthV4Maintenance& listener) {
    // A blacklist answer uses the same field and record type as checkMaintenance, so a change to
    // that record affects both checks.
    Call("checkBlacklist", Reply(listener, "AuthV4MaintenanceInfoList"))
        .With("isShow", isShow)
        .Send();
}

void showProfile(std::int64_t playerId, const onAuthV4ShowProfile& listener) {
    // Started with Show(), so its name must also be in kViews; the same holds for the inquiry
    // views and device management below.
    Call("showProfile", Reply(listener)).With("playerId", playerId).Show();
}

void showInquiry(const onAuthV4ShowInquiry& listener) {
    Call("showInquiry", Reply(listener)).Show();
}

void showMyInquiry(const onAuthV4ShowMyInquiry& listener) {
    Call("showMyInquiry", Reply(listener)).Show();
}

void showChatbotInquiry(const Text& additionalInfo, const onAuthV4ShowChatbotInquiry& listener) {
    Call("showChatbotInquiry", Reply(listener)).With("additionalInfo", additionalInfo).Show();
}

void showTerms(const onAuthV4ShowTerms& listener) {
    Call("showTerms", Reply(listener)).Send();
}

void showAdultConfirm(const onAuthV4AdultConfirm& listener) {
    Call("showAdultConfirm", Reply(listener)).Send();
}

void showDeviceManagement(const onAuthV4ShowDeviceManagement& listener) {
    Call("showDeviceManagement", Reply(listener)).Show();
}

void showGameCenterLoginCancelDialog(const onAuthV4DialogDismiss& listener) {
    Call("showGameCenterLoginCancelDialog", ReplyDismissal(listener)).Send();
}

void requestPermissionViewData(const onAuthV4RequestPermissionViewData& listener) {
    Call("requestPermissionViewData", Reply(listener, "data")).Send();
}

void executeEngine(const JsonValue& answer) {
    // Passes kViews as well, so that Dispatch can tell the answers of views from the rest.
    Dispatch(QUIBOrlixPlugin::popAuthV4Handler(answer), answer, kAnswered, kViews);
}

namespace Helper {

void signIn(const onAuthV4Helper& listener) {
    CallHelper("signIn", ReplyPlayer(listener)).Send();
}

void signOut(const onAuthV4Helper& listener) {
    // Unlike AuthV4::signOut, whose listener gets only a result, this one also reads a player from
    // the answer, and that player may be none.
    CallHelper("signOut", ReplyPlayer(listener)).Send();
}

void playerDelete(const onAuthV4Helper& listener) {
    CallHelper("playerDelete", ReplyPlayer(listener)).Send();
}

void syncAccount(ProviderType providerType, const onAuthV4Helper& listener) {
    CallHelper("syncAccount", ReplyPlayer(listener)).With("providerType", providerType).Send();
}

void connect(ProviderType providerType, const onAuthV4Helper& listener) {
    // Reads the default "playerInfo", whereas AuthV4::connect reads "conflictPlayer"; the two
    // answers are not interchangeable.
    CallHelper("connect", ReplyPlayer(listener)).With("providerType", providerType).Send();
}

void disconnect(ProviderType providerType, const onAuthV4Helper& listener) {
    CallHelper("disconnect", ReplyPlayer(listener)).With("providerType", providerType).Send();
}

void showConflict(const onAuthV4Helper& listener) {
    CallHelper("showConflict", ReplyPlayer(listener)).Send();
}

void showConflict(const ConflictSingleViewInfo& viewInfo, const onAuthV4Helper& listener) {
    // Sends the same request name as the form without view info and only adds "playerData", so one
    // entry in kHelperAnswered covers both.
    CallHelper("showConflict", ReplyPlayer(listener)).With("playerData", viewInfo).Send();
}

void switchAccount(const onAuthV4Helper& listener) {
    CallHelper("switchAccount", ReplyPlayer(listener)).Send();
}

void resolveConflict(const onAuthV4Helper& listener) {
    CallHelper("resolveConflict", ReplyPlayer(listener)).Send();
}

std::vector<ProviderType> getIDPList() {
    // Needs no listener, as the list is in the returned JSON. Unknown names appear as GUEST.
    return ProvidersNamed(CallHelper("getIDPList").Send()["idpList"]);
}

void showGameCenterLoginCancelDialog(const onAuthV4DialogDismiss& listener) {
    // Has the same method name as the AuthV4 function but goes to the helper service, so its
    // answer arrives through Helper::executeEngine.
    CallHelper("showGameCenterLoginCancelDialog", ReplyDismissal(listener)).Send();
}

void showLeaderboard(const onAuthV4Helper& listener) {
    CallHelper("showLeaderboard", ReplyPlayer(listener)).Send();
}

void leaderboardsSubmitScore(const Text& leaderboardId, std::int64_t score,
                             const onAuthV4Helper& listener) {
    CallHelper("leaderboardsSubmitScore", ReplyPlayer(listener))
        .With("leaderboardId", leaderboardId)
        .With("score", score)
        .Send();
}

void showAchievements(const onAuthV4Helper& listener) {
    CallHelper("showAchievements", ReplyPlayer(listener)).Send();
}

void achievementsReveal(const Text& achievementId, const onAuthV4Helper& listener) {
    CallHelper("achievementsReveal", ReplyPlayer(listener))
        .With("achievementId", achievementId)
        .Send();
}

void achievementsUnlock(const Text& achievementId, const onAuthV4Helper& listener) {
    CallHelper("achievementsUnlock", ReplyPlayer(listener))
        .With("achievementId", achievementId)
        .Send();
}

// Attaches no handler, so the caller does not hear the outcome. Do not turn it into a call of the
// form below with an empty listener: the id would then go out as "incrementalAchievementId"
// instead of "achievementId".
void achievementsIncrement(const Text& id, int value) {
    CallHelper("achievementsIncrement").With("achievementId", id).With("value", value).Send();
}

void achievementsIncrement(const Text& id, int value, const onAuthV4Helper& listener) {
    CallHelper("achievementsIncrement", ReplyPlayer(listener))
        .With("incrementalAchievementId", id)
        .With("value", value)
        .Send();
}

void executeEngine(const JsonValue& answer) {
    // Passes no list of views, because the requests in Helper all go out with Send().
    Dispatch(QUIBOrlixPlugin::popAuthV4Handler(answer), answer, kHelperAnswered);
}

}  // namespace Helper
}  // namespace quillmere::quib::AuthV4
