#include "standin/sdk/call.h"

namespace quillmere::standin::native {

Json Result::ToJson() const {
    return {
        {"errorCode", errorCode}, {"code", code}, {"errorMessage", message}, {"message", message}};
}

const Json& Call::operator[](const std::string& key) const {
    static const Json kMissing;
    const auto found = mRequest.find(key);
    return found == mRequest.end() ? kMissing : *found;
}

std::string Call::Text(const std::string& key) const {
    const Json& value = (*this)[key];
    return value.is_string() ? value.get<std::string>() : "";
}

void Call::Answer(const Result& result, const Json& fields) const {
    // Chat messages are matched by a key of their own.
    const char* const idKey = mRequest.contains("handler") ? "handler" : "uniqueKey";
    if (!mRequest.contains(idKey)) return;

    Json answer = {{"class", Text("class")},
                   {"method", Method()},
                   {idKey, (*this)[idKey]},
                   {"resultAPI", result.ToJson()}};
    // A promotion view's listener hears only answers that name an event.
    if (Text("class") == "Promotion") answer["promotionEventType"] = "CLOSE";
    // This one listener reads its result from the top level.
    if (Method() == "getGooglePlayerId") answer.update(result.ToJson());
    if (fields.is_object()) answer.update(fields);
    mOutbox->push_back({Text("targetObject"), engine::DumpJson(answer)});
}

void Call::AnswerView(std::string_view event) const {
    Answer(kSuccess, {{"promotionEventType", event}});
}

}  // namespace quillmere::standin::native
