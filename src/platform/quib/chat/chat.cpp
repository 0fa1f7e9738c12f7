#include "platform/quib/chat/chat.h"

#include <map>
#include <mutex>

#include <fmt/format.h>

#include "engine/base/random.h"
#include "engine/scene/world.h"
#include "platform/quib/bridge/request.h"

namespace quillmere::quib {
namespace {

constexpr Service Call{"Chat"};

constexpr std::string_view kSendToChannel = "sendMessageWithChannelSendMessageParams";
constexpr std::string_view kSendDirect = "sendMessageWithDirectSendMessageParams";

// clang-format off
constexpr std::string_view kAnswered[] = {
    "connect", "reconnect", "disconnect", "createChannel", "getChannels", "getChannelInfo",
    "getChannelMembers", "deleteChannel", "enterChannel", "exitChannel", "getChannelsByUser",
    "getBlockMembers", "blockMember", "unblockMember", "translate", "ChannelMessageListQuery",
    "ChannelSetTranslationEnabled", "ChannelAddReaction", "ChannelRemoveReaction"};
// clang-format on

/// Chat's parameter records travel as JSON text inside the request, not as nested objects.
template <class Params>
Text Printed(const std::optional<Params>& params) {
    return params ? Text(params->TOJSON().Print()) : std::nullopt;
}

/// A sent message whose answer is matched by a generated key instead of a handler id.
template <class Params>
struct SendMessageHandler {
    Callback<std::optional<Params>> listener;
    std::optional<Params> param;
};
using ChannelSendMessageHandler = SendMessageHandler<ChannelSendMessageParams>;
using DirectSendMessageHandler = SendMessageHandler<DirectSendMessageParams>;

engine::WorldLocal<std::map<std::string, ChannelSendMessageHandler>> channelSendMessageHandlers;
engine::WorldLocal<std::map<std::string, DirectSendMessageHandler>> directSendMessageHandlers;
/// The maps of sends may be touched from any thread; no callback runs while it is held.
std::mutex pendingGuard;

template <class Params>
void Send(std::string_view method, std::map<std::string, SendMessageHandler<Params>>& pending,
          SendMessageHandler<Params> send) {
    Request request = Call(method).With("params", Printed(send.param));
    if (send.listener) {
        const std::string key = Chat::genUniqueKey();
        {
            const std::scoped_lock lock(pendingGuard);
            pending.try_emplace(key, std::move(send));
        }
        request.With("uniqueKey", key);
    }
    request.Send();
}

template <class Params>
void FinishSend(std::map<std::string, SendMessageHandler<Params>>& pending,
                const JsonValue& answer) {
    typename std::map<std::string, SendMessageHandler<Params>>::node_type send;
    {
        const std::scoped_lock lock(pendingGuard);
        send = pending.extract(FromJson<std::string>(answer["uniqueKey"]));
    }
    if (send) send.mapped().listener(ResultAPI(answer["resultAPI"]), send.mapped().param);
}

Request About(const Channel& channel, std::string_view method, AnswerHandler handler) {
    return Call(method, std::move(handler)).With("channel", channel.TOJSON().Print());
}

}  // namespace

void Channel::query(const std::optional<ChannelMessageListQueryParams>& params,
                    const Chat::onChannelMessageListQuery& listener) const {
    About(*this, "ChannelMessageListQuery", Reply(listener, "response"))
        .With("params", Printed(params))
        .Send();
}

void Channel::setTranslationEnabled(bool isEnabled,
                                    const Chat::onChannelTranslationSetting& listener) const {
    About(*this, "ChannelSetTranslationEnabled", Reply(listener))
        .With("isEnabled", isEnabled)
        .Send();
}

void Channel::addReaction(const Text& messageId, ReactionType reactionType,
                          const Chat::onReaction& listener) const {
    About(*this, "ChannelAddReaction", Reply(listener, "type"))
        .With("messageId", messageId)
        .With("type", reactionType)
        .Send();
}

void Channel::removeReaction(const Text& messageId, ReactionType reactionType,
                             const Chat::onReaction& listener) const {
    About(*this, "ChannelRemoveReaction", Reply(listener, "type"))
        .With("messageId", messageId)
        .With("type", reactionType)
        .Send();
}

namespace Chat {

void connect(const onConnect& listener) {
    Call("connect", Reply(listener)).Send();
}

void connect(const Text& /*extraData*/, const onConnect& listener) {
    connect(listener);
}

void reconnect(const onReconnect& listener) {
    Call("reconnect",
         Reply(listener, PrintedEntries{"channelIds"}, PrintedEntries{"failChannelIds"}))
        .Send();
}

void disconnect(const onDisconnect& listener) {
    Call("disconnect", Reply(listener)).Send();
}

bool isConnected() {
    return Call("isConnected").Get<bool>("isConnected");
}

void sendMessage(const std::optional<ChannelSendMessageParams>& params,
                 const onChannelSendMessage& listener) {
    Send(kSendToChannel, *channelSendMessageHandlers, {listener, params});
}

void sendMessage(const std::optional<DirectSendMessageParams>& params,
                 const onDirectSendMessage& listener) {
    Send(kSendDirect, *directSendMessageHandlers, {listener, params});
}

void translate(const std::optional<TranslateParams>& params, const onTranslate& listener) {
    Call("translate", Reply(listener, "translations")).With("params", Printed(params)).Send();
}

std::string genUniqueKey() {
    engine::Random& random = engine::World::Current().GetRandom();
    return fmt::format("{:016x}{:016x}", random.Bits(), random.Bits());
}

void createChannel(const std::optional<CreateChannelParams>& params,
                   const onCreateChannel& listener) {
    Call("createChannel", Reply(listener)).With("params", Printed(params)).Send();
}

void getChannels(const std::optional<GetChannelsParams>& params, const onGetChannels& listener) {
    Call("getChannels", Reply(listener, "channels", "channelPage"))
        .With("params", Printed(params))
        .Send();
}

void getChannelInfo(const Text& channelId, const onGetChannelInfo& listener) {
    Call("getChannelInfo", Reply(listener, "channel", "members"))
        .With("channelId", channelId)
        .Send();
}

void getChannelMembers(const Text& channelId, const onGetChannelMembers& listener) {
    Call("getChannelMembers", Reply(listener, "members")).With("channelId", channelId).Send();
}

void deleteChannel(const Text& channelId, const onDeleteChannel& listener) {
    Call("deleteChannel", Reply(listener)).With("channelId", channelId).Send();
}

void enterChannel(const std::optional<EnterChannelParams>& params, const onEnterChannel& listener) {
    Call("enterChannel", Reply(listener)).With("params", Printed(params)).Send();
}

void exitChannel(const Text& channelId, const onEixtChannel& listener) {
    Call("exitChannel", Reply(listener)).With("channelId", channelId).Send();
}

void getChannelsByUser(const onGetChannelsByUser& listener) {
    Call("getChannelsByUser", Reply(listener, "channels")).Send();
}

void getBlockMembers(const onGetBlockMembers& listener) {
    Call("getBlockMembers", Reply(listener, "blockMembers")).Send();
}

void blockMember(std::int64_t blockPlayerId, const onBlockMember& listener) {
    Call("blockMember", Reply(listener)).With("blockPlayerId", blockPlayerId).Send();
}

void unblockMember(std::int64_t blockPlayerId, const onUnblockMember& listener) {
    Call("unblockMember", Reply(listener)).With("blockPlayerId", blockPlayerId).Send();
}

void executeEngine(const JsonValue& answer) {
    const std::string method = MethodOf(answer);
    const auto event = FromJson<std::string>(answer["event"]);
    if (!event.empty()) {
        handleEvent(answer, method, event);
    } else if (method == kSendToChannel) {
        FinishSend(*channelSendMessageHandlers, answer);
    } else if (method == kSendDirect) {
        FinishSend(*directSendMessageHandlers, answer);
    } else {
        Dispatch(answer, kAnswered);
    }
}

}  // namespace Chat
}  // namespace quillmere::quib
