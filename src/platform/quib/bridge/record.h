#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/strings.h"
#include "platform/quib/bridge/json_value.h"

/// Declares a record's fields once, for `FromJson`, `ToJson` and `ToText`. Each field travels under
/// its own name, in the order listed. A record with a quirk adds its own `Read(json)`, `toJson()`
/// or `toString()`, which those three then use in place of the list.
#define QUIB_RECORD(Type, ...) QUIB_RECORD_AS(Type, #__VA_ARGS__, __VA_ARGS__)

/// The same, with the keys spelled out as one comma-separated text.
#define QUIB_RECORD_AS(Type, keys, ...)                         \
    template <class Visitor>                                    \
    void VisitFields(Visitor visit) {                           \
        ::quillmere::quib::VisitEach(visit, keys, __VA_ARGS__); \
    }                                                           \
    template <class Visitor>                                    \
    void VisitFields(Visitor visit) const {                     \
        ::quillmere::quib::VisitEach(visit, keys, __VA_ARGS__); \
    }                                                           \
    static constexpr std::string_view kRecordName = #Type

namespace quillmere::quib {

/// A text that is left out of a request when absent.
using Text = std::optional<std::string>;

template <class T>
concept Record = requires { T::kRecordName; };
template <class T>
concept Optional = std::same_as<T, std::optional<typename T::value_type>>;
template <class T>
concept List = std::same_as<T, std::vector<typename T::value_type>>;
template <class T>
concept Map = requires { typename T::mapped_type; };

/// Takes the first key off a comma-separated list.
std::string_view TakeKey(std::string_view& keys);

/// The member of that name; a number does not count.
template <engine::NamedEnum E>
std::optional<E> MemberNamed(std::string_view name, bool ignoreCase = false) {
    for (const auto& entry : engine::EnumTableOf<E>().Entries()) {
        if (ignoreCase ? engine::EqualsIgnoreCase(entry.name, name) : entry.name == name) {
            return E{entry.value};
        }
    }
    return std::nullopt;
}

template <class Visitor, class... Fields>
void VisitEach(Visitor& visit, std::string_view keys, Fields&... fields) {
    (visit(TakeKey(keys), fields), ...);
}

// Reading

/// Reads `json` into `value`. Returns false, and leaves the value alone, when it holds nothing of
/// that type.
template <class T>
bool Decode(const JsonValue& json, T& value);

template <class T>
T FromJson(const JsonValue& json, T fallback = {}) {
    Decode(json, fallback);
    return fallback;
}

template <Record T>
void ReadFields(const JsonValue& json, T& record) {
    record.VisitFields([&](std::string_view key, auto& field) { Decode(json[key], field); });
}

namespace detail {

template <class T, class Found>
bool Assign(std::optional<Found> found, T& value) {
    if (found) value = static_cast<T>(std::move(*found));
    return found.has_value();
}

/// An enumeration comes as a member's name, or as a number that need not name one.
template <class E>
bool DecodeEnum(const JsonValue& json, E& value) {
    if (const Text text = json.AsString()) return Assign(engine::ParseEnum<E>(*text), value);
    const auto number = json.AsInteger();
    return number && std::in_range<int>(*number) && Assign(number, value);
}

template <Record T>
bool DecodeRecord(const JsonValue& json, T& record) {
    if (!json.HasFields()) return json.IsObject();
    if constexpr (requires { record.Read(json); }) {
        record.Read(json);
    } else {
        ReadFields(json, record);
    }
    return true;
}

/// Every entry of a list of records counts; a list of plain values skips those of another type.
template <List T>
bool DecodeList(const JsonValue& json, T& list) {
    if (!json.IsArray() && !json.IsObject()) return false;
    list.clear();
    for (const JsonValue& entry : json.Entries()) {
        typename T::value_type item{};
        if (Decode(entry, item) || Record<typename T::value_type>) list.push_back(std::move(item));
    }
    return true;
}

template <Map T>
bool DecodeMap(const JsonValue& json, T& map) {
    for (const auto& [name, entry] : json.Members()) {
        typename T::key_type key{};
        typename T::mapped_type item{};
        if (Decode(JsonValue::String(name), key) && Decode(entry, item)) map[key] = std::move(item);
    }
    return json.IsObject();
}

}  // namespace detail

template <class T>
bool Decode(const JsonValue& json, T& value) {
    if constexpr (std::same_as<T, JsonValue>) {
        if (!json.IsNull()) value = json;
        return !json.IsNull();
    } else if constexpr (std::same_as<T, bool>) {
        return detail::Assign(json.AsBoolean(), value);
    } else if constexpr (std::integral<T>) {
        const auto number = json.AsInteger();
        return number && std::in_range<T>(*number) && detail::Assign(number, value);
    } else if constexpr (std::floating_point<T>) {
        return detail::Assign(json.AsNumber(), value);
    } else if constexpr (std::same_as<T, std::string>) {
        return detail::Assign(json.AsString(), value);
    } else if constexpr (std::is_enum_v<T>) {
        return detail::DecodeEnum(json, value);
    } else if constexpr (Optional<T>) {
        typename T::value_type inner{};
        if (!Decode(json, inner)) return false;
        value = std::move(inner);
        return true;
    } else if constexpr (List<T>) {
        return detail::DecodeList(json, value);
    } else if constexpr (Map<T>) {
        return detail::DecodeMap(json, value);
    } else {
        return detail::DecodeRecord(json, value);
    }
}

// Writing

/// Enumerations are written by name. An empty list or map is null, as the native layer expects.
template <class T>
JsonValue ToJson(const T& value);

/// Adds a field, unless its value is absent or is an enumeration value without a name.
template <class T>
void Put(JsonValue& object, std::string_view key, const T& value) {
    if constexpr (Optional<T>) {
        if (value) Put(object, key, *value);
    } else if constexpr (std::is_enum_v<T>) {
        if (engine::IsDefined(value)) object.Set(key, ToJson(value));
    } else {
        object.Set(key, ToJson(value));
    }
}

/// A record is an object, even one whose fields are all absent.
template <Record T>
JsonValue WriteFields(const T& record) {
    JsonValue json = JsonValue::EmptyObject();
    record.VisitFields([&](std::string_view key, const auto& field) { Put(json, key, field); });
    return json;
}

template <class T>
std::string ToText(const T& value);

template <class T>
JsonValue ToJson(const T& value) {
    if constexpr (std::same_as<T, JsonValue>) {
        return value;
    } else if constexpr (std::same_as<T, bool>) {
        return JsonValue::Boolean(value);
    } else if constexpr (std::integral<T>) {
        return JsonValue::Integer(value);
    } else if constexpr (std::floating_point<T>) {
        return JsonValue::Number(value);
    } else if constexpr (std::convertible_to<T, std::string_view>) {
        return JsonValue::String(value);
    } else if constexpr (std::is_enum_v<T>) {
        return JsonValue::String(engine::EnumName(value));
    } else if constexpr (List<T>) {
        JsonValue array;
        for (const auto& item : value) array.Append(ToJson(item));
        return array;
    } else if constexpr (Map<T>) {
        JsonValue object;
        for (const auto& [key, item] : value) Put(object, ToText(key), item);
        return object;
    } else if constexpr (requires { value.toJson(); }) {
        return value.toJson();
    } else {
        return WriteFields(value);
    }
}

/// A map that travels as an object: unlike `ToJson`, an empty one is the empty object.
template <Map T>
JsonValue ObjectOf(const T& map) {
    return map.empty() ? JsonValue::EmptyObject() : ToJson(map);
}

// Text for logs

/// "key = value, key = value"
template <Record T>
std::string FieldsText(const T& record) {
    std::string text;
    record.VisitFields([&](std::string_view key, const auto& field) {
        if (!text.empty()) text += ", ";
        text.append(key).append(" = ").append(ToText(field));
    });
    return text;
}

/// "Name { key = value, key = value }" and a line feed.
template <Record T>
std::string RecordText(const T& record) {
    return std::string(T::kRecordName) + " { " + FieldsText(record) + " }\n";
}

template <class T>
std::string ToText(const T& value) {
    if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::convertible_to<T, std::string_view>) {
        return std::string(value);
    } else if constexpr (std::is_enum_v<T>) {
        return std::string(engine::EnumName(value));
    } else if constexpr (Optional<T>) {
        if (value) return ToText(*value);
        return List<typename T::value_type> ? "{  }" : "";
    } else if constexpr (List<T>) {
        std::string items;
        for (const auto& item : value) items += (&item == &value.front() ? "" : ",") + ToText(item);
        return "{ " + items + " }";
    } else if constexpr (requires { value.toString(); }) {
        return value.toString();
    } else if constexpr (Record<T>) {
        return RecordText(value);
    } else {
        return ToJson(value).Print();
    }
}

}  // namespace quillmere::quib
