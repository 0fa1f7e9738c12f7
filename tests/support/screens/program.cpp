#include "support/screens/program.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <cstdio>

#include "engine/host/host.h"

namespace quillmere::test {

ProgramRun RunProgram(const std::string& command) {
    const std::string line = fmt::format("exec 2>&1; PATH='{}':$PATH; {}",
                                         engine::Host::ProgramFolder().string(), command);
    ProgramRun run;
    std::FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return run;
    for (int c; (c = std::fgetc(pipe)) != EOF;) run.output += static_cast<char>(c);
    if (const int status = pclose(pipe); WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

}  // namespace quillmere::test
