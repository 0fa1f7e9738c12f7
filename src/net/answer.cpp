#include "net/answer.h"

#include "engine/base/json.h"

namespace quillmere::net {

std::optional<Answer> Answer::Parse(std::string_view text) {
    auto json = engine::TryParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    return Answer(std::make_shared<const engine::Json>(std::move(*json)), "answer");
}

Answer Answer::operator[](std::string_view key) const {
    std::shared_ptr<const engine::Json> member;
    if (mJson && mJson->is_object()) {
        if (const auto found = mJson->find(key); found != mJson->end()) member = {mJson, &*found};
    }
    return {std::move(member), mPlace + '.' + std::string(key)};
}

Answer::operator bool() const {
    return mJson && !mJson->is_null();
}

bool Answer::IsNumber() const {
    return mJson && mJson->is_number();
}

bool Answer::IsText() const {
    return mJson && mJson->is_string();
}

std::vector<Answer> Answer::Items() const {
    const engine::Json& list = Json();
    if (!list.is_array() && !list.is_null()) throw records::BindError(mPlace + " is not a list");
    std::vector<Answer> items;
    for (const engine::Json& item : list) items.push_back(Answer({mJson, &item}, mPlace + "[]"));
    return items;
}

const engine::Json& Answer::Json() const {
    if (!mJson) ThrowAbsent();
    return *mJson;
}

void Answer::ThrowAbsent() const {
    throw records::BindError(mPlace + " is missing");
}

}  // namespace quillmere::net
