// Bringing a session up, and the player's account.
#include "core/debug.h"
#include "core/ports/ports.h"
#include "core/ports/qa_panel_port.h"
#include "engine/base/json.h"
#include "engine/base/settings.h"
#include "engine/host/host.h"
#include "net/addresses.h"
#include "net/dispatcher.h"
#include "net/prompts.h"
#include "net/stage.h"
#include "net/wire.h"
#include "net/www_helper.h"
#include "platform/quib/configuration.h"
#include "records/content/lobby_data.h"
#include "records/content/resource_data.h"
#include "session/delivery/file_down_manager.h"

namespace quillmere::net {
namespace {

using namespace engine;

constexpr double kTimeZoneTimeOut = 10;

std::string Setting(std::string_view name) {
    return World::Current().Get<Settings>().GetString(name, "");
}

/// Which offer walls the free charges switch on, by their index.
std::map<int, bool> ReadOfferwalls(const Answer& freeCharges) {
    std::map<int, bool> offerwalls;
    // Absent or null charges give an empty map, which replaces the one the store held.
    if (!freeCharges) return offerwalls;
    // The charges may come as a text or as plain JSON; the latter is turned back into text so that
    // one parser serves both.
    const std::string text =
        freeCharges.IsText() ? freeCharges.Text() : DumpJson(freeCharges.Json());
    int index = 0;
    for (const int value : session::CacheDataManager::GetIntListFromString(text)) {
        // Only the value 1 switches a wall on: values 1, 0, 2 give {0: true, 1: false, 2: false}.
        offerwalls[index++] = value == 1;
    }
    return offerwalls;
}

/// The answer's address is taken first, so that a refused one leaves nothing else behind either.
/// False when this version may no longer play.
bool VersionCheckCallBack(const Answer& answer) {
    const Answer info = answer["datas"]["server_info"];
    Debug::LogFormat("Server version : {0}, application version : {1}",
                     answer["datas"]["aos_version"].TextOrEmpty(), Host::Current().appVersion);
    const bool mayPlay = !info["update"].Bool();
    std::string address;
    // When an update is due the address is not looked at, so such an answer need not name one that
    // can be followed.
    if (mayPlay) address = Follow(SERVER_VERSION_CHECK_URL.Url(), info["address"]);
    // Stored whether or not this version may play, as it comes before the early return;
    // SERVER_BASE_URL changes only after it.
    Store().offerwallActiveData = ReadOfferwalls(info["client_option"]["free_charges"]);
    if (!mayPlay) return false;

    SERVER_BASE_URL = std::move(address);
    Debug::LogFormat("Server address : {0}", *SERVER_BASE_URL);
    return true;
}

/// The refusal of an operation whose reader may refuse an address: that is told as such, since
/// trying again will not help until the service is mended.
Task<> RefuseAddress(Refusal otherwise, std::shared_ptr<bool> refused, Outcome& outcome) {
    // While the flag is unset, the failure had nothing to do with an address, and the operation's
    // own refusal rule handles it as it would without this wrapper.
    if (!*refused) {
        co_await otherwise(outcome);
        co_return;
    }
    *refused = false;
    stage::ShowIndicator(false);
    if (!co_await WWWHelper::Instance().ShowError("{network_address_refused}")) {
        outcome.kind = Outcome::Kind::Abandoned;
    }
}

/// `operation`, read by `read`, which may throw RefusedAddress.
template <class T, class Reader>
Call<T> SendNamingAddress(Operation operation, Completion<T> callback, Reader read) {
    // One flag shared by the reader, which sets it, and the refusal rule, which reads it
    // afterwards. It is held by shared pointer because both outlast this call.
    const auto refused = std::make_shared<bool>(false);
    // The operation's own rule is moved into the wrapper before the wrapper takes its place, so
    // the operation must arrive with that rule filled in, as `Common` returns it.
    operation.rules.onRefused =
        std::bind_front(RefuseAddress, std::move(operation.rules.onRefused), refused);
    return Send(std::move(operation), std::move(callback), [read, refused](const Answer& answer) {
        try {
            // A `BindError` from a member that does not fit passes through without raising the
            // flag, and so is not reported as a refused address.
            return read(answer);
        } catch (const RefusedAddress&) {
            *refused = true;
            // Thrown on, so that the request still fails and no value is returned for the
            // completion.
            throw;
        }
    });
}

// The loop has no exit, which is why the promise of `VersionCheck` stays open once this has
// started.
Task<> InsistOnUpdate() {
    while (true) {
        co_await prompts::Error("{popup_version_update_2}");
        Host::Current().OpenUrl(Setting("links.store"));
        // Without the pause the popup would be back in the same moment that the store page is
        // opened.
        co_await RealSeconds(0.5);
    }
}

void ResourceVersionCallBack(const Answer& answer) {
    const Answer datas = answer["datas"];
    // The content address is resolved against the game server's, so `VersionCheck` must have set
    // SERVER_BASE_URL before this answer is read.
    std::string content = Follow(*SERVER_BASE_URL, datas["s3_url"]);
    const bool migrationToUlvo = datas["migration_to_ulvo"].Bool();
    const auto files = datas["json_file"].List<records::FileDownData>();
    auto recommended = datas["title_recommend_list"].List<records::TitleRecommendData>();

    // Everything was read into locals first: a member that is missing or does not fit throws
    // before anything here changes. The new content address is in place before the first
    // `FileDown` call.
    S3_SERVER = std::move(content);
    Store().migrationToUlvo = migrationToUlvo;
    for (const auto& file : files) session::FileDownManager::Instance().FileDown(file);
    Store().titleRecommendData = std::move(recommended);
}

/// Whether the answer says that the player's progress was kept aside.
bool UserLoginCallBack(const Answer& answer) {
    const Answer datas = answer["datas"];
    // These reads come before any store write. An answer without "session_id", for instance,
    // throws here and leaves the session as `UserLogin` cleared it. The kept-aside member is only
    // followed, not read, so it may be absent.
    const std::int64_t seqUser = datas["seq_user"].Long();
    std::string session = answer["session_id"].Text();
    std::string migration = datas["user_info"]["migration_yn"].Text();
    const Answer keptAside = datas["user_info"]["progress_kept_aside"];

    Debug::LogFormat("seq_user : {0}", seqUser);
    if (auto* panel = core::FindPort<core::QaPanelPort>()) panel->LoggedIn(seqUser);
    Store().sessionID = std::move(session);
    Store().migration_check_yn = std::move(migration);
    // Only the exact text "y" counts. Testing `IsText` first keeps an absent member from throwing
    // after the session has already been stored.
    return keptAside.IsText() && keptAside.Text() == "y";
}

/// The server could not read the progress that it kept, and began anew: the player is told before
/// the start goes on, and plays on from the beginning.
Task<> TellProgressKeptAside(Promise<Nothing> promise, Result<> loggedIn) {
    // The promise is kept only after the message, so whoever awaits the login waits for it too.
    // Both parameters are taken by value because the coroutine outlives the callback that starts
    // it.
    co_await prompts::Message("{server_progress_kept_aside}");
    promise(loggedIn);
}

/// The publisher's services answer with a "result_code" of 0 for success.
std::optional<double> ResultCode(const std::optional<Answer>& answer) {
    // No value stands for an answer that could not be parsed or has no numeric code. Compared with
    // 0 it is unequal, so callers treat it as a failure without a test of its own.
    if (!answer || !(*answer)["result_code"].IsNumber()) return std::nullopt;
    return (*answer)["result_code"].As<double>();
}

Task<bool> FetchCountry() {
    const auto transfer =
        co_await Http::Fetch({.url = SERVER_IP_CHECK(), .timeout = kTimeZoneTimeOut});
    // Each early exit gives false and leaves the store's country code as it was.
    if (!transfer->Succeeded()) co_return false;

    const auto answer = Answer::Parse(transfer->Body());
    // A code of 0 goes on; a code of 5 or no code at all stops here. Going on therefore also
    // proves that `answer` holds a value, which the next line relies on.
    if (ResultCode(answer) != 0) co_return false;
    const Answer country = (*answer)["timezone"]["country_code"];
    if (!country.IsText()) co_return false;
    Store().countryCode = country.Text();
    co_return true;
}

Task<bool> PlayerDeletePOST() {
    const Params body = {{"appid", quib::Configuration::getAppId()},
                         {"did", Store().did},
                         {"player_id", Store().playerId},
                         {"quib_certification_key", Setting("service.certification_key")}};
    const auto transfer = co_await Http::Fetch({.url = SERVER_PLAYER_DELETE(),
                                                .method = "POST",
                                                .headers = {{"Content-Type", "application/json"},
                                                            {"Authorization", Store().playerToken},
                                                            {"ISCRYPT", "0"}},
                                                .body = ToJsonText(body)});
    if (!transfer->Succeeded()) {
        // This request does not pass through `Send` and its refusal rules, so the indicator is
        // hidden here.
        stage::ShowIndicator(false);
        Debug::Log("player delete error");
        co_return false;
    }
    // The body is unescaped before it is parsed, unlike the time-zone service's.
    const auto code = ResultCode(Answer::Parse(wire::Unescape(transfer->Body())));
    Debug::Log("player delete result : " + (code ? Format("{0}", *code) : std::string()));
    co_return code == 0;
}

Task<> Report(Task<bool> request, Future<bool> done, std::function<void(bool)> callback) {
    // The future is set before the callback runs, so a callback that looks at it finds the result
    // there.
    done.Set(co_await request);
    if (callback) callback(done.Get());
}

}  // namespace

Future<bool> NetworkManager::IPCheck(std::function<void(bool)> callback) {
    // `Report` sets its own copy of this future, and the caller receives another; both stand for
    // the same result.
    const Future<bool> done;
    StartAsync(Report(FetchCountry(), done, std::move(callback)));
    return done;
}

Call<> NetworkManager::VersionCheck(Completion<> callback) {
    const Promise<Nothing> promise(std::move(callback));
    const Completion<bool> onChecked = Guard([this, promise](const Result<bool>& mayPlay) {
        // Three cases meet here. A failed request and an accepted one that may play both complete
        // the promise, with their own outcome. An accepted answer that demands an update completes
        // nothing and starts the endless popup.
        if (mayPlay && !mayPlay.value) {
            StartAsync(InsistOnUpdate());
        } else {
            promise({Outcome(mayPlay)});
        }
    });
    // The call returned here is dropped: it would complete even when an update is due, while the
    // promise's call does not.
    SendNamingAddress(Common(SERVER_VERSION_CHECK_URL,
                             {{"os_type", "aos"}, {"version", Host::Current().appVersion}}),
                      onChecked, VersionCheckCallBack);
    return promise.GetCall();
}

Call<> NetworkManager::ResourceVersion(Completion<> callback) {
    return SendNamingAddress(Common(SERVER_RESOURCE_VERSION_URL,
                                    {{"resource_version", 0}, {"language", LanguageCode()}}),
                             callback, ResourceVersionCallBack);
}

Call<> NetworkManager::UserLogin(Params data, Completion<> callback) {
    // Cleared before sending. As the wallet refresh after a refusal needs a session, a refused
    // login does not ask for the wallet while none is set.
    Store().sessionID.reset();
    Store().walletRead = false;
    const Promise<Nothing> promise(std::move(callback));
    const Completion<bool> onLoggedIn = Guard([this, promise](const Result<bool>& keptAside) {
        // The flag only decides whether a message comes first; the caller gets the login's outcome
        // without it. A refused login goes straight to the promise.
        const Result<> loggedIn{Outcome(keptAside)};
        if (keptAside && keptAside.value) {
            StartAsync(TellProgressKeptAside(promise, loggedIn));
        } else {
            promise(loggedIn);
        }
    });
    Send(Silent(SERVER_LOGIN_URL, std::move(data)), onLoggedIn, UserLoginCallBack);
    return promise.GetCall();
}

Call<> NetworkManager::CheckSession(Completion<> callback) {
    // It has no reader of its own: the handling common to accepted answers is all that happens.
    return Send(Common(SERVER_CHECK_SESSION_URL), callback);
}

Call<> NetworkManager::MigrationCheck(Completion<> callback) {
    // Sends back the mark that `UserLogin` stored from its answer, so a login has to come first.
    return Send(Common(SERVER_MIGRATION_URL, {{"migration_check_yn", Store().migration_check_yn}}),
                callback);
}

Call<> NetworkManager::DataDelete(Completion<> callback) {
    return Send(Common(SERVER_DATA_DELETE_URL, {{"id", Store().playerId}}), callback);
}

Future<bool> NetworkManager::PlayerDelete(std::function<void(bool)> callback) {
    const Future<bool> done;
    // False covers a failed transfer, an unreadable answer and a code other than 0 alike; the
    // caller cannot tell them apart.
    StartAsync(Report(PlayerDeletePOST(), done, std::move(callback)));
    return done;
}

}  // namespace quillmere::net
