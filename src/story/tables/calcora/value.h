#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/date_time.h"
#include "story/tables/calcora/decimal.h"

namespace quillmere::tables::calcora {

class IExpression;
class Value;
using List = std::vector<Value>;

/// In the order of Value's alternatives.
enum class Kind { Null, Bool, Int, Long, Double, Decimal, Text, Char, Date, List, Node };

/// The name that failure messages use.
std::string_view KindName(Kind kind);

/// A value of the condition language. Two values are == when both kind and content agree. A node
/// is allowed as a variable's value only, and is evaluated whenever the variable is read.
class Value {
public:
    Value() = default;
    template <class T>
        requires(!std::same_as<T, Value>)
    Value(T value) : mData(std::move(value)) {}

    Kind GetKind() const { return static_cast<Kind>(mData.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    /// The content if it is a T, else null.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&mData);
    }

    /// Conversions throw when there is none or the value does not fit. Null gives false, 0 and "";
    /// fractions round half to even.
    bool ToBool() const;
    int ToInt() const;
    std::uint16_t ToUInt16() const;
    std::int64_t ToLong() const;
    double ToDouble() const;
    Decimal ToDecimal() const;
    engine::DateTime ToDate() const;
    /// Numbers and dates follow the pattern, if there is one.
    std::string ToString(std::string_view pattern = {}) const;
    Value ConvertTo(Kind kind) const;

    bool operator==(const Value& other) const;

private:
    [[noreturn]] void FailToConvert(Kind target) const;

    std::variant<std::monostate, bool, int, std::int64_t, double, Decimal, std::string, char16_t,
                 engine::DateTime, List, std::shared_ptr<const IExpression>>
        mData;
};

}  // namespace quillmere::tables::calcora
