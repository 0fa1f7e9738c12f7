#include "standin/sdk/auth_service.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "engine/base/numbers.h"
#include "standin/sdk/sdk.h"
#include "standin/sdk/sdk_view.h"

namespace quillmere::standin::native {
namespace {

constexpr Result kNeedsView{-9, -1200046, "Nobody has signed in on this device."};
constexpr Result kNeedsSignIn{-9, -1200058, "Sign in first."};
constexpr Result kCancelled{-6, -1200032, "The view was closed."};
constexpr Result kConflict{-11, -1200007, "The account belongs to another player."};
constexpr Result kPlayerChanged{-15, -1200045, "The player has changed."};
constexpr Result kNoConflict{-1, -1200020, "There is no conflict to settle."};
constexpr Result kUnknownProvider{-1, -1200024, "The provider is not offered."};
constexpr Result kAlreadyLinked{-1, -1200017, "The provider is already linked."};
constexpr Result kNotLinked{-1, -1200018, "The provider is not linked."};
constexpr Result kLastProvider{-1, -1200063, "The last provider cannot be unlinked."};
constexpr Result kBarred{-12, -1200052, "The player is suspended."};

struct Provider {
    std::string_view name;
    int type;
};

constexpr Provider kGuest{"GUEST", 0};
constexpr Provider kLinkable[] = {{"QUIB", 1}, {"GOOGLE", 3}, {"FACEBOOK", 2}};

constexpr int kActionExit = 2;
constexpr int kActionDone = 3;

std::optional<int> LinkableType(std::string_view name) {
    const auto found = std::ranges::find(kLinkable, name, &Provider::name);
    return found == std::end(kLinkable) ? std::nullopt : std::optional(found->type);
}

Json ProviderInfo(const Provider& provider, std::int64_t playerId) {
    return {{"providerType", provider.type},
            {"providerName", provider.name},
            {"providerUserId", fmt::format("{}-{}", provider.name, playerId)}};
}

std::string NameOf(std::int64_t playerId) {
    return fmt::format("Reader {:04}", playerId % 10000);
}

Json Profile(std::int64_t playerId) {
    return {{"playerId", playerId}, {"playerName", NameOf(playerId)}, {"playerImageUrl", ""}};
}

std::string ProfileText(std::int64_t playerId) {
    return fmt::format("{}\n{{sdk_player_id}} {}", NameOf(playerId), playerId);
}

void ShowNotice(const Call& call, const std::string& title, const std::string& body) {
    SdkView::OpenNotice(title, body, [call] { call.Answer(kSuccess); });
}

/// Answers a check that found something, after showing it when the game asked for that.
void Report(const Call& call, const std::string& topic, int action, Result result) {
    const Json notice = {{"title", topic}, {"action", action}};
    const auto answer = [=] {
        call.Answer(result, {{"AuthV4MaintenanceInfoList", Json::array({notice})}});
    };
    if (call["isShow"] != true) return answer();
    SdkView::OpenNotice("{sdk_" + topic + "_title}", "{sdk_" + topic + "_body}", answer);
}

}  // namespace

std::optional<Json> AuthService::Serve(const Call& call) {
    struct Operation {
        std::string_view method;
        void (AuthService::*serve)(const Call&);
    };
    static constexpr Operation kOperations[] = {
        {"setup", &AuthService::Setup},
        {"signIn", &AuthService::SignIn},
        {"showSignIn", &AuthService::ShowSignIn},
        {"signOut", &AuthService::SignOut},
        {"syncAccount", &AuthService::SyncAccount},
        {"connect", &AuthService::Connect},
        {"disconnect", &AuthService::Disconnect},
        {"showConflict", &AuthService::ShowConflict},
        {"getProfile", &AuthService::GetProfile},
        {"showProfile", &AuthService::ShowProfile},
        {"showTerms", &AuthService::ShowTerms},
        {"showInquiry", &AuthService::ShowInquiry},
        {"checkMaintenance", &AuthService::CheckMaintenance},
        {"checkBlacklist", &AuthService::CheckBlacklist},
    };

    const std::string method = call.Method();
    if (method == "getPlayerInfo") return Json{{method, PlayerInfo(mPlayerId)}};
    if (method == "isAutoSignIn") return Json{{method, mStore.lastPlayerId != 0}};

    const auto operation = std::ranges::find(kOperations, method, &Operation::method);
    if (operation == std::end(kOperations)) return std::nullopt;
    (this->*operation->serve)(call);
    return Json::object();
}

void AuthService::SignInAsGuest() {
    Become(mStore.Guest().id);
}

void AuthService::MeetConflict() {
    mConflictPlanned = true;
}

void AuthService::Setup(const Call& call) {
    Json providers = Json::array({kGuest.name});
    for (const Provider& provider : kLinkable) providers.push_back(provider.name);
    call.Answer(kSuccess, {{"isAutoSignIn", mStore.lastPlayerId != 0},
                           {"did", std::to_string(mStore.deviceId)},
                           {"providerTypeList", providers}});
}

void AuthService::SignIn(const Call& call) {
    if (const std::string provider = call.Text("providerType");
        !provider.empty() && provider != "AUTO") {
        return SignInWith(call, provider);
    }
    if (AnsweredPlannedConflict(call)) return;
    if (!mStore.Find(mStore.lastPlayerId)) return call.Answer(kNeedsView);
    Become(mStore.lastPlayerId);
    AnswerWithPlayer(call, kSuccess);
}

void AuthService::ShowSignIn(const Call& call) {
    SdkView::Open("SignIn", Guard([this, call](const std::string& provider) {
                      if (provider.empty()) return call.Answer(kCancelled);
                      SignInWith(call, provider);
                  }));
}

void AuthService::SignInWith(const Call& call, std::string_view providerName) {
    if (providerName == kGuest.name) {
        SignInAsGuest();
    } else if (const auto type = LinkableType(providerName)) {
        const Store::Player* owner = mStore.OwnerOf(*type);
        Become(owner ? owner->id : mStore.Add({*type}).id);
    } else {
        return call.Answer(kUnknownProvider);
    }
    AnswerWithPlayer(call, kSuccess);
}

void AuthService::SignOut(const Call& call) {
    Become(0);
    call.Answer(kSuccess);
}

void AuthService::SyncAccount(const Call& call) {
    if (!SignedIn()) return call.Answer(kNeedsSignIn);
    if (!AnsweredPlannedConflict(call)) AnswerWithPlayer(call, kSuccess);
}

void AuthService::Connect(const Call& call) {
    Store::Player* const player = SignedIn();
    const auto type = LinkableType(call.Text("providerType"));
    if (!player) return call.Answer(kNeedsSignIn);
    if (!type) return call.Answer(kUnknownProvider);

    const Store::Player* const owner = mStore.OwnerOf(*type);
    if (owner == player) return AnswerWithPlayer(call, kAlreadyLinked);
    if (owner) return AnswerConflict(call, owner->id);
    player->providers.push_back(*type);
    mStore.Save();
    AnswerWithPlayer(call, kSuccess);
}

void AuthService::Disconnect(const Call& call) {
    Store::Player* const player = SignedIn();
    const auto type = LinkableType(call.Text("providerType"));
    if (!player) return call.Answer(kNeedsSignIn);
    if (!type || mStore.OwnerOf(*type) != player) return call.Answer(kNotLinked);
    if (player->providers.size() == 1) return call.Answer(kLastProvider);

    std::erase(player->providers, *type);
    mStore.Save();
    AnswerWithPlayer(call, kSuccess);
}

void AuthService::ShowConflict(const Call& call) {
    const std::int64_t otherId = std::exchange(mConflictId, 0);
    if (otherId == 0) return call.Answer(kNoConflict);

    const auto view =
        SdkView::Open("Conflict", Guard([this, call, otherId](const std::string& choice) {
                          if (choice != "switch") return call.Answer(kCancelled);
                          Become(otherId);
                          AnswerWithPlayer(call, kPlayerChanged);
                      }));
    if (view) view->SetBody(ProfileText(otherId));
}

void AuthService::GetProfile(const Call& call) {
    Json profiles = Json::array();
    for (const Json& text : call["playerIdList"]) {
        const auto id =
            text.is_string() ? engine::TryParseLong(text.get<std::string>()) : std::nullopt;
        if (id && mStore.Find(*id)) profiles.push_back(Profile(*id));
    }
    call.Answer(kSuccess, {{"profileInfoList", profiles}});
}

void AuthService::ShowProfile(const Call& call) {
    if (!SignedIn()) return call.Answer(kNeedsSignIn);
    ShowNotice(call, "{sdk_profile_title}", ProfileText(mPlayerId));
}

void AuthService::ShowTerms(const Call& call) {
    ShowNotice(call, "{sdk_terms_title}", "{sdk_terms_body}");
}

void AuthService::ShowInquiry(const Call& call) {
    ShowNotice(call, "{sdk_inquiry_title}", "{sdk_inquiry_body}");
}

void AuthService::CheckMaintenance(const Call& call) {
    if (!mSdk.underMaintenance) return call.Answer(kSuccess);
    Report(call, "maintenance", kActionDone, kSuccess);
}

void AuthService::CheckBlacklist(const Call& call) {
    if (!mSdk.playerIsBarred) return call.Answer(kSuccess);
    Report(call, "suspension", kActionExit, kBarred);
}

void AuthService::Become(std::int64_t playerId) {
    mPlayerId = mStore.lastPlayerId = playerId;
    mStore.Save();
    std::random_device random;
    mToken = fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

Json AuthService::PlayerInfo(std::int64_t playerId) const {
    const Store::Player* const player = mStore.Find(playerId);
    if (!player) return Json::object();

    Json providers = Json::array();
    for (const Provider& provider : kLinkable) {
        if (mStore.OwnerOf(provider.type) == player)
            providers.push_back(ProviderInfo(provider, playerId));
    }
    if (providers.empty()) providers.push_back(ProviderInfo(kGuest, playerId));

    Json info = Profile(playerId);
    info["did"] = std::to_string(mStore.deviceId);
    info["providerInfoData"] = providers;
    if (playerId == mPlayerId) info.update({{"accessToken", mToken}, {"playerToken", mToken}});
    return info;
}

void AuthService::AnswerWithPlayer(const Call& call, const Result& result) const {
    call.Answer(result, {{"playerInfo", PlayerInfo(mPlayerId)}});
}

void AuthService::AnswerConflict(const Call& call, std::int64_t otherId) {
    mConflictId = otherId;
    const char* const key = call.Text("class") == "AuthV4" && call.Method() == "connect"
                                ? "conflictPlayer"
                                : "playerInfo";
    call.Answer(kConflict, {{key, PlayerInfo(otherId)}});
}

bool AuthService::AnsweredPlannedConflict(const Call& call) {
    if (!std::exchange(mConflictPlanned, false)) return false;
    const auto isFree = [this](const Provider& provider) { return !mStore.OwnerOf(provider.type); };
    const auto provider = std::ranges::find_if(kLinkable, isFree);
    AnswerConflict(call, provider == std::end(kLinkable) ? mStore.Guest().id
                                                         : mStore.Add({provider->type}).id);
    return true;
}

}  // namespace quillmere::standin::native
