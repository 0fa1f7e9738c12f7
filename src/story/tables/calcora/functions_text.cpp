/*
 * Provides the conversions and the text functions. Arguments arrive as values of any kind; some
 * functions convert them, others insist on a kind through Strictly. Lengths and positions count
 * UTF-16 units although the text is held in std::string. Null mostly passes through as null, but
 * the searches answer false and Regex refuses it.
 */
#include <optional>
#include <stdexcept>

#include "engine/base/format.h"
#include "engine/base/regex.h"
#include "engine/base/strings.h"
#include "story/tables/calcora/functions.h"

namespace quillmere::tables::calcora {
namespace {

// Bounds the text that one call to Pad can build.
constexpr int kMaxPadWidth = 1024;

/// An argument that is not converted: it must already be of the kind.
Value Strictly(Kind kind, Value value) {
    if (value.GetKind() == kind) return value;
    throw std::invalid_argument(engine::Format("Expected a value of type '{0}', not '{1}'.",
                                               KindName(kind), KindName(value.GetKind())));
}

template <Kind kind>
Value Convert(const Arguments& arguments) {
    const Value value = arguments[0];
    return value.IsNull() ? value : value.ConvertTo(kind);
}

Value Date(const Arguments& arguments) {
    const Value value = arguments[0];
    if (value.IsNull()) return {};
    // The pattern is evaluated only when the value is a text, and used only when it is a text too.
    // In other cases the value is converted by the general rules.
    if (arguments.Count() > 1 && value.As<std::string>()) {
        if (const Value pattern = arguments[1]; pattern.As<std::string>()) {
            return engine::DateTime::ParseExact(value.ToString(), pattern.ToString());
        }
    }
    return value.ToDate();
}

Value String(const Arguments& arguments) {
    const Value value = arguments[0];
    if (value.IsNull()) return {};
    const Value pattern = arguments.Count() > 1 ? arguments[1] : Value();
    // A pattern that is not a text counts as no pattern.
    return value.ToString(pattern.As<std::string>() ? pattern.ToString() : "");
}

// Search takes a plain function pointer, while starts_with and ends_with are members, hence these
// wrappers.
bool Contains(std::string_view text, std::string_view part) {
    return engine::Contains(text, part);
}
bool StartsWith(std::string_view text, std::string_view part) {
    return text.starts_with(part);
}
bool EndsWith(std::string_view text, std::string_view part) {
    return text.ends_with(part);
}

template <bool (*test)(std::string_view, std::string_view)>
Value Search(const Arguments& arguments) {
    // Nullopt stands for a null argument, and one such side makes the search false. Lowering both
    // sides here is what makes the tests ignore case.
    const auto read = [&](std::size_t index) -> std::optional<std::string> {
        const Value value = arguments[index];
        if (value.IsNull()) return std::nullopt;
        const std::string text = Strictly(Kind::Text, value).ToString();
        return arguments.GetScope().ignoreCase ? engine::ToLower(text) : text;
    };
    // Both sides are read before the test, so a second argument of the wrong kind throws even when
    // the first is null.
    const auto text = read(0);
    const auto part = read(1);
    return text && part && test(*text, *part);
}

Value Length(const Arguments& arguments) {
    const Value value = arguments[0];
    // Other kinds are measured by their text, so the int 123 has length 3.
    return value.IsNull() ? value : engine::Utf16Length(value.ToString());
}

enum class Side { Left, Right };

template <Side side>
Value Pad(const Arguments& arguments) {
    const Value value = arguments[0];
    const Value widthValue = arguments[1];
    if (value.IsNull() || widthValue.IsNull()) return {};
    const int width = widthValue.ToInt();
    // Checked before any padding is built and before the fill is evaluated.
    if (width < 0 || width > kMaxPadWidth) {
        throw std::out_of_range(engine::Format("A width lies between 0 and {0}.", kMaxPadWidth));
    }

    const Value fill = arguments[2];
    const std::string fillText =
        fill.As<std::string>() || fill.As<char16_t>() ? fill.ToString() : "";
    // Only the first unit of the fill is used, and a fill that is empty or neither text nor
    // character becomes a space. Padding 7 on the left to width 3 with "ab" gives "aa7".
    const std::string unit = fillText.empty() ? " " : engine::Utf16Substring(fillText, 0, 1);

    const std::string text = value.ToString();
    std::string padding;
    // A text already as long as the width gets no padding and is never cut.
    for (int length = engine::Utf16Length(text); length < width; ++length) padding += unit;
    return side == Side::Left ? padding + text : text + padding;
}

Value Regex(const Arguments& arguments) {
    // The pattern is evaluated and built before the text is looked at, so its errors come first.
    const engine::Regex pattern(Strictly(Kind::Text, arguments[1]).ToString());
    return pattern.IsMatch(Strictly(Kind::Text, arguments[0]).ToString());
}

Value Substring(const Arguments& arguments) {
    const Value value = arguments[0];
    if (value.IsNull()) return {};
    // Start and length must already be ints: the text "1" is refused. A null value has returned
    // before either is evaluated.
    const int start = Strictly(Kind::Int, arguments[1]).ToInt();
    const int length = Strictly(Kind::Int, arguments[2]).ToInt();
    return engine::Utf16Substring(value.ToString(), start, length);
}

using enum Function::Takes;

// Date and String take at least one argument, which leaves room for the optional pattern; they
// ignore what follows it.
constexpr Function kFunctions[] = {
    {"Date", AtLeast, 1, Date},
    {"Decimal", Exactly, 1, Convert<Kind::Decimal>},
    {"Double", Exactly, 1, Convert<Kind::Double>},
    {"Integer", Exactly, 1, Convert<Kind::Int>},
    {"Long", Exactly, 1, Convert<Kind::Long>},
    {"String", AtLeast, 1, String},
    {"Contains", Exactly, 2, Search<Contains>},
    {"EndsWith", Exactly, 2, Search<EndsWith>},
    {"Length", Exactly, 1, Length},
    {"PadLeft", Exactly, 3, Pad<Side::Left>},
    {"PadRight", Exactly, 3, Pad<Side::Right>},
    {"Regex", Exactly, 2, Regex},
    {"StartsWith", Exactly, 2, Search<StartsWith>},
    {"Substring", Exactly, 3, Substring},
};

}  // namespace

std::span<const Function> ConversionAndTextFunctions() {
    return kFunctions;
}

}  // namespace quillmere::tables::calcora
