/*
 * Tags a message with its level and hands it to Write, the one place where the switch is tested.
 * The format variants build their text first and then take the same path, so the formatting is
 * done even while the log is off.
 */
#pragma once

#include <exception>
#include <string_view>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace quillmere::core {

/// The game's log: the engine's, behind one switch. Formats take "{0}" placeholders.
class Debug {
public:
    // Starts on. Write looks at it only while a World exists.
    static inline engine::WorldLocal<bool> showLog{true};

    static void Log(std::string_view message) { Write(engine::LogLevel::Info, message); }
    static void LogWarning(std::string_view message) { Write(engine::LogLevel::Warning, message); }
    static void LogError(std::string_view message) { Write(engine::LogLevel::Error, message); }
    // Keeps only the text of what(), not the exception's type.
    static void LogException(const std::exception& error) { LogError(error.what()); }

    static void LogFormat(std::string_view format, const auto&... args) {
        Log(engine::Format(format, args...));
    }
    static void LogWarningFormat(std::string_view format, const auto&... args) {
        LogWarning(engine::Format(format, args...));
    }
    static void LogErrorFormat(std::string_view format, const auto&... args) {
        LogError(engine::Format(format, args...));
    }

    static bool isDebugBuild();

private:
    static void Write(engine::LogLevel level, std::string_view message);
};

}  // namespace quillmere::core

namespace quillmere {
using core::Debug;
}  // namespace quillmere
