// Any text either has a value or fails as a CalcoraException.

#include <cstdint>
#include <string>

#include "story/tables/calcora/expression.h"

using namespace quillmere;
using namespace quillmere::tables::calcora;

// Evaluates the input as an expression twice, without options and with all of them, over variables
// that include integer limits and a list. An exception of another type is not caught and ends the
// run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(data, data + size);
    const Variables variables{
        {"val1", 40}, {"a", INT32_MIN}, {"b", INT64_MIN}, {"c", List{1, 2.5}}};
    for (const CalcoraOptions options : {CalcoraOptions::None, CalcoraOptions::All}) {
        try {
            // A fixed time keeps the result of an input the same in each run.
            const Clock now = [] { return engine::DateTime(2024, 2, 29, 23, 59, 59); };
            Expression(text, options, now).Evaluate(variables).ToString();
        } catch (const CalcoraException&) {
        }
    }
    return 0;
}
