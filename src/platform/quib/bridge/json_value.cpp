#include "platform/quib/bridge/json_value.h"

#include <cmath>

#include "engine/base/json.h"

namespace quillmere::quib {

JsonValue JsonValue::Boolean(bool value) {
    return Own(value);
}
JsonValue JsonValue::Integer(std::int64_t value) {
    return Own(value);
}
JsonValue JsonValue::Number(double value) {
    return Own(value);
}
JsonValue JsonValue::String(std::string_view value) {
    return Own(value);
}
JsonValue JsonValue::EmptyArray() {
    return Own(Node::array());
}
JsonValue JsonValue::EmptyObject() {
    return Own(Node::object());
}

JsonValue JsonValue::Parse(std::string_view text) {
    auto node = engine::TryParseJson(text);
    return node ? Own(std::move(*node)) : JsonValue();
}

std::string JsonValue::Print() const {
    return engine::DumpJson(View());
}

bool JsonValue::IsNull() const {
    return View().is_null();
}
bool JsonValue::IsObject() const {
    return View().is_object();
}
bool JsonValue::IsArray() const {
    return View().is_array();
}
bool JsonValue::HasFields() const {
    return IsObject() && !View().empty();
}
bool JsonValue::Has(std::string_view key) const {
    return View().contains(std::string(key));
}

JsonValue JsonValue::operator[](std::string_view key) const {
    const auto found = View().find(std::string(key));
    return found == View().end() ? JsonValue() : Child(*found);
}

std::vector<JsonValue> JsonValue::Entries() const {
    std::vector<JsonValue> entries;
    if (View().is_structured()) {
        for (const Node& entry : View()) entries.push_back(Child(entry));
    }
    return entries;
}

std::vector<std::pair<std::string, JsonValue>> JsonValue::Members() const {
    std::vector<std::pair<std::string, JsonValue>> members;
    if (IsObject()) {
        for (const auto& [key, value] : View().items()) members.emplace_back(key, Child(value));
    }
    return members;
}

std::optional<bool> JsonValue::AsBoolean() const {
    if (!View().is_boolean()) return std::nullopt;
    return View().get<bool>();
}

std::optional<std::int64_t> JsonValue::AsInteger() const {
    const Node& node = View();
    if (node.is_number_unsigned()) {
        if (!std::in_range<std::int64_t>(node.get<std::uint64_t>())) return std::nullopt;
    } else if (node.is_number_float()) {
        if (!(std::abs(node.get<double>()) < 0x1p63)) return std::nullopt;
    } else if (!node.is_number_integer()) {
        return std::nullopt;
    }
    return node.get<std::int64_t>();
}

std::optional<double> JsonValue::AsNumber() const {
    if (!View().is_number()) return std::nullopt;
    return View().get<double>();
}

std::optional<std::string> JsonValue::AsString() const {
    if (!View().is_string()) return std::nullopt;
    return View().get<std::string>();
}

void JsonValue::Set(std::string_view key, const JsonValue& value) {
    Node copy = value.View();
    Edit()[std::string(key)] = std::move(copy);
}

void JsonValue::Remove(std::string_view key) {
    if (Has(key)) Edit().erase(std::string(key));
}

void JsonValue::Append(const JsonValue& value) {
    Node copy = value.View();
    Edit().push_back(std::move(copy));
}

JsonValue JsonValue::Own(Node node) {
    return JsonValue(std::make_shared<Node>(std::move(node)));
}

JsonValue JsonValue::Child(const Node& child) const {
    // Shares the tree; Edit copies before anything that is shared changes.
    return JsonValue(std::shared_ptr<Node>(mNode, const_cast<Node*>(&child)));
}

const JsonValue::Node& JsonValue::View() const {
    static const Node kNull;
    return mNode ? *mNode : kNull;
}

JsonValue::Node& JsonValue::Edit() {
    if (mNode.use_count() != 1) mNode = std::make_shared<Node>(View());
    return *mNode;
}

}  // namespace quillmere::quib
