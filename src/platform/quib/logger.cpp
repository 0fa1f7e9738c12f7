#include "platform/quib/logger.h"

#include <fmt/format.h>

#include "core/debug.h"
#include "engine/base/strings.h"
#include "engine/scene/world.h"
#include "platform/quib/bridge/request.h"
#include "platform/quib/configuration.h"

namespace quillmere::quib {
namespace {

constexpr Service Call{"Logger"};

engine::WorldLocal<bool> sEnabled;

/// The letter that follows the backslash, or 0 for a unit without a short escape.
char ShortEscape(char16_t unit) {
    switch (unit) {
        case u'\b': return 'b';
        case u'\t': return 't';
        case u'\n': return 'n';
        case u'\f': return 'f';
        case u'\r': return 'r';
        case u'"': return '"';
        case u'\\': return '\\';
        default: return 0;
    }
}

}  // namespace

namespace Logger {

bool isActivateLogging() {
    return Call("isActivateLogging").Get<bool>("isActivateLogging");
}

void log(std::string_view msg) {
    if (Configuration::getUseLog()) QuibLogger::Log(msg);
    Call("log").With("tag", "").With("level", "L").With("msg", jsonEncoding(msg)).Send();
}

void setLogFilter(const LogFilter& filter) {
    Call("setLogFilter").With("logFilter", filter).Send();
}

std::string jsonEncoding(std::string_view text) {
    std::string encoded;
    for (const char16_t unit : engine::ToUtf16(text)) {
        if (const char letter = ShortEscape(unit)) {
            encoded += {'\\', letter};
        } else if (unit >= 32 && unit <= 126) {
            encoded += static_cast<char>(unit);
        } else {
            encoded += fmt::format("\\u{:04x}", static_cast<unsigned>(unit));
        }
    }
    return encoded;
}

}  // namespace Logger

namespace QuibLogger {

bool& isEnabled() {
    return *sEnabled;
}

void Log(std::string_view message) {
    if (isEnabled()) core::Debug::Log(message);
}

void LogWarning(std::string_view message) {
    if (isEnabled()) core::Debug::LogWarning(message);
}

void LogError(std::string_view message) {
    if (isEnabled()) core::Debug::LogError(message);
}

}  // namespace QuibLogger
}  // namespace quillmere::quib
