/*
 * Answers the game's JSON requests, which all come in through CallStatic, with a return value and
 * often a later message as well. A request is counted first, then met by a planned fault if there
 * is one, and otherwise routed by its class and method; what nobody serves is refused. Messages
 * gather in the outbox that the calls share, and the input phase hands them to the bridge
 * component of the object they name. Push consents are kept in the store's file, while settings
 * and local pushes last only as long as this object.
 */
#include "standin/sdk/native_sdk.h"

#include <fmt/format.h>

#include "engine/base/settings.h"
#include "engine/io/folders.h"
#include "engine/scene/world.h"
#include "platform/quib/bridge/orlix_plugin.h"
#include "standin/sdk/sdk.h"
#include "standin/sdk/sdk_view.h"

namespace quillmere::standin::native {
namespace {

constexpr std::string_view kBridgeClass = "com.quib.plugin.QuibPluginOrlix";
constexpr std::string_view kAdLogClass = "com.marvok.quib.adkit.QUIBAnalyticsLogPlugin";

Json ResultOnly(const Result& result) {
    return {{"resultAPI", result.ToJson()}};
}

// Gives the refusal both ways, as the asynchronous answer and as the return value, so a caller
// that looks at just one of them still learns of it.
Json Refuse(const Call& call, const Result& result) {
    call.Answer(result);
    return ResultOnly(result);
}

// The callback holds its own copy of the call, since the notice closes long after the request has
// returned. If the notice cannot open, CLOSE follows OPEN at once.
void ShowPromotion(const Call& call, const std::string& title, const std::string& body) {
    call.AnswerView("OPEN");
    SdkView::OpenNotice(title, body, [call] { call.AnswerView("CLOSE"); });
}

}  // namespace

NativeSdk::NativeSdk(Sdk& sdk)
    : mSdk(sdk),
      mStore(engine::World::Current().Get<engine::Folders>().Root() / "sdk_accounts.json") {
    engine::World& world = engine::World::Current();
    // Set beforehand, so that "getAppId" has an answer although the game has set nothing.
    mSettings["AppId"] = world.Get<engine::Settings>().GetString("app.package_id", "");
    world.On(engine::Phase::Input).Add(*this, [this] { Deliver(); });
    world.On(engine::Phase::Update).Add(*this, [this] { ShowDuePushes(); });
}

void NativeSdk::ShowDuePushes() {
    const auto now = engine::World::Current().WallTime();
    for (auto push = mLocalPushes.begin(); push != mLocalPushes.end();) {
        // A push that is due exactly now is shown, so a delay of 0 appears at the next update.
        if (push->second.due > now) {
            ++push;
            continue;
        }
        PushBanner::Show(push->second.title, push->second.message);
        // The id is read from the entry, so this comes before the entry is erased. That erase
        // gives the next entry, which is why only the branch above steps forward.
        mSdk.localPushes.erase(push->first);
        push = mLocalPushes.erase(push);
    }
}

std::optional<std::string> NativeSdk::CallStatic(std::string_view className,
                                                 std::string_view method,
                                                 const std::vector<Argument>& arguments) {
    if (className == kBridgeClass && method == "callNative") {
        const Call call(engine::ParseJson(std::get<std::string>(arguments.at(0))), mOutbox);
        return engine::DumpJson(Serve(call));
    }
    // The ad log comes from the ad thread, so it touches nothing but its counter.
    if (className == kAdLogClass) {
        // The counter is raised before it is read, so the first key is "local-1".
        if (method == "CreateUniqueSessionKey") return fmt::format("local-{}", ++mAdSessions);
        return std::nullopt;
    }
    // An unknown operation inside "callNative" gets a refusal as its answer; a class or method
    // outside the bridge throws.
    throw std::runtime_error(fmt::format("there is no native method {}.{}", className, method));
}

void NativeSdk::Fail(const std::string& operation, Result result, int count) {
    // A new plan for an operation replaces the old one, what was left of its count included. A
    // count of 0 calls the plan off.
    mFaults[operation] = {result, count};
}

Json NativeSdk::Serve(const Call& call) {
    // Class "AuthV4" with method "setup" gives "AuthV4.setup", the key of both the request counts
    // and the faults. The count includes requests that are about to fail.
    const std::string operation = call.Text("class") + "." + call.Method();
    ++mSdk.requestCounts[operation];

    if (const auto fault = mFaults.find(operation);
        fault != mFaults.end() && fault->second.count > 0) {
        // A used-up fault stays in the map with a count of 0, hence the test above. With a count
        // of 2, the third request is served normally.
        --fault->second.count;
        return Refuse(call, fault->second.result);
    }
    const std::optional<Json> answer = Route(call);
    // No value means that nobody serves the operation. An empty object is a proper answer and is
    // passed on.
    return answer ? *answer : Refuse(call, kNotSupported);
}

void NativeSdk::Deliver() {
    // What the listeners ask for in turn waits for the frame after.
    for (const Message& message : std::exchange(*mOutbox, {})) {
        const auto target = engine::FindObject(message.target);
        // A message is dropped when its object is gone or carries no bridge.
        if (const auto bridge = target ? target->GetComponent<quib::QUIBOrlixPlugin>() : nullptr) {
            bridge->callEngine(message.text);
        }
    }
}

std::optional<Json> NativeSdk::Route(const Call& call) {
    const std::string service = call.Text("class");
    if (service == "AuthV4" || service == "AuthV4Helper") return mAuth.Serve(call);
    if (service == "Configuration") return ServeConfiguration(call);
    if (service == "Promotion") return ServePromotion(call);
    if (service == "Push") return ServePush(call);
    if (service == "Analytics") return ServeAnalytics(call);
    return std::nullopt;
}

std::optional<Json> NativeSdk::ServeConfiguration(const Call& call) {
    const std::string method = call.Method();
    // A request that names a handler is left unserved, so Serve refuses it.
    if (call.Request().contains("handler")) return std::nullopt;

    for (const std::string_view verb : {"set", "update"}) {
        if (!method.starts_with(verb)) continue;
        // The value is the last field, unless it was left out and the head is all there is.
        const auto last = std::prev(call.Request().end());
        // There is always a last field here, since the method has just been read from the request.
        const Json value = last.key() == "platform" ? Json() : last.value();
        // "setX" and "updateX" both write the key "X", which "getX" reads. A value that was left
        // out is stored as null, and a later get answers with that null instead of being refused.
        mSettings[method.substr(verb.size())] = value;
        return Json{{method, value}};
    }

    if (!method.starts_with("get")) return std::nullopt;
    const auto value = mSettings.find(method.substr(3));
    if (value == mSettings.end()) return std::nullopt;
    // These two answer under a field name of their own; the other getters use the method's name.
    if (method == "getQuibTheme") return Json{{"quibThemeType", *value}};
    if (method == "getEnableGameController") return Json{{"enable", *value}};
    return Json{{method, *value}};
}

std::optional<Json> NativeSdk::ServePromotion(const Call& call) {
    const std::string method = call.Method();
    // A missing "isForced" reads as null, which is not equal to true, so such a promotion counts
    // as not forced.
    if (method == "showNews" || (method == "showPromotion" && call["isForced"] == true)) {
        ShowPromotion(call, "{sdk_news_title}", "{sdk_news_body}");
    } else if (method == "showPromotion" || method == "showCustomContents") {
        // No campaign is running, so there is nothing to open.
        call.AnswerView("CLOSE");
    } else if (method == "showUAShare") {
        const std::string body = call.Text("inviteMessage") + "\n" + call.Text("inviteLink");
        SdkView::OpenNotice("{sdk_share_title}", body, [call] { call.Answer(kSuccess); });
    } else if (method != "setEngagementHandler" && method != "setEngagementReady") {
        // The two engagement setters pass this branch and succeed without any effect.
        return std::nullopt;
    }
    return ResultOnly(kSuccess);
}

std::optional<Json> NativeSdk::ServePush(const Call& call) {
    const std::string method = call.Method();
    // The new consent is stored before the shared branch below answers, so "set" and "get" both
    // report what the store now holds. A flag missing from "remotePush" counts as no consent.
    if (method == "setRemotePush") {
        mStore.agreesToNotices = call["remotePush"].value("isAgreeNotice", false);
        mStore.agreesAtNight = call["remotePush"].value("isAgreeNight", false);
        mStore.Save();
    }
    if (method == "setForegroundPush") mForegroundPush = call["pushSetting"];

    if (method == "setRemotePush" || method == "getRemotePush") {
        const Json consent = {{"isAgreeNotice", mStore.agreesToNotices},
                              {"isAgreeNight", mStore.agreesAtNight}};
        call.Answer(kSuccess, {{"remotePush", consent}});
    } else if (method == "setForegroundPush" || method == "getForegroundPush") {
        call.Answer(kSuccess, {{"pushSetting", mForegroundPush}});
    } else if (method == "registerLocalPush") {
        Json push = call["localPush"];
        const int id = push.value("noticeID", 0);
        const auto after = push.value("after", std::int64_t{0});
        // Two records are kept in step: tests read the plain delay, and ShowDuePushes needs the
        // moment. With a delay of 60 the first holds 60 and the second the time one minute from
        // now.
        mSdk.localPushes[id] = after;
        mLocalPushes[id] = {engine::World::Current().WallTime() + std::chrono::seconds(after),
                            push.value("title", ""), push.value("msg", "")};
        // The request spells the id "noticeID" and the answer "noticeId"; the other fields go back
        // as they came.
        push.erase("noticeID");
        push["noticeId"] = id;
        call.Answer(kSuccess, {{"localPush", push}});
    } else if (method == "unregisterLocalPush") {
        mSdk.localPushes.erase(call.Request().value("noticeID", 0));
        mLocalPushes.erase(call.Request().value("noticeID", 0));
    } else if (method == "unregisterLocalPushes") {
        for (const Json& id : call["noticeIDs"]) {
            // In this list the ids are texts, "7" for 7, while the single form above takes a
            // number. An id that is not scheduled erases nothing.
            mSdk.localPushes.erase(std::stoi(id.get<std::string>()));
            mLocalPushes.erase(std::stoi(id.get<std::string>()));
        }
    } else if (method == "unregisterAllLocalPushes") {
        mSdk.localPushes.clear();
        mLocalPushes.clear();
    } else {
        return std::nullopt;
    }
    return Json::object();
}

std::optional<Json> NativeSdk::ServeAnalytics(const Call& call) {
    // The prefix admits all variants of the method, and of the event only its name is kept.
    if (!call.Method().starts_with("sendEvent")) return std::nullopt;
    mSdk.analyticsEvents.push_back(call.Text("eventName"));
    return Json::object();
}

}  // namespace quillmere::standin::native
