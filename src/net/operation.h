#pragma once

#include <functional>
#include <type_traits>

#include "engine/base/log.h"
#include "net/answer.h"
#include "net/params.h"
#include "net/result.h"
#include "net/server_url.h"
#include "session/store.h"

/// The shape that all operations share: an endpoint, its keys, the rules by which its answer is
/// judged, and a function that reads an accepted answer.
namespace quillmere::net {

using namespace Constants::ServerUrl;
using session::Store;

/// What to do about a refusal, which an answer that cannot be read is too (as ERROR). The
/// completion waits for it. The outcome may be changed.
using Refusal = std::function<engine::Task<>(Outcome&)>;

struct Rules {
    bool (*isSuccess)(Status) = [](Status status) { return status == Status::OK; };
    /// Sees every answer before it is judged.
    std::function<void(const Answer&)> onAnswer;
    /// Sees an accepted answer before the operation's own reader does; `wanted` as below.
    std::function<void(const Answer&, bool wanted)> onAccepted;
    /// Whether the answer belongs to the title visit too, besides the scene and the popup that it
    /// was asked from (`Owner`). An answer whose owner is gone ends Abandoned, and nobody is told
    /// of it. One whose popup or scene alone has gone is still read into the store, `wanted`
    /// true. One whose title's visit is over is not read: it passes only the steps that belong to
    /// no title (`onAnswer`, `onAccepted` with `wanted` false, `onAnyRefusal`).
    bool ofOpenTitle = false;
    /// Sees every refusal before `onRefused`, whether or not its owner is still there.
    std::function<void(const Outcome&)> onAnyRefusal;
    /// What the owner of a refused answer is told; it is not run once the owner is gone.
    Refusal onRefused;
    /// Game time between the answer and its handling.
    double pause = 0;
};

struct Operation {
    Endpoint endpoint;
    Params data;
    Rules rules;
};

/// Logs `format` with the status's name for "{0}".
Refusal LogRefusal(std::string format, engine::LogLevel level = engine::LogLevel::Info);
/// Shows the status's text in the message popup.
engine::Task<> ShowRefusal(Outcome& outcome);

/// Sends the operation, has `read` take an accepted answer, and calls `finish` exactly once.
void Perform(Operation operation, std::function<void(const Answer&)> read,
             std::function<void(Outcome)> finish);

/// Delivers one result both to the completion and to whoever awaits the call.
template <class T>
class Promise {
public:
    explicit Promise(Completion<T> callback) : mCallback(std::move(callback)) {}

    void operator()(const Result<T>& result) const {
        mCall.Set(result);
        if (mCallback) engine::Contain([&] { mCallback(result); });
    }
    const Call<T>& GetCall() const { return mCall; }

private:
    Completion<T> mCallback;
    Call<T> mCall;
};

/// The reader of an operation whose answer says nothing more than that it was accepted.
inline void IgnoreAnswer(const Answer&) {}

/// The reader of an operation whose "datas" is one record.
template <class R>
records::Ptr<R> ReadRecord(const Answer& answer) {
    return answer["datas"].Record<R>();
}

/// `read` takes the whole answer, and returns what the operation yields. It reads every member that
/// it needs before it stores any: a member that is missing or does not fit throws, naming the
/// member and not its value, and the answer is then taken as unusable, with nothing of it kept but
/// what the rules' own steps took before.
template <class T, class Reader = decltype(&IgnoreAnswer)>
Call<T> Send(Operation operation, Completion<T> callback, Reader read = &IgnoreAnswer) {
    const Promise<T> promise(std::move(callback));
    const auto value = std::make_shared<T>();
    Perform(
        std::move(operation),
        [value, read = std::move(read)](const Answer& answer) {
            if constexpr (std::is_same_v<T, Nothing>) {
                read(answer);
            } else {
                *value = read(answer);
            }
        },
        [value, promise](Outcome outcome) { promise({outcome, std::move(*value)}); });
    return promise.GetCall();
}

inline constexpr Outcome kCancelled{Outcome::Kind::Cancelled, Status::CANCEL};

}  // namespace quillmere::net
