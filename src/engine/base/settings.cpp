#include "engine/base/settings.h"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/base/encoding.h"

namespace quillmere::engine {
namespace {

[[noreturn]] void Reject(std::string_view name, std::string_view expected) {
    throw SettingsError(fmt::format("Setting {} must be {}", name, expected));
}

template <class Number>
Number ParseNumber(std::string_view name, std::string_view text, std::string_view expected) {
    Number value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || end != last) Reject(name, expected);
    return value;
}

void Flatten(const toml::table& table, const std::string& prefix, Settings& settings) {
    for (const auto& [key, node] : table) {
        const std::string name = prefix + std::string(key.str());
        if (const auto* section = node.as_table()) {
            Flatten(*section, name + ".", settings);
        } else if (const auto* text = node.as_string()) {
            settings.Set(name, text->get());
        } else if (const auto* integer = node.as_integer()) {
            settings.Set(name, fmt::to_string(integer->get()));
        } else if (const auto* number = node.as_floating_point()) {
            settings.Set(name, fmt::to_string(number->get()));
        } else if (const auto* flag = node.as_boolean()) {
            settings.Set(name, flag->get() ? "true" : "false");
        } else {
            Reject(name, "a text, a number, true or false");
        }
    }
}

}  // namespace

void Settings::LoadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw SettingsError(fmt::format("Cannot read the settings {}", file.string()));
    std::ostringstream text;
    text << stream.rdbuf();
    LoadText(text.str(), file.string());
}

void Settings::LoadText(std::string_view toml, std::string_view origin) {
    try {
        Flatten(toml::parse(toml), "", *this);
    } catch (const toml::parse_error& error) {
        throw SettingsError(
            fmt::format("{}:{}: {}", origin, error.source().begin.line, error.description()));
    }
}

void Settings::Override(std::string_view assignment) {
    const std::size_t equals = assignment.find('=');
    const std::string_view name = assignment.substr(0, equals);
    const bool hasSection =
        name.find('.') != name.npos && name.front() != '.' && name.back() != '.';
    if (equals == assignment.npos || !hasSection) Reject(name, "given as section.key=value");
    Set(name, std::string(assignment.substr(equals + 1)));
}

void Settings::Set(std::string_view name, std::string value) {
    mValues.insert_or_assign(std::string(name), std::move(value));
}

bool Settings::Has(std::string_view name) const {
    return mValues.contains(name);
}

const std::string& Settings::GetString(std::string_view name) const {
    const auto found = mValues.find(name);
    if (found == mValues.end()) throw SettingsError(fmt::format("Setting {} is missing", name));
    return found->second;
}

std::int64_t Settings::GetInt(std::string_view name) const {
    return ParseNumber<std::int64_t>(name, GetString(name), "a whole number");
}

double Settings::GetNumber(std::string_view name) const {
    const double value = ParseNumber<double>(name, GetString(name), "a number");
    if (!std::isfinite(value)) Reject(name, "a number");
    return value;
}

bool Settings::GetBool(std::string_view name) const {
    const std::string& text = GetString(name);
    if (text != "true" && text != "false") Reject(name, "true or false");
    return text == "true";
}

std::string Settings::GetString(std::string_view name, std::string_view fallback) const {
    return Has(name) ? GetString(name) : std::string(fallback);
}

std::int64_t Settings::GetInt(std::string_view name, std::int64_t fallback) const {
    return Has(name) ? GetInt(name) : fallback;
}

double Settings::GetNumber(std::string_view name, double fallback) const {
    return Has(name) ? GetNumber(name) : fallback;
}

bool Settings::GetBool(std::string_view name, bool fallback) const {
    return Has(name) ? GetBool(name) : fallback;
}

const std::string& Settings::GetAscii(std::string_view name, std::size_t length) const {
    const std::string& text = GetString(name);
    const auto isPrintable = [](char c) { return c >= ' ' && c <= '~'; };
    if (text.size() != length || !std::ranges::all_of(text, isPrintable)) {
        Reject(name, fmt::format("{} ASCII characters", length));
    }
    return text;
}

const std::string& Settings::GetHexDigits(std::string_view name, std::size_t length) const {
    const std::string& text = GetString(name);
    if (text.size() != length || text.find_first_not_of("0123456789abcdef") != text.npos) {
        Reject(name, fmt::format("{} lower-case hexadecimal digits", length));
    }
    return text;
}

std::string Settings::GetBytes(std::string_view name, std::size_t count) const {
    return FromHex(GetHexDigits(name, count * 2)).value();
}

}  // namespace quillmere::engine
