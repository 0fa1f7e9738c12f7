/*
 * Passes a log line to the listeners and then to one destination: the newest redirect still alive,
 * or standard error when there is none. Redirects and listeners register the address of their own
 * sink when built and remove it when destroyed. Exceptions become error lines that take the same
 * path.
 */
#include "engine/base/log.h"

#include <fmt/format.h>
#include <algorithm>
#include <vector>

namespace quillmere::engine {
namespace {

std::vector<const LogRedirect::Sink*>& Sinks() {
    static std::vector<const LogRedirect::Sink*> sinks;
    return sinks;
}

std::vector<const LogRedirect::Sink*>& Listeners() {
    static std::vector<const LogRedirect::Sink*> listeners;
    return listeners;
}

// `telling` keeps a listener that logs from recursing without end; its line skips the listeners
// but still reaches the destination in Log.
void Tell(LogLevel level, std::string_view message) {
    static bool telling = false;
    if (telling) return;
    telling = true;
    // A listener may end while it is told.
    for (const auto* listener : std::vector(Listeners())) {
        // The loop walks a copy, so a listener that an earlier one destroyed is still in it, and
        // its pointer must not be followed.
        if (std::ranges::find(Listeners(), listener) == Listeners().end()) continue;
        try {
            (*listener)(level, message);
        } catch (...) {
            LogException(std::current_exception(), "a log listener");
        }
    }
    telling = false;
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
    if (!Listeners().empty()) Tell(level, message);
    if (!Sinks().empty()) return (*Sinks().back())(level, message);
    // Indexed by LogLevel, so the order has to match the enum.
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

LogRedirect::LogRedirect(Sink sink) : mSink(std::move(sink)) {
    Sinks().push_back(&mSink);
}

LogRedirect::~LogRedirect() {
    // Erased by address, not popped, so redirects may end in any order.
    std::erase(Sinks(), &mSink);
}

LogListener::LogListener(LogRedirect::Sink sink) : mSink(std::move(sink)) {
    Listeners().push_back(&mSink);
}

LogListener::~LogListener() {
    std::erase(Listeners(), &mSink);
}

}  // namespace quillmere::engine
