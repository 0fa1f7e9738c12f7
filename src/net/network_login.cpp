/*
 * Sends the account link and the older session check with rules written inline, not through the
 * dispatcher, so neither request gets the common wallet handling on acceptance or the wallet
 * refresh on refusal. Each one pairs an endpoint with its own refusal rule and a reader that takes
 * what it needs from the accepted answer.
 */
#include "net/network_login.h"

#include "net/operation.h"
#include "net/stage.h"
#include "net/www_helper.h"
#include "platform/quib_manager.h"
#include "session/older/server_data_manager.h"

namespace quillmere::net {
namespace {

std::string UserLoginLinkCallBack(const Answer& answer) {
    return answer["msg"].Text();
}

void CheckSessionCallBack(const Answer& answer) {
    // An absent time throws before the clock is set.
    session::ServerDataManager::Instance().SetServerTimestamp(answer["server_time"].As<double>());
}

// It awaits nothing, but must be a coroutine because a refusal rule is awaited.
engine::Task<> ReturnToIntro(Outcome& outcome) {
    outcome.kind = Outcome::Kind::Abandoned;
    stage::ClearCamera();
    WWWHelper::Instance().IntroStart(Enums::SceneAniType::Slide);
    co_return;
}

}  // namespace

Call<std::string> NetworkLogin::UserLoginLink(std::string id, Completion<std::string> callback) {
    return Send({SERVER_LOGIN_LINK_URL,
                 {{"id", id},
                  {"login_type", Enums::LoginType::QUIB},
                  {"provider_type", platform::QUIBManager::Instance().ProviderTypeCheck()}},
                 {.onRefused = ShowRefusal}},
                callback, UserLoginLinkCallBack);
}

Call<> NetworkLogin::_CheckSession(Completion<> callback) {
    return Send({SERVER_SESSION_CHECK_URL, {}, {.onRefused = ReturnToIntro}}, callback,
                CheckSessionCallBack);
}

}  // namespace quillmere::net
