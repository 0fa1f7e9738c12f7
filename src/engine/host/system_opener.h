#pragma once

#include <functional>
#include <string>

namespace quillmere::engine {

/// The desktop's way of opening an address: a program, `xdg-open` unless told otherwise, found on
/// the search path and run with the address as its one argument, with no shell between them. It
/// tells whether the address was opened, which the system's own call cannot: that one reports
/// success as soon as it has started the program, even when there is none to start. The game goes
/// on meanwhile: the program is started, and its end looked for once a frame.
struct SystemOpener {
    std::string program = "xdg-open";
    /// Folders to look in, as PATH lists them; the environment's PATH while empty.
    std::string searchPath;
    /// An opener that is still running after this many seconds has started what shows the
    /// address: some wait until the browser that they opened is closed. Its end is still
    /// collected, whenever it comes.
    double patience = 2;

    /// Calls `done` once, in a later frame: false, with a warning, when no opener is found, it
    /// cannot be started, or it ends with a failure.
    void operator()(const std::string& url, std::function<void(bool)> done) const;
};

}  // namespace quillmere::engine
