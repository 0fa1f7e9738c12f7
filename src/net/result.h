#pragma once

#include <functional>
#include <string>
#include <variant>

#include "core/enums.h"
#include "engine/scene/task.h"

namespace quillmere::net {

using Status = Enums::NetworkDescTableType;

/// OK, and the three codes without a name that most operations also take for success.
constexpr bool IsSuccess(Status status) {
    const int code = static_cast<int>(status);
    return status == Status::OK || (code >= 717 && code <= 719);
}

/// How a request ended. It tests true on success.
struct Outcome {
    enum class Kind {
        Succeeded,
        /// The server refused (`status` says why), or its answer was unusable (ERROR).
        Failed,
        /// Nothing was sent, as when the player closes the dress-ticket offer (CANCEL).
        Cancelled,
        /// The session or the connection is lost, and the game is already on its way to the intro
        /// or quitting; or the answer came for a title that the player has since left. Release
        /// what you hold; do not show, send or load anything.
        Abandoned,
    };

    Kind kind = Kind::Failed;
    Status status = Status::ERROR;

    explicit operator bool() const { return kind == Kind::Succeeded; }
    /// Whether it is up to the caller to send again, go on without, or leave.
    bool CanRetry() const { return kind == Kind::Failed; }
    bool IsCancelled() const { return kind == Kind::Cancelled; }
    bool IsAbandoned() const { return kind == Kind::Abandoned; }
    int Code() const { return static_cast<int>(status); }
    /// The text that explains `status` to the player.
    std::string Description() const;
};

using Nothing = std::monostate;

/// An outcome and, on success, what the operation yields. A record is then never null.
template <class T = Nothing>
struct Result : Outcome {
    T value{};
};

/// Called exactly once, on failure too; it may be empty. Where an operation shows the failure
/// itself, this comes after the player has closed that message, so it may simply send again.
template <class T = Nothing>
using Completion = std::function<void(const Result<T>&)>;

/// A request under way, which goes on whatever becomes of its caller. Ignore it and pass a
/// completion, or await it: `const auto gifts = co_await network.GiftListData();`
template <class T = Nothing>
using Call = engine::Future<Result<T>>;

}  // namespace quillmere::net
