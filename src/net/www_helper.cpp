#include "net/www_helper.h"

#include "core/debug.h"
#include "core/ports/ports.h"
#include "core/ports/storage_port.h"
#include "net/prompts.h"
#include "net/server_url.h"
#include "net/stage.h"
#include "net/wire.h"
#include "session/cache_data_manager.h"

namespace quillmere::net {
namespace {

using namespace engine;

constexpr int kAttemptsPerCycle = 2;
constexpr double kSecondsAfterFailure = 3;
constexpr Outcome kAbandoned{Outcome::Kind::Abandoned};

const OptionalText& SessionId() {
    return session::CacheDataManager::Instance().sessionID;
}

bool IsOnIntro() {
    return stage::IsOn(Enums::Scene::Scene_Intro);
}

std::optional<Status> StatusOf(const std::optional<Answer>& answer) {
    if (!answer || !(*answer)["status"].IsNumber()) return std::nullopt;
    const double code = (*answer)["status"].As<double>();
    if (std::abs(code) > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<Status>(static_cast<int>(code));
}

}  // namespace

Task<Result<Answer>> WWWHelper::SendPost(std::string url, Params data, bool spends) {
    // Made once: by an unchanged "seq" the server knows a request that it has carried out already.
    wire::AddEnvelope(data, url);
    const int departures = mDepartures;

    std::optional<Answer> answer;
    int unreadable = 0;
    // Whether the server may have carried out the request without its answer reaching us.
    bool answerLost = false;
    while (true) {
        Cycle cycle;
        bool askAgainAtOnce = false;
        const auto transfer = co_await sendPost(url, data, cycle);
        answerLost = answerLost || cycle.failed;
        if (transfer) {
            ErrorCount = kPopupsBeforeGivingUp;
            Debug::LogFormat("Answer : {0}", url);
            answer = wire::OpenAnswer(transfer->Body());
            stage::ShowIndicator(false);
            if (StatusOf(answer) == Status::ERROR) {
                const auto again = co_await OfferResendForStorage();
                if (again == StorageAnswer::Resend) continue;
                if (again == StorageAnswer::Quit) co_return {kAbandoned};
            }
            // What was spent is known only from the answer, which the server gives again. The
            // start has nowhere to go back to, so it asks again too: once by itself, as after a
            // failed attempt, and then as the player says, never on its own for ever.
            // A failure of the server's own says nothing of an earlier attempt that it may have
            // carried out before its answer was lost: only the first answer does.
            const bool unsettled = spends && answerLost && StatusOf(answer) == Status::ERROR;
            if ((StatusOf(answer) && !unsettled) || (!spends && !IsOnIntro())) break;
            Debug::LogFormat(
                unsettled ? "Failed again after a lost answer : {0}" : "Unreadable answer : {0}",
                url);
            answerLost = answerLost || spends;
            askAgainAtOnce = !spends && ++unreadable < kAttemptsPerCycle;
        } else {
            Debug::LogFormat("Request failed : {0}", url);
        }
        if (Param* sent = FindParam(data, "session_id"); sent && SessionId()) {
            sent->value = *SessionId();
        }
        if (departures != mDepartures) co_return {kAbandoned};
        if (askAgainAtOnce) {
            co_await RealSeconds(kSecondsAfterFailure);
            if (departures != mDepartures) co_return {kAbandoned};
            continue;
        }
        unreadable = 0;
        // Sent back to plain http, the request went no further: asking again will meet the same
        // redirect until the service is mended, which is what the player is told.
        const char* text = cycle.leftHttps ? "{network_address_refused}" : "{network_error_ment}";
        if (!co_await (spends && !cycle.leftHttps ? OfferResendOfSpending() : OfferResend(text))) {
            co_return {kAbandoned};
        }
    }

    const std::optional<Status> status = StatusOf(answer);
    if (status && status != Status::NO_EXIST_SESSION_ID && status != Status::CRASH_SESSION_ID) {
        co_return {{Outcome::Kind::Succeeded, *status}, *answer};
    }
    if (departures != mDepartures) co_return {kAbandoned};
    co_return {co_await HandleUnusable(status)};
}

Task<std::shared_ptr<HttpTransfer>> WWWHelper::sendPost(std::string url, Params data,
                                                        Cycle& cycle) {
    stage::ShowIndicator(true);
    for (int attempt = 0; attempt < kAttemptsPerCycle; ++attempt) {
        const auto transfer = co_await Http::Fetch(wire::SealRequest(url, data));
        if (transfer->Succeeded()) co_return transfer;
        cycle.leftHttps = transfer->LeftHttps();
        cycle.failed = true;

        Debug::LogFormat("Attempt failed : {0} ({1}) {2}", url, transfer->Status(),
                         transfer->Error());
        stage::ShowIndicator(false);
        co_await RealSeconds(kSecondsAfterFailure);
        StartAsync(ExceptionData(transfer->Error(), url, data));
    }
    stage::ShowIndicator(false);
    co_return nullptr;
}

Task<> WWWHelper::ExceptionData(std::string error, std::string url, Params data) {
    // The report ends up in the server's log, where a sign-in token has no place.
    if (Param* token = FindParam(data, "playerToken")) token->value = "";
    const Params report = {{"logs", Format("네트워크 에러 : {0} // [URL] : {1}, [Body] : {2}",
                                           error, url, ToJsonText(data))},
                           {"session_id", SessionId()}};
    co_await Http::Fetch(
        wire::SealRequest(Constants::ServerUrl::SERVER_EXCEPTION_URL.Url(), report));
}

Task<bool> WWWHelper::OfferResend(std::string text) {
    if (!co_await ShowError(std::move(text))) co_return false;
    if (--ErrorCount != 0) {
        Debug::Log("통신 재시도");
        co_return true;
    }
    ErrorCount = kPopupsBeforeGivingUp;
    if (IsOnIntro()) {
        Debug::Log("앱 종료");
        AppQuit();
    } else {
        Debug::Log("인트로 이동");
        IntroStart();
    }
    co_return false;
}

Task<> AskResendForStorage(std::string text, std::shared_ptr<bool> again) {
    *again = co_await prompts::RetryOrLeave(std::move(text), "{storage_start_quit}");
}

Task<WWWHelper::StorageAnswer> WWWHelper::OfferResendForStorage() {
    // The local server keeps its players in the game's data folder, so a failure of its own while
    // that folder has no room or cannot be written is said as such, and sent again once the player
    // has made room: the server undid whatever the request had begun.
    auto* storage = core::FindPort<core::StoragePort>();
    const auto problem = storage ? storage->CheckAgain() : core::StoragePort::Problem::None;
    if (problem == core::StoragePort::Problem::None) co_return StorageAnswer::NoProblem;
    const std::string text(core::StoragePort::MessageOf(problem));
    const auto again = std::make_shared<bool>(true);
    if (!co_await InTurn(std::bind_front(AskResendForStorage, text, again))) {
        co_return StorageAnswer::Quit;
    }
    if (*again) co_return StorageAnswer::Resend;
    AppQuit();
    co_return StorageAnswer::Quit;
}

Task<> AskResendOfSpending(std::shared_ptr<bool> again) {
    *again = co_await prompts::RetryOrLeave("{request_answer_lost}", "{request_leave}");
}

Task<bool> WWWHelper::OfferResendOfSpending() {
    const auto again = std::make_shared<bool>(true);
    if (!co_await InTurn(std::bind_front(AskResendOfSpending, again))) co_return false;
    if (*again) co_return true;
    Debug::Log("인트로 이동");
    IntroStart();
    co_return false;
}

Task<Outcome> WWWHelper::HandleUnusable(std::optional<Status> status) {
    const bool onIntro = IsOnIntro();
    const bool isLoginError = status == Status::CRASH_SESSION_ID;
    const char* text = !status        ? "{network_error_ment}"
                       : isLoginError ? "{Login_Error_Mes}"
                       : onIntro      ? "{network_error_session_ment}"
                                      : "{network_error_ment2}";
    if (co_await ShowError(text)) {
        if (isLoginError || onIntro) {
            AppQuit();
        } else {
            IntroStart();
        }
    }
    co_return Outcome{Outcome::Kind::Abandoned, status.value_or(Status::ERROR)};
}

Task<bool> WWWHelper::ShowError(std::string text) {
    return InTurn([text = std::move(text)] { return prompts::Error(text); });
}

Task<bool> WWWHelper::InTurn(std::function<Task<>()> popup) {
    const int departures = mDepartures;
    const int turn = mErrorsAsked++;
    co_await Until([&] { return mErrorsShown == turn; });
    // Even a popup that fails to open ends its turn.
    if (departures == mDepartures) co_await StartAsync(popup());
    ++mErrorsShown;
    co_return departures == mDepartures;
}

void WWWHelper::IntroStart(Enums::SceneAniType curtain) {
    ++mDepartures;
    stage::GoToIntro(curtain);
}

void WWWHelper::AppQuit() {
    ++mDepartures;
    World::Current().RequestQuit();
}

}  // namespace quillmere::net
