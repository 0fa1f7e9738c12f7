#pragma once

#include "platform/quib/bridge/record.h"

namespace quillmere::quib {

QM_ENUM(LogType, Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, None = 5);

struct LogFilter {
    LogType coreLog = LogType::Verbose;
    LogType serviceLog = LogType::Verbose;
    QUIB_RECORD(LogFilter, coreLog, serviceLog);
};

/// The native layer's log.
namespace Logger {

bool isActivateLogging();
void log(std::string_view msg);
void setLogFilter(const LogFilter& filter);
/// Escapes a text down to printable ASCII. The request escapes it once more; the native layer
/// undoes both.
std::string jsonEncoding(std::string_view text);

}  // namespace Logger

/// The SDK layer's own lines in the game's log; silent unless switched on.
namespace QuibLogger {

bool& isEnabled();
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

}  // namespace QuibLogger
}  // namespace quillmere::quib
