#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <string_view>

#include "platform/quib/bridge/orlix_plugin.h"
#include "platform/quib/bridge/record.h"
#include "platform/quib/result_api.h"

/// The shape that all operations share. With `constexpr Service Call{"Push"}`, one reads:
///
///     Call("setRemotePush", Reply(listener, "remotePush")).With("remotePush", consent).Send();
namespace quillmere::quib {

/// One request on its way to the native layer.
class [[nodiscard]] Request {
public:
    Request(std::string_view className, std::string_view method, AnswerHandler handler)
        : mJson(QUIBOrlixPlugin::createParam(className, method, std::move(handler))) {}

    template <class T>
    Request& With(std::string_view key, const T& value) {
        Put(mJson, key, value);
        return *this;
    }

    /// Returns the synchronous answer.
    JsonValue Send() const { return QUIBOrlixPlugin::callNative(mJson); }

    /// Sends a request that opens a view in which the player may type.
    void Show() const {
        Send();
        QUIBOrlixPlugin::IMECompositionModeOn();
    }

    /// Sends the request and reads one value of the synchronous answer.
    template <class T>
    T Get(std::string_view key, T fallback = {}) const {
        return FromJson(Send()[key], std::move(fallback));
    }

    std::string Print() const { return mJson.Print(); }

private:
    JsonValue mJson;
};

/// Starts the requests of one service.
struct Service {
    std::string_view className;

    Request operator()(std::string_view method, AnswerHandler handler = {}) const {
        return {className, method, std::move(handler)};
    }
};

namespace detail {

template <class T, class Source>
T ReadArgument(const JsonValue& answer, const Source& source) {
    if constexpr (std::invocable<Source, const JsonValue&>) {
        return source(answer);
    } else {
        return FromJson<T>(answer[source]);
    }
}

}  // namespace detail

/// Turns a listener into an answer handler. Each value after the result has one source: its key in
/// the answer, or a function that reads it from the answer. No listener gives no handler.
template <class... Values, class... Sources>
AnswerHandler Reply(const Callback<Values...>& listener, Sources... sources) {
    static_assert(sizeof...(Values) == sizeof...(Sources));
    if (!listener) return {};
    return [listener, sources...](const JsonValue& answer) {
        listener(ResultAPI(answer["resultAPI"]), detail::ReadArgument<Values>(answer, sources)...);
    };
}

using Methods = std::span<const std::string_view>;

std::string MethodOf(const JsonValue& answer);
bool IsOneOf(std::string_view method, Methods methods);

/// Runs the handler, if there is one and the answer is to one of the service's methods. The views
/// among them get the input method restored first.
void Dispatch(const AnswerHandler& handler, const JsonValue& answer, Methods methods,
              Methods views = {});
/// The same for the one-shot handler that the answer names, which is used up either way.
void Dispatch(const JsonValue& answer, Methods methods, Methods views = {});

/// A source for a list whose entries are passed on as JSON text: a text keeps its quotes.
struct PrintedEntries {
    std::string_view key;
    std::vector<std::string> operator()(const JsonValue& answer) const;
};

/// Some lists of ids travel as texts.
template <std::integral T>
std::vector<std::string> AsDecimalTexts(const std::vector<T>& ids) {
    std::vector<std::string> texts;
    for (const T id : ids) texts.push_back(std::to_string(id));
    return texts;
}

}  // namespace quillmere::quib
