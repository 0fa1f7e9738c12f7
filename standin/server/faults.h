#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::standin {

/// One way for a request to go wrong.
struct Fault {
    enum class Kind { Drop, Timeout, Http500, Garbage, Status, LoseAnswer, Slow };

    /// Throws std::invalid_argument for an unknown name.
    static Fault Parse(std::string_view name);

    Kind kind = Kind::Drop;
    /// The status of `Status`, the seconds of `Slow`.
    int status = 0;
};

/// The faults that tests have ordered, and a count of the requests seen. Thread-safe.
class FaultPlan {
public:
    /// The pattern "*" orders the fault `count` times for each request that differs from the
    /// others.
    void Add(std::string_view pattern, Fault fault, int count);
    void Clear();
    /// Counts a request and uses up the oldest fault ordered for it. `subject` tells the requests
    /// to one path apart.
    std::optional<Fault> OnRequest(const std::string& path, const std::string& subject);
    int RequestCount(std::string_view pattern) const;

private:
    struct Order {
        std::string pattern;
        Fault fault;
        int count;
        /// How often it has struck: under "*" each request, otherwise all under the empty key.
        std::map<std::string, int> struck;
    };

    mutable std::mutex mMutex;
    std::vector<Order> mOrders;
    std::map<std::string, int> mRequests;
};

}  // namespace quillmere::standin
