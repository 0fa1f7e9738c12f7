#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/json_fwd.h"

namespace quillmere::quib {

/// A JSON value with the habits that the native layer's format grew from: a new value is null until
/// its first field or element makes it an object or an array, and reading never fails. Copies are
/// cheap. It also keeps the JSON library's templates out of every service's source.
class JsonValue {
public:
    JsonValue() = default;

    static JsonValue Boolean(bool value);
    static JsonValue Integer(std::int64_t value);
    static JsonValue Number(double value);
    static JsonValue String(std::string_view value);
    static JsonValue EmptyArray();
    static JsonValue EmptyObject();
    /// Null when the text is not JSON.
    static JsonValue Parse(std::string_view text);

    /// Compact, with keys in the order they were added.
    std::string Print() const;

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool HasFields() const;
    bool Has(std::string_view key) const;

    /// Null when the key is missing or this is no object.
    JsonValue operator[](std::string_view key) const;
    /// The elements of an array or the values of an object.
    std::vector<JsonValue> Entries() const;
    std::vector<std::pair<std::string, JsonValue>> Members() const;

    std::optional<bool> AsBoolean() const;
    /// A fraction is cut off; a number beyond 64 bits is none.
    std::optional<std::int64_t> AsInteger() const;
    std::optional<double> AsNumber() const;
    std::optional<std::string> AsString() const;

    void Set(std::string_view key, const JsonValue& value);
    void Remove(std::string_view key);
    void Append(const JsonValue& value);

private:
    using Node = engine::Json;

    explicit JsonValue(std::shared_ptr<Node> node) : mNode(std::move(node)) {}
    static JsonValue Own(Node node);
    JsonValue Child(const Node& child) const;
    const Node& View() const;
    Node& Edit();

    std::shared_ptr<Node> mNode;
};

}  // namespace quillmere::quib
