#pragma once

#include <chrono>
#include <string>

namespace quillmere::engine {

/// The desktop's way of opening an address: a program, `xdg-open` unless told otherwise, found on
/// the search path and run with the address as its one argument, with no shell between them. It
/// says whether the address was opened, which the system's own call cannot: that one reports
/// success as soon as it has started the program, even when there is none to start.
struct SystemOpener {
    std::string program = "xdg-open";
    /// Folders to look in, as PATH lists them; the environment's PATH while empty.
    std::string searchPath;
    /// An opener that is still running after this long has started what shows the address: some
    /// wait until the browser that they opened is closed. The game stands still meanwhile.
    std::chrono::milliseconds patience{2000};

    /// False, with a warning, when no opener is found, it cannot be started, or it ends with a
    /// failure.
    bool operator()(const std::string& url) const;
};

}  // namespace quillmere::engine
