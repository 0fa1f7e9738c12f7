#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The modules of `src/` stand in an order, and a file includes only from its own module or from
/// those below it. This finds the includes that run up.
namespace quillmere::layers {

/// An include that may run up the order, and why.
struct Allowance {
    std::string_view from;  ///< the folder or file below `src/` that holds the include
    std::string_view to;    ///< the folder or header that it names
    std::string_view reason;
};

struct Rules {
    std::span<const std::string_view> order;  ///< folders below `src/`, the lowest first
    std::span<const Allowance> allowed;
};

/// The game's own order, and the circles that its design draws.
const Rules& GameRules();

/// One line for each include that runs up the order, and one for each allowance that no include
/// needs any more. Empty when the order holds.
std::vector<std::string> Check(const std::filesystem::path& src, const Rules& rules);

}  // namespace quillmere::layers
