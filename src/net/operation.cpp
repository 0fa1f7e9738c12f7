#include "net/operation.h"

#include "core/debug.h"
#include "net/owner.h"
#include "net/prompts.h"
#include "net/www_helper.h"

namespace quillmere::net {
namespace {

using engine::Task;
using Reader = std::function<void(const Answer&)>;

/// An answer whose popup or scene has gone is read all the same, but an answer that cannot be read
/// has nobody left to be shown it.
void ReadLate(const Operation& operation, const Answer& answer, const Reader& read) {
    try {
        read(answer);
    } catch (const std::exception& error) {
        Debug::LogErrorFormat("Unusable answer of {0} : {1}", operation.endpoint.path,
                              error.what());
    }
}

/// A reader reads the whole answer before it stores any of it, so that a malformed answer leaves
/// what the operation keeps as it was.
Outcome Judge(const Operation& operation, const Owner& owner, const Result<Answer>& reply,
              const Reader& read) {
    const Rules& rules = operation.rules;
    try {
        if (rules.onAnswer) rules.onAnswer(reply.value);
        const std::string_view gone = owner.Gone();
        const bool wanted = gone.empty();
        // A screen that has gone leaves the title's visit as it was: what the answer brings still
        // belongs in the store, though nobody is left to be told of it. Only a visit that is
        // over keeps it out, as it would write into another visit's data.
        const bool kept = wanted || owner.OnlyItsScreenIsGone();
        const bool accepted = rules.isSuccess(reply.status);
        if (accepted && rules.onAccepted) rules.onAccepted(reply.value, kept);
        if (!wanted) {
            Debug::LogFormat("Late answer of {0} dropped: {1} is gone", operation.endpoint.path,
                             gone);
            if (accepted && kept) ReadLate(operation, reply.value, read);
            return {Outcome::Kind::Abandoned, reply.status};
        }
        if (!accepted) return {Outcome::Kind::Failed, reply.status};
        read(reply.value);
        return {Outcome::Kind::Succeeded, reply.status};
    } catch (const std::exception& error) {
        Debug::LogErrorFormat("Unusable answer of {0} : {1}", operation.endpoint.path,
                              error.what());
        return {Outcome::Kind::Failed, Status::ERROR};
    }
}

Task<> Exchange(Operation operation, std::shared_ptr<const Owner> owner, Reader read,
                Outcome& outcome) {
    const Result<Answer> reply = co_await WWWHelper::Instance().SendPost(
        operation.endpoint.Url(), operation.data, operation.endpoint.spends);
    if (!reply) {
        outcome = reply;
        co_return;
    }
    if (operation.rules.pause > 0) co_await engine::Seconds(operation.rules.pause);
    // An answer that comes in the very frame in which it was asked waits for that frame's end.
    while (!owner->Settled()) co_await engine::NextFrame();
    outcome = Judge(operation, *owner, reply, read);
    const Rules& rules = operation.rules;
    const bool refused =
        outcome.CanRetry() || (outcome.IsAbandoned() && !rules.isSuccess(outcome.status));
    if (refused && rules.onAnyRefusal) rules.onAnyRefusal(outcome);
    if (outcome.CanRetry() && rules.onRefused) {
        co_await rules.onRefused(outcome);
    }
}

Task<> ExchangeAndFinish(Operation operation, std::shared_ptr<const Owner> owner, Reader read,
                         std::function<void(Outcome)> finish) {
    Outcome outcome;
    try {
        co_await Exchange(std::move(operation), std::move(owner), std::move(read), outcome);
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
    finish(outcome);
}

}  // namespace

Refusal LogRefusal(std::string format, engine::LogLevel level) {
    return [format = std::move(format), level](Outcome& outcome) -> Task<> {
        const std::string line = engine::Format(format, engine::EnumName(outcome.status));
        level == engine::LogLevel::Error ? Debug::LogError(line) : Debug::Log(line);
        co_return;
    };
}

Task<> ShowRefusal(Outcome& outcome) {
    return prompts::Message(outcome.Description());
}

void Perform(Operation operation, Reader read, std::function<void(Outcome)> finish) {
    // Taken when it is asked for: the exchange itself may start a frame later.
    const auto owner = std::make_shared<Owner>(
        Owner::Now(operation.rules.ofOpenTitle,
                   !operation.endpoint.spends && !operation.endpoint.outlivesScreen));
    WWWHelper::Instance().StartAsync(Owner::HandOnAtEndOfFrame(owner));
    WWWHelper::Instance().StartAsync(
        ExchangeAndFinish(std::move(operation), owner, std::move(read), std::move(finish)));
}

}  // namespace quillmere::net
