#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/quib/bridge/json_value.h"
#include "platform/quib/result_codes.h"

namespace quillmere::quib {

/// How an operation of the SDK went; the first argument of every callback.
struct ResultAPI {
    using ErrorCode = codes::ErrorCode;
    using Code = codes::Code;

    ResultAPI() = default;
    /// A number that is no `ErrorCode` becomes UNKNOWN.
    ResultAPI(int errorCode, std::string errorMessage);
    ResultAPI(ErrorCode errorCode, std::string errorMessage);
    ResultAPI(ErrorCode errorCode, Code code, std::string errorMessage);
    /// Reads a "resultAPI" object. Missing codes read as success, but a missing object is a
    /// failure.
    explicit ResultAPI(const JsonValue& json);

    /// True when either code is not negative: the native layer always sets both on a failure.
    bool isSuccess() const;
    bool needExit() const { return errorCode == ErrorCode::NEED_EXIT; }
    std::string toString() const;
    /// The member name of `code`.
    std::string codeName() const;

    ErrorCode errorCode = ErrorCode::SUCCESS;
    Code code = Code::Success;
    std::string errorMessage = "SUCCESS";
    std::string message = "SUCCESS";
    std::int64_t latencyMs = 0;
};

/// The listener of an operation: the result, then the operation's own values. It may be empty.
template <class... Values>
using Callback = std::function<void(const ResultAPI&, const Values&...)>;

}  // namespace quillmere::quib
