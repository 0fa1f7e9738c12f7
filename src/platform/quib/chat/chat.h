#pragma once

#include <memory>

#include "platform/quib/chat/chat_handlers.h"

/// The publisher's chat: channels, messages, and the events that the service pushes.
namespace quillmere::quib::Chat {

using onConnect = Callback<>;
using onDisconnect = Callback<>;
using onCreateChannel = Callback<>;
using onDeleteChannel = Callback<>;
using onEnterChannel = Callback<>;
using onEixtChannel = Callback<>;
using onBlockMember = Callback<>;
using onUnblockMember = Callback<>;
/// After the result: the channels entered again and those that failed, each id as JSON text.
using onReconnect = Callback<std::vector<std::string>, std::vector<std::string>>;
/// After the result: what was sent, for another try.
using onChannelSendMessage = Callback<std::optional<ChannelSendMessageParams>>;
using onDirectSendMessage = Callback<std::optional<DirectSendMessageParams>>;
using onGetChannels = Callback<std::vector<Channel>, std::optional<ChannelPage>>;
using onGetChannelInfo = Callback<std::optional<Channel>, std::vector<Member>>;
using onGetChannelMembers = Callback<std::vector<Member>>;
using onGetChannelsByUser = Callback<std::vector<Channel>>;
using onGetBlockMembers = Callback<std::vector<BlockMember>>;
using onTranslate = Callback<std::optional<TranslationData>>;

// The connection

void connect(const onConnect& listener);
/// The native layer takes no extra data, so it is not sent.
void connect(const Text& /*extraData*/, const onConnect& listener);
void reconnect(const onReconnect& listener);
void disconnect(const onDisconnect& listener);
bool isConnected();

// Messages

void sendMessage(const std::optional<ChannelSendMessageParams>& params,
                 const onChannelSendMessage& listener = {});
void sendMessage(const std::optional<DirectSendMessageParams>& params,
                 const onDirectSendMessage& listener = {});
void translate(const std::optional<TranslateParams>& params, const onTranslate& listener);
/// 32 random hexadecimal digits.
std::string genUniqueKey();

// Channels

void createChannel(const std::optional<CreateChannelParams>& params,
                   const onCreateChannel& listener);
void getChannels(const std::optional<GetChannelsParams>& params, const onGetChannels& listener);
void getChannelInfo(const Text& channelId, const onGetChannelInfo& listener);
void getChannelMembers(const Text& channelId, const onGetChannelMembers& listener);
void deleteChannel(const Text& channelId, const onDeleteChannel& listener);
void enterChannel(const std::optional<EnterChannelParams>& params, const onEnterChannel& listener);
void exitChannel(const Text& channelId, const onEixtChannel& listener);
void getChannelsByUser(const onGetChannelsByUser& listener);

// Blocking

void getBlockMembers(const onGetBlockMembers& listener);
void blockMember(std::int64_t blockPlayerId, const onBlockMember& listener);
void unblockMember(std::int64_t blockPlayerId, const onUnblockMember& listener);

// Pushed events. A holder stays under its key until it is removed or replaced.

void addConnectionHandler(const Text& uniqueKey, std::shared_ptr<ConnectionHandler> handler);
void addChannelHandler(const Text& uniqueKey, std::shared_ptr<ChannelHandler> handler);
void addDirectMessageHandler(const Text& uniqueKey, std::shared_ptr<DirectMessageHandler> handler);
void addUserHandler(const Text& uniqueKey, std::shared_ptr<UserHandler> handler);
void addCustomDataHandler(const Text& uniqueKey, std::shared_ptr<CustomDataHandler> handler);
void removeConnectionHandler(const Text& uniqueKey);
void removeChannelHandler(const Text& uniqueKey);
void removeDirectMessageHandler(const Text& uniqueKey);
void removeUserHandler(const Text& uniqueKey);
void removeCustomDataHandler(const Text& uniqueKey);

void handleEvent(const JsonValue& answer, std::string_view methodName, std::string_view eventName);
void executeEngine(const JsonValue& answer);

}  // namespace quillmere::quib::Chat
