#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillmere::engine {

/// A setting is missing or ill-formed. The message names it and never shows its value.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Addresses, keys and switches, read from TOML and named "section.key". A World service:
/// `World::Current().Get<Settings>().GetString("cipher.body_key")`. Later values replace earlier.
class Settings {
public:
    void LoadFile(const std::filesystem::path& file);
    /// `origin` names the text in error messages.
    void LoadText(std::string_view toml, std::string_view origin = "settings");
    /// Applies one "section.key=value" from the command line.
    void Override(std::string_view assignment);
    void Set(std::string_view name, std::string value);

    bool Has(std::string_view name) const;

    const std::string& GetString(std::string_view name) const;
    std::int64_t GetInt(std::string_view name) const;
    double GetNumber(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    /// The fallback stands in for a missing setting only: an ill-formed one is still an error.
    std::string GetString(std::string_view name, std::string_view fallback) const;
    std::int64_t GetInt(std::string_view name, std::int64_t fallback) const;
    double GetNumber(std::string_view name, double fallback) const;
    bool GetBool(std::string_view name, bool fallback) const;

    /// A text of exactly `length` printable ASCII characters.
    const std::string& GetAscii(std::string_view name, std::size_t length) const;
    /// A text of exactly `length` lower-case hexadecimal digits.
    const std::string& GetHexDigits(std::string_view name, std::size_t length) const;
    /// `count` bytes, written as lower-case hexadecimal digits.
    std::string GetBytes(std::string_view name, std::size_t count) const;

private:
    // Kept as text, so that an override needs no quoting and no knowledge of the type.
    std::map<std::string, std::string, std::less<>> mValues;
};

}  // namespace quillmere::engine
