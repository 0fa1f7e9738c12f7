#pragma once

#include <string_view>

namespace quillmere::tables {

/// Answers the conditions in story data, such as "[val1] + [val2] > 100".
class Calculator {
public:
    /// [valN] stands for factor N of the loaded title. Throws when there is no such factor, when
    /// the text is faulty, and when its value is not true or false.
    static bool Calculate(std::string_view equation);
    /// Whether a choice's lock condition leaves the answer open. One that cannot be reckoned is
    /// logged and locks nothing, so that the reader is never left without an answer.
    static bool LeavesOpen(std::string_view lockCondition);
    /// A developer's self-check: logs the answer to a sample condition.
    static void Usage();
};

}  // namespace quillmere::tables
