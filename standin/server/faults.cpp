/*
 * Holds the queue of ordered faults and chooses which of them, if any, strikes a request. Parse
 * turns a word such as "slow:3" into a Fault, Add queues it, and OnRequest counts the request,
 * then walks the queue from the oldest order on. One mutex guards the orders and the counts. Clear
 * drops the orders but leaves the counts standing.
 */
#include "standin/server/faults.h"

#include <algorithm>
#include <stdexcept>

#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

constexpr std::string_view kEachRequest = "*";

constexpr std::pair<std::string_view, Fault::Kind> kKindNames[] = {
    {"drop", Fault::Kind::Drop},
    {"timeout", Fault::Kind::Timeout},
    {"http500", Fault::Kind::Http500},
    {"garbage", Fault::Kind::Garbage},
    {"lose-answer", Fault::Kind::LoseAnswer},
};

/// Whole segments only: "choice" names neither "pay_choice" nor "choices".
bool Matches(std::string_view path, std::string_view pattern) {
    // The added slash makes the match start at a segment: "choice" becomes "/choice", which
    // "/pay_choice" does not end with. A pattern with a trailing slash, as "content/", matches
    // anywhere in the path, so it covers all below it.
    const std::string segments = (pattern.starts_with('/') ? "" : "/") + std::string(pattern);
    return segments.ends_with('/') ? path.find(segments) != path.npos : path.ends_with(segments);
}

}  // namespace

Fault Fault::Parse(std::string_view name) {
    for (const auto& [known, kind] : kKindNames) {
        if (name == known) {
            return {kind};
        }
    }
    constexpr std::string_view kStatusPrefix = "status:";
    if (name.starts_with(kStatusPrefix)) {
        if (const auto status = ParseNumber(name.substr(kStatusPrefix.size()))) {
            return {Kind::Status, *status};
        }
    }
    constexpr std::string_view kSlowPrefix = "slow:";
    if (name.starts_with(kSlowPrefix)) {
        // A negative number falls through to the throw below.
        if (const auto seconds = ParseNumber(name.substr(kSlowPrefix.size()));
            seconds && *seconds >= 0) {
            return {Kind::Slow, *seconds};
        }
    }
    throw std::invalid_argument(
        "unknown fault \"" + std::string(name) +
        "\": use drop, timeout, http500, garbage, status:N, slow:SECONDS or lose-answer");
}

void FaultPlan::Add(std::string_view pattern, Fault fault, int count) {
    const std::scoped_lock lock(mMutex);
    mOrders.push_back({std::string(pattern), fault, count});
}

void FaultPlan::Clear() {
    const std::scoped_lock lock(mMutex);
    mOrders.clear();
}

std::optional<Fault> FaultPlan::OnRequest(const std::string& path, const std::string& subject) {
    const std::scoped_lock lock(mMutex);
    ++mRequests[path];
    for (Order& order : mOrders) {
        const bool forEach = order.pattern == kEachRequest;
        if (!forEach && !Matches(path, order.pattern)) {
            continue;
        }
        // With a count of 2, "*" strikes each pair of path and subject twice, while another
        // pattern strikes twice in all. A spent order is passed over, so a later one can strike.
        if (int& struck = order.struck[forEach ? path + subject : ""]; struck < order.count) {
            ++struck;
            return order.fault;
        }
    }
    return std::nullopt;
}

int FaultPlan::RequestCount(std::string_view pattern) const {
    const std::scoped_lock lock(mMutex);
    int total = 0;
    for (const auto& [path, count] : mRequests) {
        // The "*" of Add has no special meaning here.
        total += Matches(path, pattern) ? count : 0;
    }
    return total;
}

}  // namespace quillmere::standin
