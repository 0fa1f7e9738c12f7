#pragma once

#include <chrono>
#include <functional>
#include <string_view>

/// Benchmarks, each run in processes of its own, report figures against their targets.
namespace quillmere::bench {

struct Limit {
    double value;
    std::string_view unit;
    bool isLeast = false;
};
inline Limit AtMost(double value, std::string_view unit = "") {
    return {value, unit};
}
inline Limit AtLeast(double value, std::string_view unit) {
    return {value, unit, true};
}

/// Adds a row to the table. `measured` is in the limit's unit.
void Report(std::string_view figure, double measured, Limit limit);

/// The wall time since just before this process was started.
double MsSinceProcessStart();

/// Declared at namespace scope. The table shows the median of `runs` processes.
struct Benchmark {
    Benchmark(std::string_view name, int runs, std::function<void()> body);

    std::string_view name;
    int runs;
    std::function<void()> body;
};

}  // namespace quillmere::bench
