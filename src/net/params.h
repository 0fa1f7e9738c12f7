#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/enum_names.h"

namespace quillmere::net {

/// A text that travels as null when it is left out.
using OptionalText = std::optional<std::string>;

/// One key of a request. An enumeration value travels as its name.
struct Param {
    using Value = std::variant<std::nullptr_t, bool, std::int64_t, double, std::string,
                               std::vector<std::string>>;

    Param(std::string name, Value plain) : key(std::move(name)), value(std::move(plain)) {}
    template <std::same_as<std::string_view> View>
    Param(std::string name, View text) : Param(std::move(name), std::string(text)) {}
    template <std::same_as<OptionalText> Optional>
    Param(std::string name, const Optional& text)
        : Param(std::move(name), text ? Value(*text) : Value(nullptr)) {}
    template <engine::NamedEnum Enum>
    Param(std::string name, Enum member) : Param(std::move(name), engine::EnumName(member)) {}

    std::string key;
    Value value;
};

/// The keys of a request in the order they are sent: `{{"seq_title", 1}, {"type", "ALL"}}`.
using Params = std::vector<Param>;

/// Null when the key is absent.
Param* FindParam(Params& params, std::string_view key);

/// One compact JSON object in printable ASCII.
std::string ToJsonText(const Params& params);

}  // namespace quillmere::net
