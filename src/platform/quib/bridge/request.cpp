#include "platform/quib/bridge/request.h"

namespace quillmere::quib {

std::string MethodOf(const JsonValue& answer) {
    return FromJson<std::string>(answer["method"]);
}

bool IsOneOf(std::string_view method, Methods methods) {
    return std::ranges::find(methods, method) != methods.end();
}

void Dispatch(const AnswerHandler& handler, const JsonValue& answer, Methods methods,
              Methods views) {
    const std::string method = MethodOf(answer);
    if (!handler || !IsOneOf(method, methods)) return;
    if (IsOneOf(method, views)) QUIBOrlixPlugin::IMECompositionModeRestore();
    handler(answer);
}

void Dispatch(const JsonValue& answer, Methods methods, Methods views) {
    Dispatch(QUIBOrlixPlugin::popHandler(HandlerIdOf(answer)), answer, methods, views);
}

std::vector<std::string> PrintedEntries::operator()(const JsonValue& answer) const {
    std::vector<std::string> texts;
    for (const JsonValue& entry : answer[key].Entries()) texts.push_back(entry.Print());
    return texts;
}

}  // namespace quillmere::quib
