#include "platform/quib/result_api.h"

#include <fmt/format.h>

#include "platform/quib/bridge/record.h"

namespace quillmere::quib {
namespace {

template <class E>
E KnownOr(std::int64_t number, E unknown) {
    const bool known = std::in_range<int>(number) && engine::IsDefined(static_cast<E>(number));
    return known ? static_cast<E>(number) : unknown;
}

}  // namespace

ResultAPI::ResultAPI(int errorCode, std::string errorMessage)
    : ResultAPI(KnownOr(errorCode, ErrorCode::UNKNOWN), std::move(errorMessage)) {}

ResultAPI::ResultAPI(ErrorCode errorCode, std::string errorMessage)
    : ResultAPI(errorCode, Code::Success, std::move(errorMessage)) {}

ResultAPI::ResultAPI(ErrorCode errorCode, Code code, std::string errorMessage)
    : errorCode(errorCode), code(code), errorMessage(std::move(errorMessage)) {}

ResultAPI::ResultAPI(const JsonValue& json) {
    if (!json.IsObject()) {
        errorCode = ErrorCode::UNKNOWN;
        code = Code::CommonUnknown;
        errorMessage = message = "The answer carries no result.";
        return;
    }
    errorCode = KnownOr(FromJson<std::int64_t>(json["errorCode"]), ErrorCode::UNKNOWN);
    code = KnownOr(FromJson<std::int64_t>(json["code"]), Code::CommonUnknown);
    Decode(json["errorMessage"], errorMessage);
    Decode(json["message"], message);
    Decode(json["latencyMs"], latencyMs);
}

bool ResultAPI::isSuccess() const {
    return static_cast<int>(errorCode) >= 0 || static_cast<int>(code) >= 0;
}

std::string ResultAPI::toString() const {
    const std::string latency = latencyMs == 0 ? "" : fmt::format(", latencyMs = {}", latencyMs);
    return fmt::format("ResultAPI {{ errorCode = {}, Code = {}, msg = {}{} }}\n", ToText(errorCode),
                       codeName(), errorMessage, latency);
}

std::string ResultAPI::codeName() const {
    return ToText(code);
}

}  // namespace quillmere::quib
