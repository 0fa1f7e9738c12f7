#include "platform/quib/push.h"

#include "platform/quib/bridge/request.h"

namespace quillmere::quib {

JsonValue LocalPush::toJson() const {
    JsonValue json;
    Put(json, "active", active);
    Put(json, "after", after);
    Put(json, "bigmsg", bigmsg);
    Put(json, "bigpicture", bigpicture);
    Put(json, "broadcastAction", broadcastAction);
    Put(json, "bucketsize", bucketsize);
    Put(json, "buckettype", buckettype);
    Put(json, "icon", icon);
    if (icon_color && !icon_color->empty()) Put(json, "icon_color", JsonValue::Parse(*icon_color));
    Put(json, "msg", msg);
    // The native layer reads "noticeID", though it answers with "noticeId".
    Put(json, "noticeID", noticeId);
    Put(json, "sound", sound);
    Put(json, "ticker", ticker);
    Put(json, "title", title);
    Put(json, "type", type);
    Put(json, "groupId", groupId);
    return json;
}

namespace Push {
namespace {

constexpr Service Call{"Push"};
constexpr std::string_view kAnswered[] = {"registerLocalPush", "unregisterLocalPush",
                                          "getRemotePush",     "setRemotePush",
                                          "setForegroundPush", "getForegroundPush"};

}  // namespace

void getRemotePush(const onRemotePush& listener) {
    Call("getRemotePush", Reply(listener, "remotePush")).Send();
}

void setRemotePush(const RemotePush& remotePush, const onRemotePush& listener) {
    Call("setRemotePush", Reply(listener, "remotePush")).With("remotePush", remotePush).Send();
}

void registerLocalPush(const LocalPush& localPush, const onLocalPush& listener) {
    Call("registerLocalPush", Reply(listener, "localPush")).With("localPush", localPush).Send();
}

void unregisterLocalPush(int noticeID) {
    Call("unregisterLocalPush").With("noticeID", noticeID).Send();
}

void unregisterLocalPushes(const std::vector<int>& noticeIDs) {
    Call("unregisterLocalPushes").With("noticeIDs", AsDecimalTexts(noticeIDs)).Send();
}

void unregisterAllLocalPushes() {
    Call("unregisterAllLocalPushes").Send();
}

void setForegroundPush(const PushSetting& setting, const onPushSetting& listener) {
    Call("setForegroundPush", Reply(listener, "pushSetting")).With("pushSetting", setting).Send();
}

void getForegroundPush(const onPushSetting& listener) {
    Call("getForegroundPush", Reply(listener, "pushSetting")).Send();
}

void requestPushPermission() {
    Call("requestPushPermission").Send();
}

void executeEngine(const JsonValue& answer) {
    Dispatch(answer, kAnswered);
}

}  // namespace Push
}  // namespace quillmere::quib
