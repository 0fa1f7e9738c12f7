#include "platform/quib/chat/chat_records.h"

namespace quillmere::quib {

JsonValue ChannelSendMessageParams::toJson() const {
    JsonValue json = WriteFields(*this);
    if (mentionedPlayerIds.empty()) json.Remove("mentionedPlayerIds");
    return json;
}

void ChannelMessage::Read(const JsonValue& json) {
    ReadFields(json, *this);
    if (const JsonValue mentions = json["mentionedPlayerIds"]; mentions.IsArray()) {
        Decode(mentions, mentionedPlayerIds);
    }
    for (const auto& [name, players] : json["reactions"].Members()) {
        ReactionType type{};
        if (players.IsArray() && Decode(JsonValue::String(name), type))
            Decode(players, reactions[type]);
    }
}

JsonValue ChannelMessage::toJson() const {
    JsonValue json = WriteFields(*this);
    if (!mentionedPlayerIds.empty()) Put(json, "mentionedPlayerIds", mentionedPlayerIds);

    JsonValue byType;
    for (const auto& [type, players] : reactions) {
        byType.Set(ToText(type), players.empty() ? JsonValue::EmptyArray() : ToJson(players));
    }
    if (byType.HasFields()) json.Set("reactions", byType);
    return json;
}

}  // namespace quillmere::quib
