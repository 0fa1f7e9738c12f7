#pragma once

#include "platform/quib/chat/chat_records.h"

/// Holders of the callbacks for what the chat service pushes. Each event has a callback, which may
/// stay empty, and a method that raises it.
namespace quillmere::quib {

namespace detail {

template <class Function, class... Arguments>
void CallIfSet(Function callback, const Arguments&... arguments) {
    if (callback) callback(arguments...);
}

}  // namespace detail

struct ConnectionHandler {
    using ChannelIds = std::vector<std::string>;

    std::function<void()> OnConnected;
    std::function<void()> OnReconnectStarted;
    /// After the result: the channels entered again, and those that could not be.
    Callback<ChannelIds, ChannelIds> OnReconnected;
    std::function<void()> OnDisconnected;

    void Connect() const { detail::CallIfSet(OnConnected); }
    void ReconnectStarted() const { detail::CallIfSet(OnReconnectStarted); }
    void Reconnect(const ResultAPI& result, const ChannelIds& channelIds,
                   const ChannelIds& failChannelIds) const {
        detail::CallIfSet(OnReconnected, result, channelIds, failChannelIds);
    }
    void Disconnect() const { detail::CallIfSet(OnDisconnected); }
};

struct ChannelHandler {
    std::function<void(const quib::EnteredMember&)> OnEnteredMember;
    std::function<void(const quib::ExitedMember&)> OnExitedMember;
    std::function<void(const quib::DeletedChannel&)> OnDeletedChannel;
    std::function<void(const ChannelNoticeMessage&)> OnNoticeMessage;
    std::function<void(const quib::ChannelMessage&)> OnChannelMessage;
    std::function<void(const Reaction&)> OnAddReaction;
    std::function<void(const Reaction&)> OnRemoveReaction;

    void EnteredMember(const quib::EnteredMember& member) const {
        detail::CallIfSet(OnEnteredMember, member);
    }
    void ExitedMember(const quib::ExitedMember& member) const {
        detail::CallIfSet(OnExitedMember, member);
    }
    void DeletedChannel(const quib::DeletedChannel& channel) const {
        detail::CallIfSet(OnDeletedChannel, channel);
    }
    void NoticeMessage(const ChannelNoticeMessage& message) const {
        detail::CallIfSet(OnNoticeMessage, message);
    }
    void ChannelMessage(const quib::ChannelMessage& message) const {
        detail::CallIfSet(OnChannelMessage, message);
    }
    void AddReaction(const Reaction& reaction) const { detail::CallIfSet(OnAddReaction, reaction); }
    void RemoveReaction(const Reaction& reaction) const {
        detail::CallIfSet(OnRemoveReaction, reaction);
    }
};

struct DirectMessageHandler {
    std::function<void(const quib::DirectMessage&)> OnDirectMessage;

    void DirectMessage(const quib::DirectMessage& message) const {
        detail::CallIfSet(OnDirectMessage, message);
    }
};

struct UserHandler {
    std::function<void(const quib::DirectMessage&)> OnDirectMessage;
    std::function<void(const quib::NoticeMessage&)> OnNoticeMessage;

    void DirectMessage(const quib::DirectMessage& message) const {
        detail::CallIfSet(OnDirectMessage, message);
    }
    void NoticeMessage(const quib::NoticeMessage& message) const {
        detail::CallIfSet(OnNoticeMessage, message);
    }
};

struct CustomDataHandler {
    std::function<void(const Text&)> OnCustomData;

    void CustomData(const Text& data) const { detail::CallIfSet(OnCustomData, data); }
};

}  // namespace quillmere::quib
