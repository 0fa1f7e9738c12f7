#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quillmere::standin {

/// What the door takes of one request, and how many it serves at once.
struct DoorLimits {
    std::size_t headBytes = 32 * 1024;  ///< The request line and the headers.
    int headerLines = 100;
    std::size_t bodyBytes = 1 << 20;
    /// For the whole request to arrive, from its connection on: a client that sends it a byte at
    /// a time holds nothing for longer.
    std::chrono::seconds arrival{10};
    /// For an answer to move on while the client takes none of it.
    std::chrono::seconds stalledWrite{5};
    int workers = 64;
    /// Requests read whole that wait for a worker; the door refuses those beyond.
    std::size_t waiting = 512;
};

/// A socket that listens on 127.0.0.1, and its port.
struct Listener {
    int socket = -1;
    int port = 0;
};

/// Port 0 picks a free one. The socket is -1 when the port cannot be had.
Listener ListenOnLoopback(int port);

/// One request, read whole by the door, and the connection that its answer goes back on.
class Exchange {
public:
    explicit Exchange(int socket, std::string request, std::chrono::seconds stalledWrite);
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;
    ~Exchange();

    /// The request line, the headers and the body, as they arrived.
    std::string_view Request() const { return mRequest; }
    int Socket() const { return mSocket; }
    /// Sends all of it; false when the client took none of it for too long, or has gone.
    bool Write(std::string_view bytes);
    /// Leaves the request unanswered: what is written from now on is dropped, and the door keeps
    /// the connection open for that long, or until it stops.
    void HoldUnanswered(std::chrono::seconds length) { mHeldFor = length; }
    std::chrono::seconds HeldFor() const { return mHeldFor; }
    /// Ends a write that waits for the client, from another thread.
    void Abort();
    /// Gives the connection up, to be held by the door.
    int Release();

private:
    int mSocket;
    std::string mRequest;
    std::chrono::seconds mStalledWrite;
    std::chrono::seconds mHeldFor{0};
};

/// The local server's door: takes connections on a loopback port, reads each request whole and
/// within its limits, refuses one that a web page could have sent, and hands the others to a
/// bounded pool of workers. A refusal is a plain HTTP error, answered before any handler runs.
class Door {
public:
    using Serve = std::function<void(Exchange&)>;
    using Warn = std::function<void(const std::string&)>;

    /// Takes over the listener. `serve` runs on the
    /// workers; `warn` is told of requests refused for want of a worker, and `ended` of why the
    /// door stopped listening, should it ever stop before it is destroyed. Throws
    /// std::system_error when its threads cannot start.
    Door(Listener listener, DoorLimits limits, Serve serve, Warn warn, Warn ended);
    ~Door();

private:
    class Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace quillmere::standin
