#pragma once

#include "engine/base/ordered_map.h"
#include "platform/quib/bridge/record.h"
#include "platform/quib/result_api.h"

/// Chat's records also offer their JSON form as a method.
#define QUIB_CHAT_RECORD(Type, ...) \
    JsonValue TOJSON() const {      \
        return ToJson(*this);       \
    }                               \
    QUIB_RECORD(Type, __VA_ARGS__)

namespace quillmere::quib {

QM_ENUM(ChannelType, NONE = 0, PRIVATE = 1, PUBLIC = 2, GROUP = 3);
QM_ENUM(SortType, None = 0, ChannelId = 1, ChannelName = 2, RegTime = 3);
QM_ENUM(ReactionType, None = 0, Like = 1);

// Request parameters

struct ChannelSendMessageParams {
    Text channelId;
    Text message;
    Text extraData{};
    Text replyMessageId{};
    std::vector<std::int64_t> mentionedPlayerIds{};
    QUIB_CHAT_RECORD(ChannelSendMessageParams, channelId, message, extraData, replyMessageId,
                     mentionedPlayerIds);

    JsonValue toJson() const;
};

struct DirectSendMessageParams {
    std::int64_t toPlayerId = 0;
    Text message;
    Text extraData{};
    QUIB_CHAT_RECORD(DirectSendMessageParams, toPlayerId, message, extraData);
};

struct CreateChannelParams {
    Text channelId;
    Text password;
    Text channelName;
    int maxMemberCount = 0;
    ChannelType type = ChannelType::NONE;
    bool chatHistoryAllowed = false;
    QUIB_CHAT_RECORD(CreateChannelParams, channelId, password, channelName, maxMemberCount, type,
                     chatHistoryAllowed);
};

struct GetChannelsParams {
    ChannelType type = ChannelType::NONE;
    Text channelId;
    Text channelName;
    SortType sort = SortType::None;
    Text pageOrder;
    int pageSize = 10;
    int pageNumber = 1;
    QUIB_CHAT_RECORD(GetChannelsParams, type, channelId, channelName, sort, pageOrder, pageSize,
                     pageNumber);
};

struct EnterChannelParams {
    Text channelId;
    Text password;
    QUIB_CHAT_RECORD(EnterChannelParams, channelId, password);
};

struct ChannelMessageListQueryParams {
    int prevSize = 0;
    int nextSize = 0;
    Text messageId;
    Text order;
    QUIB_CHAT_RECORD(ChannelMessageListQueryParams, prevSize, nextSize, messageId, order);
};

struct TranslateParams {
    Text message;
    Text sourceLanguage = "auto";
    std::vector<std::string> targetLanguage;
    QUIB_CHAT_RECORD(TranslateParams, message, sourceLanguage, targetLanguage);
};

// Answers and events

struct ChannelPage {
    int size = 0;
    int currentPage = 0;
    int totalElements = 0;
    int totalPages = 0;
    QUIB_CHAT_RECORD(ChannelPage, size, currentPage, totalElements, totalPages);
};

struct Member {
    std::int64_t playerId = 0;
    Text connectedTime;
    std::int64_t connectedTimeMillis = 0;
    QUIB_CHAT_RECORD(Member, playerId, connectedTime, connectedTimeMillis);
};

struct BlockMember {
    std::int64_t playerId = 0;
    Text blockedTime;
    std::int64_t blockedTimeMillis = 0;
    QUIB_CHAT_RECORD(BlockMember, playerId, blockedTime, blockedTimeMillis);
};

struct EnteredMember {
    Text channelId;
    std::int64_t playerId = 0;
    Text timestamp;
    std::int64_t timestampMillis = 0;
    QUIB_CHAT_RECORD(EnteredMember, channelId, playerId, timestamp, timestampMillis);
};

using ExitedMember = EnteredMember;

struct DeletedChannel {
    Text channelId;
    Text timestamp;
    std::int64_t timestampMillis = 0;
    QUIB_CHAT_RECORD(DeletedChannel, channelId, timestamp, timestampMillis);
};

struct ChannelNoticeMessage {
    Text channelId;
    Text from;
    Text message;
    Text timestamp;
    std::int64_t timestampMillis = 0;
    QUIB_CHAT_RECORD(ChannelNoticeMessage, channelId, from, message, timestamp, timestampMillis);
};

struct ChannelMessage {
    Text messageId;
    std::int64_t from = 0;
    Text extraData;
    Text to;
    Text message;
    bool translated = false;
    Text translatedMessage;
    Text timestamp;
    std::int64_t timestampMillis = 0;
    Text replyMessageId;
    Text replyMessage;
    Text replyExtraData;
    std::vector<std::int64_t> mentionedPlayerIds;
    /// The players who reacted, by reaction.
    engine::OrderedMap<ReactionType, std::vector<std::int64_t>> reactions;
    QUIB_CHAT_RECORD(ChannelMessage, messageId, from, extraData, to, message, translated,
                     translatedMessage, timestamp, timestampMillis, replyMessageId, replyMessage,
                     replyExtraData);

    void Read(const JsonValue& json);
    JsonValue toJson() const;
};

struct DirectMessage {
    Text messageId;
    std::int64_t from = 0;
    Text extraData;
    std::int64_t to = 0;
    Text message;
    Text timestamp;
    std::int64_t timestampMillis = 0;
    QUIB_CHAT_RECORD(DirectMessage, messageId, from, extraData, to, message, timestamp,
                     timestampMillis);
};

struct NoticeMessage {
    Text from;
    Text message;
    Text timestamp;
    std::int64_t timestampMillis = 0;
    QUIB_CHAT_RECORD(NoticeMessage, from, message, timestamp, timestampMillis);
};

struct Reaction {
    Text channelId;
    Text messageId;
    std::int64_t playerId = 0;
    ReactionType reactionType = ReactionType::None;
    QUIB_RECORD_AS(Reaction, "channelId, messageId, playerId, type", channelId, messageId, playerId,
                   reactionType);

    JsonValue TOJSON() const { return ToJson(*this); }
};

/// Travels as the bare map.
struct TranslationData {
    engine::OrderedMap<std::string, std::string> translations;
    QUIB_CHAT_RECORD(TranslationData, translations);

    void Read(const JsonValue& json) { Decode(json, translations); }
    JsonValue toJson() const { return ObjectOf(translations); }
};

struct ChannelMessageListQueryResponse {
    bool hasNext = false;
    Text nextMessageId;
    bool hasPrev = false;
    Text prevMessageId;
    std::vector<ChannelMessage> content;
    QUIB_CHAT_RECORD(ChannelMessageListQueryResponse, hasNext, nextMessageId, hasPrev,
                     prevMessageId, content);
};

namespace Chat {
using onChannelMessageListQuery = Callback<std::optional<ChannelMessageListQueryResponse>>;
using onChannelTranslationSetting = Callback<>;
using onReaction = Callback<ReactionType>;
}  // namespace Chat

/// A channel, with the requests that concern it.
struct Channel {
    Text channelId;
    ChannelType type = ChannelType::NONE;
    Text owner;
    Text channelName;
    int memberCount = 0;
    int maxMemberCount = 0;
    Text regTime;
    std::int64_t regTimeMillis = 0;
    bool chatHistoryAllowed = false;
    QUIB_CHAT_RECORD(Channel, channelId, type, owner, channelName, memberCount, maxMemberCount,
                     regTime, regTimeMillis, chatHistoryAllowed);

    void query(const std::optional<ChannelMessageListQueryParams>& params,
               const Chat::onChannelMessageListQuery& listener) const;
    void setTranslationEnabled(bool isEnabled,
                               const Chat::onChannelTranslationSetting& listener) const;
    void addReaction(const Text& messageId, ReactionType reactionType,
                     const Chat::onReaction& listener) const;
    void removeReaction(const Text& messageId, ReactionType reactionType,
                        const Chat::onReaction& listener) const;
};

}  // namespace quillmere::quib
