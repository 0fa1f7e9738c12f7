/*
 * Provides the functions that choose between arguments or reduce many values to one. If and In
 * work on the arguments as they stand. The others first break each argument into elements, so
 * lists, texts and single values can be mixed in one call.
 */
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "engine/base/strings.h"
#include "story/tables/calcora/comparison.h"
#include "story/tables/calcora/functions.h"
#include "story/tables/calcora/numbers.h"

namespace quillmere::tables::calcora {
namespace {

/// A list's elements, a text's characters, or else the value alone.
List Elements(const Value& value) {
    if (const auto* list = value.As<List>()) return *list;
    if (const auto* text = value.As<std::string>()) {
        // Characters are UTF-16 units, so "abc" gives three elements and a character outside the
        // basic plane gives two.
        const std::u16string characters = engine::ToUtf16(*text);
        return List(characters.begin(), characters.end());
    }
    return List(1, value);
}

// Opens one level only: a list inside a list stays a single element.
List Flatten(const Arguments& arguments) {
    List values;
    for (std::size_t i = 0; i < arguments.Count(); ++i) {
        std::ranges::move(Elements(arguments[i]), std::back_inserter(values));
    }
    return values;
}

Value If(const Arguments& arguments) {
    // Only the chosen branch is evaluated, so an error in the other one does not surface.
    return arguments[arguments[0].ToBool() ? 1 : 2];
}

Value In(const Arguments& arguments) {
    const Value wanted = arguments[0];
    const bool ignoreCase = arguments.GetScope().ignoreCase;
    // Stops at the first match, leaving later arguments unevaluated. A list is compared as a
    // whole, not by its elements.
    for (std::size_t i = 1; i < arguments.Count(); ++i) {
        if (Comparison::CompareUsingMostPreciseType(wanted, arguments[i], ignoreCase) == 0) {
            return true;
        }
    }
    return false;
}

/// A null or an empty list ends the walk with null. Of equal values the later is kept.
template <class Beats>
Value Extreme(const Arguments& arguments) {
    // Null means that no value has been met yet, which is unambiguous because a null element
    // returns at once. For Max over 3, 7, 5 the best goes from 3 to 7, and 5 does not replace it.
    // Text is compared with case, whatever the scope says.
    Value best;
    for (std::size_t i = 0; i < arguments.Count(); ++i) {
        const List values = Elements(arguments[i]);
        if (values.empty()) return {};
        for (const Value& value : values) {
            if (value.IsNull()) return {};
            if (best.IsNull() ||
                !Beats()(Comparison::CompareUsingMostPreciseType(best, value, false), 0)) {
                best = value;
            }
        }
    }
    return best;
}

// Nulls are counted too, since a null argument is one element.
Value Count(const Arguments& arguments) {
    return static_cast<int>(Flatten(arguments).size());
}

Value Sum(const Arguments& arguments) {
    Value sum = 0;
    for (const Value& value : Flatten(arguments)) {
        // Nulls are skipped, and with nothing to add the sum is the int 0.
        if (!value.IsNull()) sum = Numbers::Add(sum, value);
    }
    return sum;
}

Value Average(const Arguments& arguments) {
    const List values = Flatten(arguments);
    Value sum = 0;
    for (const Value& value : values) sum = Numbers::Add(sum, value);
    // Nulls are not filtered out here and count in the divisor. An empty list gives 0.0 / 0.0,
    // which is NaN.
    return sum.ToDouble() / static_cast<double>(values.size());
}

// Median and Mode need at least one value: the first indexes the sorted values, the second
// dereferences the largest group.
List RequireValues(const Arguments& arguments) {
    List values = Flatten(arguments);
    if (values.empty()) throw std::invalid_argument("There are no values.");
    return values;
}

Value Median(const Arguments& arguments) {
    std::vector<Decimal> sorted;
    for (const Value& value : RequireValues(arguments)) sorted.push_back(value.ToDecimal());
    std::ranges::stable_sort(sorted);
    // For 1, 3, 5, 9 the indexes are 1 and 2, giving (3 + 5) / 2 = 4. With an odd count both
    // indexes meet on the middle value.
    return (sorted[(sorted.size() - 1) / 2] + sorted[sorted.size() / 2]) / Decimal(2);
}

Value Mode(const Arguments& arguments) {
    struct Group {
        Value value;
        int members;
    };
    std::vector<Group> groups;
    for (const Value& value : RequireValues(arguments)) {
        const auto group = std::ranges::find(groups, value, &Group::value);
        if (group == groups.end()) {
            groups.push_back({value, 1});
        } else {
            ++group->members;
        }
    }
    // Groups stand in order of first appearance and max_element returns the first maximum, so 2,
    // 3, 3, 2 gives 2.
    return std::ranges::max_element(groups, {}, &Group::members)->value;
}

using enum Function::Takes;

constexpr Function kFunctions[] = {
    {"If", Exactly, 3, If},
    {"In", AtLeast, 2, In},
    {"Max", AtLeast, 1, Extreme<std::greater<>>},
    {"Min", AtLeast, 1, Extreme<std::less<>>},
    {"Count", AtLeast, 1, Count},
    {"Sum", AtLeast, 1, Sum},
    {"Average", AtLeast, 1, Average},
    {"Mean", AtLeast, 1, Average},
    {"Median", AtLeast, 1, Median},
    {"Mode", AtLeast, 1, Mode},
};

}  // namespace

std::span<const Function> ChoiceAndListFunctions() {
    return kFunctions;
}

}  // namespace quillmere::tables::calcora
