#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"

namespace quillmere::standin::native {

using engine::Json;

/// The two codes of an answer. The client takes either one that is not negative for success.
struct Result {
    int errorCode = 0;
    int code = 0;
    std::string_view message = "SUCCESS";

    Json ToJson() const;
};

inline constexpr Result kSuccess;
inline constexpr Result kNotSupported{-2, -13, "The operation is not supported."};

/// An answer waiting for the next frame, and the object it goes to.
struct Message {
    std::string target;
    std::string text;
};

using Outbox = std::vector<Message>;

/// One request from the game. Keep a copy to answer it later.
class Call {
public:
    Call(Json request, std::shared_ptr<Outbox> outbox)
        : mRequest(std::move(request)), mOutbox(std::move(outbox)) {}

    const Json& Request() const { return mRequest; }
    /// Null when the field is missing.
    const Json& operator[](const std::string& key) const;
    /// Empty unless the field is a text.
    std::string Text(const std::string& key) const;
    std::string Method() const { return Text("method"); }

    /// Sends an asynchronous answer, if anybody waits for one.
    void Answer(const Result& result, const Json& fields = {}) const;
    /// The same for an event of a promotion view.
    void AnswerView(std::string_view event) const;

private:
    Json mRequest;
    std::shared_ptr<Outbox> mOutbox;
};

}  // namespace quillmere::standin::native
