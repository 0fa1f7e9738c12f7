// `quillmere-bench [FILTER]` prints the figures of the benchmarks whose name contains FILTER as a
// Markdown table. `quillmere-bench --run NAME` is one run of one of them, as a profiler wants it.
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>

#include "bench/bench.h"
#include "engine/host/host.h"

namespace quillmere::bench {
namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// Carries the parent's clock reading to the child, where MsSinceProcessStart reads it.
constexpr char kStartVariable[] = "QUILLMERE_BENCH_START";

// Benchmarks register themselves from several source files before main, in no fixed order between
// files. A static inside a function exists by its first use, whichever file comes first.
std::vector<const Benchmark*>& All() {
    static std::vector<const Benchmark*> all;
    return all;
}

int RunHere(std::string_view name) {
    const auto found = std::ranges::find(All(), name, &Benchmark::name);
    try {
        // Thrown inside the try, so that an unknown name ends like a failed body: a message and
        // exit code 1.
        if (found == All().end()) throw std::runtime_error("there is no such benchmark");
        (*found)->body();
        return 0;
    } catch (const std::exception& error) {
        // Standard output is kept for the reports, which the parent process parses.
        fmt::print(stderr, "{}: {}\n", name, error.what());
        return 1;
    }
}

/// The reports of one run, or none when it failed.
std::vector<json> RunInNewProcess(std::string_view name) {
    // The path goes through the environment and is quoted in the command, so a folder with spaces
    // in its name does no harm.
    setenv("QUILLMERE_BENCH", (engine::Host::ProgramFolder() / "quillmere-bench").c_str(), 1);
    setenv(kStartVariable, std::to_string(Clock::now().time_since_epoch().count()).c_str(), 1);
    // With `exec` the program takes the shell's place, and pclose gets its exit status. The name
    // is put in without quotes, so it must be one plain word such as scene.idle.
    FILE* output = popen(fmt::format(R"(exec "$QUILLMERE_BENCH" --run {})", name).c_str(), "r");
    if (!output) return {};
    std::vector<json> reports;
    // A report has to fit in 511 characters, newline included, to be read as one object.
    for (char line[512]; std::fgets(line, sizeof line, output);) {
        // The last argument makes bad input give a discarded value instead of an exception. Other
        // output of the benchmark is thus skipped by the check below.
        json report = json::parse(line, nullptr, false);
        if (report.is_object()) reports.push_back(std::move(report));
    }
    // A run that failed halfway loses the reports it had already printed.
    if (pclose(output) != 0) reports.clear();
    return reports;
}

void PrintRow(std::string_view name, const json& report, double measured) {
    const double limit = report["limit"];
    const bool isLeast = report["isLeast"];
    const auto withUnit = [unit = report["unit"].get<std::string>()](double value) {
        // Three significant digits below 100 and whole numbers from there on: 7.256 prints as 7.26
        // and 512.4 as 512.
        const std::string number =
            fmt::format(fmt::runtime(value < 100 ? "{:.3g}" : "{:.0f}"), value);
        return unit.empty() ? number : number + " " + unit;
    };
    fmt::print("| {} | {} | {} | {} {} | {} |\n", name, report["figure"].get<std::string>(),
               withUnit(measured), isLeast ? "≥" : "≤", withUnit(limit),
               (isLeast ? measured >= limit : measured <= limit) ? "yes" : "**no**");
}

/// False when a run failed. A figure that falls short is not a failure: the table says so.
bool PrintRows(const Benchmark& benchmark) {
    std::vector<std::vector<json>> runs;
    while (std::ssize(runs) < benchmark.runs) {
        runs.push_back(RunInNewProcess(benchmark.name));
        // A run that ended well but reported nothing counts as failed too.
        if (runs.back().empty()) {
            fmt::print("| {} | the benchmark failed | | | **no** |\n", benchmark.name);
            return false;
        }
    }
    for (std::size_t row = 0; row < runs.front().size(); ++row) {
        std::vector<double> values;
        // Figures are matched by position, so each run must report the same ones in the same
        // order.
        for (const auto& run : runs) values.push_back(run.at(row).at("measured"));
        std::ranges::sort(values);
        // Five runs give the third smallest value. An even number of runs gives the upper of the
        // two middle ones.
        PrintRow(benchmark.name, runs.front()[row], values[values.size() / 2]);
    }
    return true;
}

int PrintTable(std::string_view filter) {
    // An empty filter is found in every name and keeps them all.
    std::erase_if(All(), [&](const Benchmark* b) { return b->name.find(filter) == filter.npos; });
    if (All().empty()) {
        fmt::print(stderr, "no benchmark has \"{}\" in its name\n", filter);
        return 2;
    }
    fmt::print("| benchmark | figure | measured | target | met |\n|---|---|--:|--:|---|\n");
    bool allRan = true;
    for (const Benchmark* benchmark : All()) {
        // Shows the rows so far before the next benchmark, which may take long.
        std::fflush(stdout);
        // This form does not short-circuit, so the remaining benchmarks still run after a failure.
        allRan &= PrintRows(*benchmark);
    }
    return allRan ? 0 : 1;
}

}  // namespace

Benchmark::Benchmark(std::string_view name, int runs, std::function<void()> body)
    : name(name), runs(runs), body(std::move(body)) {
    // Inserting in order of name makes the table's order independent of which file was initialised
    // first. The address is kept, so a benchmark must stay where it was made.
    All().insert(std::ranges::upper_bound(All(), name, {}, &Benchmark::name), this);
}

void Report(std::string_view figure, double measured, Limit limit) {
    const json report{{"figure", figure},
                      {"measured", measured},
                      {"limit", limit.value},
                      {"unit", limit.unit},
                      {"isLeast", limit.isLeast}};
    // Without an indent, dump puts the object on a single line, as the parent's line-by-line
    // reading needs.
    fmt::print("{}\n", report.dump());
}

double MsSinceProcessStart() {
    const char* ticks = std::getenv(kStartVariable);
    // Not a number when the process was started directly with --run, since no parent then noted
    // the time.
    if (!ticks) return std::numeric_limits<double>::quiet_NaN();
    const Clock::time_point start{Clock::duration(std::stoll(ticks))};
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace quillmere::bench

int main(int argc, char** argv) {
    // A real window and a real mixer, which need neither a display nor a sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The final 0 leaves a value alone that the caller has already set.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc == 3 && std::string_view(argv[1]) == "--run")
        return quillmere::bench::RunHere(argv[2]);
    return quillmere::bench::PrintTable(argc > 1 ? argv[1] : "");
}
