#pragma once

#include <exception>
#include <functional>
#include <source_location>
#include <string_view>

namespace quillmere::engine {

enum class LogLevel { Info, Warning, Error };

/// The log belongs to the main thread. Without a `LogRedirect` it goes to standard error.
void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) {
    Log(LogLevel::Info, message);
}
inline void LogWarning(std::string_view message) {
    Log(LogLevel::Warning, message);
}
inline void LogError(std::string_view message) {
    Log(LogLevel::Error, message);
}

/// Logs an exception as an error, with the place that it ended.
void LogException(std::exception_ptr error, std::string_view place);
void LogException(std::exception_ptr error, const std::source_location& place);

/// Runs `body`. An exception ends only the body, and is logged. False when that happened.
template <class Body>
bool Contain(Body&& body, std::source_location place = std::source_location::current()) {
    try {
        body();
        return true;
    } catch (...) {
        LogException(std::current_exception(), place);
        return false;
    }
}

/// Takes the log over for as long as it lives.
class LogRedirect {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    explicit LogRedirect(Sink sink);
    ~LogRedirect();
    LogRedirect(const LogRedirect&) = delete;
    LogRedirect& operator=(const LogRedirect&) = delete;

private:
    Sink mSink;
};

/// Hears every line of the log, beside whoever takes it, for as long as it lives. A line that
/// a listener logs itself is not heard again.
class LogListener {
public:
    explicit LogListener(LogRedirect::Sink sink);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

private:
    LogRedirect::Sink mSink;
};

}  // namespace quillmere::engine
