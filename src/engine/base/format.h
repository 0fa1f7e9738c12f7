#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quillmere::engine {

/// One argument of Format: a borrowed value and the function that writes it. Takes numbers, texts,
/// booleans ("True"), enums (their number) and any class with `ToString(pattern)`.
class FormatArg {
public:
    template <class T>
    FormatArg(const T& value) : mValue(&value), mWrite(&Write<T>) {}

    std::string ToString(std::string_view pattern) const { return mWrite(mValue, pattern); }

private:
    template <class T>
    static std::string Write(const void* erased, std::string_view pattern) {
        const T& value = *static_cast<const T*>(erased);
        if constexpr (std::same_as<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::same_as<T, char>) {
            return std::string(1, value);
        } else if constexpr (std::floating_point<T>) {
            return WriteNumber(value, pattern);
        } else if constexpr (std::unsigned_integral<T>) {
            return WriteNumber(static_cast<std::uint64_t>(value), pattern);
        } else if constexpr (std::integral<T> || std::is_enum_v<T>) {
            return WriteNumber(static_cast<std::int64_t>(value), pattern);
        } else if constexpr (std::convertible_to<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            return value.ToString(pattern);
        }
    }

    static std::string WriteNumber(std::int64_t value, std::string_view pattern);
    static std::string WriteNumber(std::uint64_t value, std::string_view pattern);
    static std::string WriteNumber(float value, std::string_view pattern);
    static std::string WriteNumber(double value, std::string_view pattern);

    const void* mValue;
    std::string (*mWrite)(const void*, std::string_view);
};

/// Format with arguments that are counted at run time.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);
std::string FormatList(std::string_view format, const std::vector<std::string>& args);

/// Fills in `{index[,width][:pattern]}`; `{{` and `}}` are braces, a negative width pads on the
/// right. Throws FormatError for a stray brace or an index without an argument.
///
///     Format("{0} {1:D2} {2:#,##0}", "ep", 3, 12500)  // "ep 03 12,500"
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(format, list);
}

/// One number as text. Patterns: `D2`, `F1`, `N0`, `P0`, `X2`, or a picture such as `#,##0`, `00`,
/// `0.##` and `+0;-0;0`. Halves round away from zero. Without a pattern, the shortest text that
/// reads back as the same number.
template <class T>
    requires std::is_arithmetic_v<T>
std::string FormatNumber(T value, std::string_view pattern = {}) {
    return FormatArg(value).ToString(pattern);
}

}  // namespace quillmere::engine
