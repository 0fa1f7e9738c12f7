/*
 * Decides whether a condition over the story's factors holds. Calculate compiles the text, reads
 * the current value of each factor that it mentions, evaluates it and insists on a bool. Failures
 * of the condition language come out as one runtime_error with the equation and the chain of
 * causes; other exceptions pass through as they are.
 */
#include "story/tables/calculator.h"

#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/host/local_time.h"
#include "engine/scene/world.h"
#include "story/tables/calcora/expression.h"
#include "story/tables/factors/story_factor_table_manager.h"

namespace quillmere::tables {

namespace {

constexpr std::string_view kFactorPrefix = "val";

/// Every piece of the text between "[" and "]" that holds "val" is a factor reference, whether it
/// stands inside brackets or not: written stories keep "val" out of their other texts.
calcora::Variables BindFactors(std::string_view equation) {
    calcora::Variables variables;
    const auto pieces = engine::SplitAny(equation, {"[", "]"});
    if (pieces.size() < 2) return variables;
    for (const std::string& piece : pieces) {
        if (!engine::Contains(piece, kFactorPrefix)) continue;
        // "val12" becomes "12" and then 12. A piece that leaves no number, or a number without a
        // table, ends in the throw below.
        const auto idx = engine::TryParseInt(engine::Replace(piece, kFactorPrefix, ""));
        const auto factor =
            idx ? StoryFactorTableManager::Instance().GetStoryFactorTable(*idx) : nullptr;
        if (!factor) throw std::invalid_argument("[" + piece + "] names no factor of this title.");
        // The key is the piece without its brackets; a factor that occurs twice is simply set
        // again.
        variables.insert_or_assign(piece, factor->GetValue());
    }
    return variables;
}

/// The failure's kind and message, then those of the failure that it wraps, as far down as they go.
std::string Describe(const std::exception& failure) {
    // Through the reference, typeid gives the type that was really thrown and not std::exception.
    std::string text = engine::TypeName(typeid(failure)) + ": " + failure.what();
    const auto* wrapper = dynamic_cast<const calcora::CalcoraException*>(&failure);
    if (!wrapper || !wrapper->Cause()) return text;
    try {
        // An exception_ptr can't be read directly, so the cause is thrown again and caught. One
        // that is no std::exception adds nothing to the text.
        std::rethrow_exception(wrapper->Cause());
    } catch (const std::exception& cause) {
        text += " ---> " + Describe(cause);
    } catch (...) {
    }
    return text;
}

}  // namespace

bool Calculator::Calculate(std::string_view equation) try {
    const calcora::Expression condition(std::string(equation), calcora::CalcoraOptions::None,
                                        engine::LocalNow);
    const calcora::Variables factors = BindFactors(equation);
    const calcora::Value answer = condition.Evaluate(factors);
    // Numbers aren't converted, and an ordering with a null factor gives null, so both fail. The
    // exception below lands in this function's own handler and leaves as a runtime_error.
    if (const bool* truth = answer.As<bool>()) return *truth;
    throw calcora::CalcoraException(
        engine::Format("The value is of type '{0}', not 'bool'.", KindName(answer.GetKind())));
} catch (const calcora::CalcoraException& failure) {
    throw std::runtime_error(
        engine::Format("equation({0}), Exception - {1}", equation, Describe(failure)));
}

bool Calculator::LeavesOpen(std::string_view lockCondition) {
    bool open = true;
    // A throw from Calculate skips the assignment, so open keeps its starting value of true.
    engine::Contain([&] { open = Calculate(lockCondition); });
    return open;
}

void Calculator::Usage() {
    // With 60 and 50 the sum passes, but 50 <= 0 makes the answer false; 120 and -10 give true.
    // Both factors must exist, or BindFactors throws.
    const bool answer = Calculate("[val1] + [val2] > 100 && ([val1] >= 30 && [val2] <= 0)");
    engine::LogInfo(engine::Format("{0}", answer));
}

}  // namespace quillmere::tables
