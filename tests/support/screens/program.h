#pragma once

#include <string>

namespace quillmere::test {

struct ProgramRun {
    /// -1 when a signal ended it.
    int status = -1;
    /// Both of its streams.
    std::string output;
};

/// Runs a shell command in which the programs of this build are found by name.
ProgramRun RunProgram(const std::string& command);

}  // namespace quillmere::test
