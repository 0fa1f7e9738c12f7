#include "engine/base/log.h"

#include <fmt/format.h>
#include <vector>

namespace quillmere::engine {
namespace {

std::vector<const LogRedirect::Sink*>& Sinks() {
    static std::vector<const LogRedirect::Sink*> sinks;
    return sinks;
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
    if (!Sinks().empty()) return (*Sinks().back())(level, message);
    constexpr std::string_view kPrefixes[] = {"", "warning: ", "error: "};
    fmt::print(stderr, "{}{}\n", kPrefixes[static_cast<int>(level)], message);
}

void LogException(std::exception_ptr error, std::string_view place) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        LogError(fmt::format("exception in {}: {}", place, exception.what()));
    } catch (...) {
        LogError(fmt::format("unknown exception in {}", place));
    }
}

void LogException(std::exception_ptr error, const std::source_location& place) {
    LogException(error, fmt::format("{}:{}", place.file_name(), place.line()));
}

void NotBuilt(std::string_view name) {
    LogWarning(fmt::format("{} is not built yet", name));
}

LogRedirect::LogRedirect(Sink sink) : mSink(std::move(sink)) {
    Sinks().push_back(&mSink);
}

LogRedirect::~LogRedirect() {
    std::erase(Sinks(), &mSink);
}

}  // namespace quillmere::engine
