#pragma once

#include "platform/quib/bridge/record.h"
#include "platform/quib/result_api.h"

namespace quillmere::quib {

/// The player's consent to the publisher's notifications.
struct RemotePush {
    bool isAgreeNotice = false;
    bool isAgreeNight = false;
    QUIB_RECORD(RemotePush, isAgreeNotice, isAgreeNight);
};

/// A notification that the phone shows by itself later.
struct LocalPush {
    int noticeId = 0;
    Text title{};
    Text msg{};
    /// Seconds from now.
    std::int64_t after = 0;
    Text groupId{};
    Text bigmsg{};
    Text ticker{};
    Text type{};
    Text icon{};
    Text sound{};
    Text active{};
    Text broadcastAction{};
    int buckettype = 0;
    int bucketsize = 0;
    Text bigpicture{};
    /// JSON text.
    Text icon_color{};
    QUIB_RECORD(LocalPush, noticeId, title, msg, after, groupId, bigmsg, ticker, type, icon, sound,
                active, broadcastAction, buckettype, bucketsize, bigpicture, icon_color);

    JsonValue toJson() const;
};

/// Whether notifications show while the game is in front.
struct PushSetting {
    bool useForegroundRemotePush = false;
    bool useForegroundLocalPush = false;
    QUIB_RECORD(PushSetting, useForegroundRemotePush, useForegroundLocalPush);
};

/// Notifications. A failed answer still brings a record, so test the result first.
namespace Push {

using onRemotePush = Callback<RemotePush>;
using onLocalPush = Callback<LocalPush>;
using onPushSetting = Callback<PushSetting>;

void getRemotePush(const onRemotePush& listener);
void setRemotePush(const RemotePush& remotePush, const onRemotePush& listener);
void registerLocalPush(const LocalPush& localPush, const onLocalPush& listener);
void unregisterLocalPush(int noticeID);
void unregisterLocalPushes(const std::vector<int>& noticeIDs);
void unregisterAllLocalPushes();
void setForegroundPush(const PushSetting& setting, const onPushSetting& listener);
void getForegroundPush(const onPushSetting& listener);
void requestPushPermission();

void executeEngine(const JsonValue& answer);

}  // namespace Push
}  // namespace quillmere::quib
