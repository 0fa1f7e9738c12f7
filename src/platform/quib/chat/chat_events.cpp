#include <map>
#include <mutex>

#include <fmt/format.h>

#include "core/debug.h"
#include "engine/scene/world.h"
#include "platform/quib/bridge/request.h"
#include "platform/quib/chat/chat.h"

namespace quillmere::quib::Chat {
namespace {

constexpr Service Call{"Chat"};

/// The holders of one kind, by the keys their owners chose, and the words that go with the kind.
template <class Holder>
struct Family {
    std::string_view name;
    std::string_view variable;
    std::string_view addMethod;
    std::string_view removeMethod;
    std::string_view exception = "exception";
    engine::WorldLocal<std::map<std::string, std::shared_ptr<Holder>>> holders{};
    /// The maps may be touched from any thread; nothing is sent or called while it is held.
    std::mutex guard{};

    void Add(const Text& key, std::shared_ptr<Holder> holder) {
        if (!key)
            return core::Debug::Log(fmt::format("add{} {} uniqueKey is null.", name, exception));
        {
            const std::scoped_lock lock(guard);
            (*holders)[*key] = std::move(holder);
        }
        Call(addMethod).With("uniqueKey", key).Send();
    }

    void Remove(const Text& key) {
        if (!key)
            return core::Debug::Log(fmt::format("remove{} exception uniqueKey is null.", name));
        std::size_t removed = 0;
        {
            const std::scoped_lock lock(guard);
            removed = holders->erase(*key);
        }
        if (removed == 0) {
            core::Debug::Log(fmt::format("remove{} uniqueKey not exist. {}", name, *key));
        } else {
            Call(removeMethod).With("uniqueKey", key).Send();
        }
    }

    /// Shared, since a callback may remove its own holder.
    std::shared_ptr<Holder> Find(const JsonValue& answer) {
        const Text key = answer["uniqueKey"].AsString();
        if (!key) {
            core::Debug::Log(fmt::format("handleEventFor{} uniqueKey is null.", name));
            return nullptr;
        }
        {
            const std::scoped_lock lock(guard);
            if (const auto found = holders->find(*key); found != holders->end())
                return found->second;
        }
        core::Debug::Log(fmt::format("handleEventFor{} {} not exist", name, variable));
        return nullptr;
    }
};

Family<ConnectionHandler> connectionHandlers{"ConnectionHandler", "connectionHandler",
                                             "addConnectionListener", "removeConnectionListener",
                                             "exception:"};
Family<ChannelHandler> channelHandlers{"ChannelHandler", "channelHandler", "addChannelListener",
                                       "removeChannelListener"};
Family<DirectMessageHandler> directMessageHandlers{"DirectMessageHandler", "directMessageHandler",
                                                   "addDirectMessageListener",
                                                   "removeDirectMessageListener"};
Family<UserHandler> userHandlers{"UserHandler", "userHandler", "addUserListener",
                                 "removeUserListener"};
// The native layer's remove method really ends in "Handler" for this one.
Family<CustomDataHandler> customDataHandlers{"CustomDataHandler", "customDataHandler",
                                             "addCustomDataListener", "removeCustomDataHandler"};

/// Raises an event with the record that its method takes.
template <class Holder, class Value>
void Raise(const Holder& holder, void (Holder::*raise)(const Value&) const, const JsonValue& json) {
    (holder.*raise)(FromJson<Value>(json));
}

void handleEventForConnectionHandler(const JsonValue& answer, std::string_view event) {
    const auto holder = connectionHandlers.Find(answer);
    if (!holder) return;
    if (event == "onConnected") holder->Connect();
    if (event == "onReconnectStarted") holder->ReconnectStarted();
    if (event == "onDisconnected") holder->Disconnect();
    if (event == "onReconnected") {
        holder->Reconnect(ResultAPI(answer["resultAPI"]), PrintedEntries{"channelIds"}(answer),
                          PrintedEntries{"failChannelIds"}(answer));
    }
}

void handleEventForChannelHandler(const JsonValue& answer, std::string_view event) {
    using H = ChannelHandler;
    const auto holder = channelHandlers.Find(answer);
    if (!holder) return;
    if (event == "onEnteredMember") Raise(*holder, &H::EnteredMember, answer["member"]);
    if (event == "onExitedMember") Raise(*holder, &H::ExitedMember, answer["member"]);
    if (event == "onDeletedChannel") Raise(*holder, &H::DeletedChannel, answer["channel"]);
    if (event == "onNoticeMessage") Raise(*holder, &H::NoticeMessage, answer["message"]);
    if (event == "onChannelMessage") Raise(*holder, &H::ChannelMessage, answer["message"]);
    if (event == "onAddReaction") Raise(*holder, &H::AddReaction, answer["reaction"]);
    if (event == "onRemoveReaction") Raise(*holder, &H::RemoveReaction, answer["reaction"]);
}

void handleEventForDirectMessageHandler(const JsonValue& answer, std::string_view event) {
    const auto holder = directMessageHandlers.Find(answer);
    if (holder && event == "onDirectMessage") {
        Raise(*holder, &DirectMessageHandler::DirectMessage, answer["message"]);
    }
}

void handleEventForUserHandler(const JsonValue& answer, std::string_view event) {
    const auto holder = userHandlers.Find(answer);
    if (!holder) return;
    if (event == "onDirectMessage") Raise(*holder, &UserHandler::DirectMessage, answer["message"]);
    if (event == "onNoticeMessage") Raise(*holder, &UserHandler::NoticeMessage, answer["message"]);
}

void handleEventForCustomDataHandler(const JsonValue& answer, std::string_view event) {
    const auto holder = customDataHandlers.Find(answer);
    if (holder && event == "onCustomData") holder->CustomData(answer["data"].AsString());
}

}  // namespace

void addConnectionHandler(const Text& uniqueKey, std::shared_ptr<ConnectionHandler> handler) {
    connectionHandlers.Add(uniqueKey, std::move(handler));
}

void removeConnectionHandler(const Text& uniqueKey) {
    connectionHandlers.Remove(uniqueKey);
}

void addChannelHandler(const Text& uniqueKey, std::shared_ptr<ChannelHandler> handler) {
    channelHandlers.Add(uniqueKey, std::move(handler));
}

void removeChannelHandler(const Text& uniqueKey) {
    channelHandlers.Remove(uniqueKey);
}

void addDirectMessageHandler(const Text& uniqueKey, std::shared_ptr<DirectMessageHandler> handler) {
    directMessageHandlers.Add(uniqueKey, std::move(handler));
}

void removeDirectMessageHandler(const Text& uniqueKey) {
    directMessageHandlers.Remove(uniqueKey);
}

void addUserHandler(const Text& uniqueKey, std::shared_ptr<UserHandler> handler) {
    userHandlers.Add(uniqueKey, std::move(handler));
}

void removeUserHandler(const Text& uniqueKey) {
    userHandlers.Remove(uniqueKey);
}

void addCustomDataHandler(const Text& uniqueKey, std::shared_ptr<CustomDataHandler> handler) {
    customDataHandlers.Add(uniqueKey, std::move(handler));
}

void removeCustomDataHandler(const Text& uniqueKey) {
    customDataHandlers.Remove(uniqueKey);
}

void handleEvent(const JsonValue& answer, std::string_view methodName, std::string_view eventName) {
    if (methodName == connectionHandlers.addMethod) {
        handleEventForConnectionHandler(answer, eventName);
    } else if (methodName == channelHandlers.addMethod) {
        handleEventForChannelHandler(answer, eventName);
    } else if (methodName == directMessageHandlers.addMethod) {
        handleEventForDirectMessageHandler(answer, eventName);
    } else if (methodName == userHandlers.addMethod) {
        handleEventForUserHandler(answer, eventName);
    } else if (methodName == customDataHandlers.addMethod) {
        handleEventForCustomDataHandler(answer, eventName);
    }
}

}  // namespace quillmere::quib::Chat
