#include "engine/base/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/base/numbers.h"
#include "engine/base/strings.h"

namespace quillmere::engine {
namespace {

constexpr int kMaxWidth = 10'000;

/// A number in decimal: 0.`digits` times ten to the `point`. Zero has no digits.
struct Digits {
    bool negative = false;
    std::string digits;
    int point = 0;

    int Count() const { return static_cast<int>(digits.size()); }
    char At(int index) const {
        return index >= 0 && index < Count() ? digits[static_cast<std::size_t>(index)] : '0';
    }

    void Normalise() {
        digits = TrimEnd(digits, "0");
        if (digits.empty()) *this = {};
    }

    void Round(int decimals) {
        const int keep = point + decimals;
        if (keep >= Count()) return;
        const bool up = At(keep) >= '5';
        digits.resize(static_cast<std::size_t>(std::max(keep, 0)));
        if (up) {
            digits = TrimEnd(digits, "9");
            if (digits.empty()) {
                digits = "1";
                ++point;
            } else {
                ++digits.back();
            }
        }
        Normalise();
    }

    std::string Sign() const { return negative ? "-" : ""; }

    std::string Whole(int minimum, bool grouped) const {
        std::string text;
        for (int left = std::max(point, minimum); left > 0; --left) {
            text += At(point - left);
            if (grouped && left > 1 && left % 3 == 1) text += ',';
        }
        return text;
    }

    /// The point and at least `minimum` decimals; nothing when there are none.
    std::string Fraction(int minimum) const {
        std::string text;
        for (int i = 0; i < std::max(minimum, Count() - point); ++i) text += At(point + i);
        return text.empty() ? text : "." + text;
    }
};

Digits IntegerDigits(bool negative, std::uint64_t magnitude) {
    Digits number{negative, std::to_string(magnitude), 0};
    number.point = number.Count();
    number.Normalise();
    return number;
}

template <class T>
Digits RealDigits(T value) {
    char buffer[32];
    const auto end =
        std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific).ptr;
    const auto parts = Split(std::string_view(buffer, end), 'e');
    Digits number{value < 0, Replace(parts[0], ".", ""), ParseInt(parts[1]) + 1};
    number.Normalise();
    return number;
}

/// A letter with an optional precision, such as `N2`.
struct Standard {
    char letter;
    std::optional<int> precision;
};

std::optional<Standard> ReadStandard(std::string_view pattern) {
    if (pattern.empty()) return Standard{'G', std::nullopt};
    const char letter = static_cast<char>(pattern[0] & ~0x20);
    if (letter < 'A' || letter > 'Z' || pattern.size() > 3 ||
        pattern.find_first_not_of("0123456789", 1) != std::string_view::npos) {
        return std::nullopt;
    }
    return Standard{letter, TryParseInt(pattern.substr(1))};
}

std::string WriteFixed(Digits number, int decimals, bool grouped) {
    number.Round(decimals);
    return number.Sign() + number.Whole(1, grouped) + number.Fraction(decimals);
}

std::string WriteGeneral(Digits number, int plainDigits) {
    const int exponent = number.point - 1;
    if (exponent > -5 && exponent < plainDigits) {
        return number.Sign() + number.Whole(1, false) + number.Fraction(0);
    }
    number.point = 1;
    return number.Sign() + number.At(0) + number.Fraction(0) + fmt::format("E{:+03}", exponent);
}

/// What a picture such as `#,##0.0#` asks for.
struct Picture {
    std::string layout;  ///< Its literal text, with a mark for each place.
    int wholePlaces = 0;
    int minWhole = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    int shift = 0;
    bool grouped = false;
};
constexpr char kWholeMark = '\1';
constexpr char kFractionMark = '\2';

Picture ReadPicture(std::string_view pattern) {
    Picture picture;
    bool inFraction = false;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        if ((c == '0' || c == '#') && inFraction) {
            ++picture.maxDecimals;
            if (c == '0') picture.minDecimals = picture.maxDecimals;
        } else if (c == '0' || c == '#') {
            ++picture.wholePlaces;
            if (c == '0' || picture.minWhole > 0) ++picture.minWhole;
            picture.layout += kWholeMark;
        } else if (c == '.') {
            if (inFraction) continue;
            inFraction = true;
            if (picture.wholePlaces == 0) {
                picture.wholePlaces = 1;
                picture.layout += kWholeMark;
            }
            picture.layout += kFractionMark;
        } else if (c == ',') {
            picture.grouped |= !inFraction && picture.wholePlaces > 0;
        } else if (c == '\\' && at + 1 < pattern.size()) {
            picture.layout += pattern[++at];
        } else if (c == '\'' || c == '"') {
            while (++at < pattern.size() && pattern[at] != c) picture.layout += pattern[at];
        } else {
            if (c == '%') picture.shift += 2;
            picture.layout += c;
        }
    }
    return picture;
}

/// Of "positive;negative;zero", picks the section for the number. A section of its own carries
/// the sign itself.
std::string PickSection(std::string_view pattern, Digits& number) {
    const auto sections = Split(pattern, ';');
    const std::size_t wanted = number.digits.empty() ? 2 : number.negative ? 1 : 0;
    if (wanted >= sections.size() || sections[wanted].empty()) return sections[0];
    number.negative = false;
    return sections[wanted];
}

std::string WritePicture(Digits number, std::string_view pattern) {
    const Picture picture = ReadPicture(PickSection(pattern, number));
    if (!number.digits.empty()) number.point += picture.shift;
    number.Round(picture.maxDecimals);

    std::string whole = number.Whole(picture.minWhole, picture.grouped);
    auto placesLeft = static_cast<std::size_t>(picture.wholePlaces);
    std::string text = number.Sign();
    for (const char c : picture.layout) {
        if (c == kFractionMark) {
            text += number.Fraction(picture.minDecimals);
        } else if (c != kWholeMark) {
            text += c;
        } else if (placesLeft > 0 && whole.size() > --placesLeft) {
            // The first place takes every digit that the later ones have no room for.
            const std::size_t taken = whole.size() - placesLeft;
            text += whole.substr(0, taken);
            whole.erase(0, taken);
        }
    }
    return text;
}

std::string WriteDigits(Digits number, std::string_view pattern, int plainDigits) {
    const auto standard = ReadStandard(pattern);
    if (!standard) return WritePicture(number, pattern);
    const int precision = standard->precision.value_or(0);
    const int decimals = standard->precision.value_or(2);
    switch (standard->letter) {
        case 'G':
            if (precision == 0) return WriteGeneral(number, plainDigits);
            number.Round(precision - number.point);
            return WriteGeneral(number, precision);
        case 'R': return WriteGeneral(number, plainDigits);
        case 'D':
            if (number.Count() > number.point) break;
            return number.Sign() + number.Whole(std::max(precision, 1), false);
        case 'F': return WriteFixed(number, decimals, false);
        case 'N': return WriteFixed(number, decimals, true);
        case 'P':
            if (!number.digits.empty()) number.point += 2;
            return WriteFixed(number, decimals, true) + " %";
        default: break;
    }
    throw FormatError(fmt::format("'{}' is not a pattern for this number.", pattern));
}

std::string WriteInteger(bool negative, std::uint64_t bits, std::string_view pattern) {
    if (const auto standard = ReadStandard(pattern); standard && standard->letter == 'X') {
        const std::string hex = fmt::format("{:0{}x}", bits, standard->precision.value_or(1));
        return pattern[0] == 'X' ? ToUpper(hex) : hex;
    }
    constexpr int kNeverScientific = 21;
    return WriteDigits(IntegerDigits(negative, negative ? -bits : bits), pattern, kNeverScientific);
}

template <class T>
std::string WriteReal(T value, std::string_view pattern, int plainDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return WriteDigits(RealDigits(value), pattern, plainDigits);
}

/// Writes the inside of one `{...}`.
std::string WriteItem(std::string_view item, std::span<const FormatArg> args) {
    const std::size_t colon = item.find(':');
    const std::string_view head = item.substr(0, colon);
    const std::size_t comma = head.find(',');
    const auto index = TryParseInt(head.substr(0, comma));
    const auto width = comma == head.npos ? 0 : TryParseInt(head.substr(comma + 1));
    if (!index || *index < 0 || *index >= std::ssize(args)) {
        throw FormatError(fmt::format("The format item {{{}}} has no argument.", item));
    }
    if (!width || *width < -kMaxWidth || *width > kMaxWidth) {
        throw FormatError(fmt::format("The format item {{{}}} has a bad width.", item));
    }
    const std::string text = args[static_cast<std::size_t>(*index)].ToString(
        colon == item.npos ? std::string_view() : item.substr(colon + 1));
    if (*width == 0) return text;
    return *width < 0 ? PadRight(text, -*width) : PadLeft(text, *width);
}

}  // namespace

std::string FormatArg::WriteNumber(std::int64_t value, std::string_view pattern) {
    if (pattern.empty()) return std::to_string(value);
    return WriteInteger(value < 0, static_cast<std::uint64_t>(value), pattern);
}

std::string FormatArg::WriteNumber(std::uint64_t value, std::string_view pattern) {
    return WriteInteger(false, value, pattern);
}

std::string FormatArg::WriteNumber(float value, std::string_view pattern) {
    return WriteReal(value, pattern, 7);
}

std::string FormatArg::WriteNumber(double value, std::string_view pattern) {
    return WriteReal(value, pattern, 15);
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string text;
    for (std::size_t at = 0; at < format.size(); ++at) {
        const char c = format[at];
        if (c != '{' && c != '}') {
            text += c;
        } else if (at + 1 < format.size() && format[at + 1] == c) {
            text += format[++at];
        } else {
            const std::size_t close = format.find('}', at);
            if (c == '}' || close == format.npos) {
                throw FormatError(fmt::format("The format '{}' has a stray brace.", format));
            }
            text += WriteItem(format.substr(at + 1, close - at - 1), args);
            at = close;
        }
    }
    return text;
}

std::string FormatList(std::string_view format, const std::vector<std::string>& args) {
    const std::vector<FormatArg> list(args.begin(), args.end());
    return FormatList(format, std::span(list));
}

}  // namespace quillmere::engine
