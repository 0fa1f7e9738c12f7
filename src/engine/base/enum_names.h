#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::engine {

/// The names of one enumeration, read from the text of its declaration.
class EnumTable {
public:
    struct Entry {
        std::string_view name;
        int value;
    };

    explicit EnumTable(std::string_view declaration);

    std::string Name(int value) const;
    std::optional<int> Parse(std::string_view text, bool ignoreCase) const;
    bool IsDefined(int value) const;
    std::span<const Entry> Entries() const { return mEntries; }

private:
    std::vector<Entry> mEntries;
};

template <class E>
concept NamedEnum = requires(E value) { EnumDeclaration(value); };

template <NamedEnum E>
const EnumTable& EnumTableOf() {
    static const EnumTable table(EnumDeclaration(E{}));
    return table;
}

/// The value's name, or its number when it has none.
template <NamedEnum E>
std::string EnumName(E value) {
    return EnumTableOf<E>().Name(static_cast<int>(value));
}

/// The value that a name or a decimal number stands for. A number need not have a name.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text, bool ignoreCase = false) {
    const auto value = EnumTableOf<E>().Parse(text, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
bool IsDefined(E value) {
    return EnumTableOf<E>().IsDefined(static_cast<int>(value));
}

template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& entry : EnumTableOf<E>().Entries()) values.push_back(E{entry.value});
    return values;
}

}  // namespace quillmere::engine

/// Declares a scoped enumeration that knows its names. Values are integer literals.
#define QM_ENUM(Name, ...)                                              \
    enum class Name : int { __VA_ARGS__ };                              \
    [[maybe_unused]] constexpr std::string_view EnumDeclaration(Name) { \
        return #__VA_ARGS__;                                            \
    }                                                                   \
    static_assert(true)

/// `QM_ENUM` inside a class.
#define QM_NESTED_ENUM(Name, ...)                                              \
    enum class Name : int { __VA_ARGS__ };                                     \
    [[maybe_unused]] friend constexpr std::string_view EnumDeclaration(Name) { \
        return #__VA_ARGS__;                                                   \
    }                                                                          \
    static_assert(true)
