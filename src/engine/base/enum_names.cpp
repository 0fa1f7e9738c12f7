#include "engine/base/enum_names.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quillmere::engine {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool SameIgnoringCase(unsigned char a, unsigned char b) {
    return std::tolower(a) == std::tolower(b);
}

}  // namespace

EnumTable::EnumTable(std::string_view declaration) {
    int next = 0;
    while (!Trimmed(declaration).empty()) {
        const std::string_view item = declaration.substr(0, declaration.find(','));
        declaration.remove_prefix(std::min(declaration.size(), item.size() + 1));
        const auto equals = item.find('=');
        if (equals != std::string_view::npos) {
            std::string literal(item.substr(equals + 1));
            std::erase_if(literal, [](char c) { return c == ' ' || c == '\''; });
            next = static_cast<int>(std::stoll(literal, nullptr, 0));
        }
        mEntries.push_back({Trimmed(item.substr(0, equals)), next});
        next = static_cast<int>(static_cast<unsigned>(next) + 1);
    }
}

std::string EnumTable::Name(int value) const {
    const auto entry = std::ranges::find(mEntries, value, &Entry::value);
    return entry == mEntries.end() ? std::to_string(value) : std::string(entry->name);
}

std::optional<int> EnumTable::Parse(std::string_view text, bool ignoreCase) const {
    text = Trimmed(text);
    for (const auto& [name, value] : mEntries) {
        if (ignoreCase ? std::ranges::equal(name, text, SameIgnoringCase) : name == text) {
            return value;
        }
    }
    if (text.starts_with('+')) text.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

bool EnumTable::IsDefined(int value) const {
    return std::ranges::find(mEntries, value, &Entry::value) != mEntries.end();
}

}  // namespace quillmere::engine
