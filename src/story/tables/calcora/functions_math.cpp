/*
 * Provides the numeric functions. Most are standard functions on doubles, wrapped by OfOne or
 * OfTwo and listed in the table at the end. Those that must keep a value's own type, refuse some
 * input or read the clock are written out.
 */
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

#include "engine/base/numbers.h"
#include "story/tables/calcora/functions.h"
#include "story/tables/calcora/numbers.h"

namespace quillmere::tables::calcora {
namespace {

constexpr int kMaxRoundPlaces = 15;

// Relies on the order of the Kind enumerators: a kind placed between Int and Decimal would count
// as a number.
bool IsNumber(const Value& value) {
    return value.GetKind() >= Kind::Int && value.GetKind() <= Kind::Decimal;
}

// The parameter's type selects the double overload of functions such as std::cos.
template <double (*function)(double)>
Value OfOne(const Arguments& arguments) {
    return function(arguments[0].ToDouble());
}

template <double (*function)(double, double)>
Value OfTwo(const Arguments& arguments) {
    // Held in a local so that the first argument is evaluated first; C++ leaves the order within a
    // call's argument list open.
    const double first = arguments[0].ToDouble();
    return function(first, arguments[1].ToDouble());
}

double LogInBase(double value, double base) {
    // log(1) is 0, so the division below would give an infinity for most values.
    if (base == 1) return std::numeric_limits<double>::quiet_NaN();
    return std::log(value) / std::log(base);
}

Value Abs(const Arguments& arguments) {
    const Value value = arguments[0];
    if (!IsNumber(value)) return {};
    // The double serves only to test the sign. The result comes from Numbers or is the value
    // itself, so it is not forced to double.
    return value.ToDouble() < 0 ? Numbers::Subtract(0, value) : value;
}

Value Sign(const Arguments& arguments) {
    const Value value = arguments[0];
    if (!IsNumber(value)) return {};
    const double number = value.ToDouble();
    // NaN is neither above nor below 0, so the formula below would report 0 for it.
    if (std::isnan(number)) throw std::domain_error("NaN has no sign.");
    return (number > 0) - (number < 0);
}

Value Ceiling(const Arguments& arguments) {
    const Value value = arguments[0];
    // A Decimal is rounded up directly, without a detour through double.
    if (const auto* decimal = value.As<Decimal>()) return decimal->Ceiling();
    return std::ceil(value.ToDouble());
}

Value Round(const Arguments& arguments) {
    const double value = arguments[0].ToDouble();
    const int places = arguments[1].ToInt();
    if (places < 0 || places > kMaxRoundPlaces) {
        throw std::out_of_range("Rounding takes 0 to 15 decimal places.");
    }
    // A tie goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4 with 0 places.
    return engine::RoundHalfEven(value, places);
}

Value Random(const Arguments& arguments) {
    const Value from = arguments[0];
    const Value to = arguments[1];
    // The seed is the millisecond of the scope's clock, so equal readings with equal bounds give
    // equal results.
    std::mt19937 generator(static_cast<unsigned>(arguments.GetScope().now().Millisecond()));
    if (from.As<int>() && to.As<int>()) {
        if (from.ToInt() > to.ToInt())
            throw std::out_of_range("The range of Random() is reversed.");
        // The upper bound is exclusive: 1 and 7 give 1 to 6. Equal bounds must return here,
        // because the distribution requires that its minimum not exceed its maximum.
        if (from == to) return from;
        return std::uniform_int_distribution(from.ToInt(), to.ToInt() - 1)(generator);
    }
    // Beyond two ints, at least one bound must be a double; two Decimals, for example, give null.
    if (!from.As<double>() && !to.As<double>()) return {};
    const double share = std::uniform_real_distribution()(generator);
    // Reversed bounds work here, as the difference is then negative.
    return from.ToDouble() + share * (to.ToDouble() - from.ToDouble());
}

using enum Function::Takes;

constexpr Function kFunctions[] = {
    {"Abs", Exactly, 1, Abs},
    {"Acos", Exactly, 1, OfOne<std::acos>},
    {"Asin", Exactly, 1, OfOne<std::asin>},
    {"Atan", Exactly, 1, OfOne<std::atan>},
    {"Ceiling", Exactly, 1, Ceiling},
    {"Cos", Exactly, 1, OfOne<std::cos>},
    {"Exp", Exactly, 1, OfOne<std::exp>},
    {"Floor", Exactly, 1, OfOne<std::floor>},
    {"IEEERemainder", Exactly, 2, OfTwo<std::remainder>},
    {"Log10", Exactly, 1, OfOne<std::log10>},
    {"Log", Exactly, 2, OfTwo<LogInBase>},
    {"Pow", Exactly, 2, OfTwo<std::pow>},
    {"Random", Exactly, 2, Random},
    {"Round", Exactly, 2, Round},
    {"Sign", Exactly, 1, Sign},
    {"Sin", Exactly, 1, OfOne<std::sin>},
    {"Sqrt", Exactly, 1, OfOne<std::sqrt>},
    {"Tan", Exactly, 1, OfOne<std::tan>},
    {"Truncate", Exactly, 1, OfOne<std::trunc>},
};

}  // namespace

std::span<const Function> MathFunctions() {
    return kFunctions;
}

}  // namespace quillmere::tables::calcora
