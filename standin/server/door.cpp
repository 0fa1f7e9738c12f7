#include "standin/server/door.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace quillmere::standin {
namespace {

using Clock = std::chrono::steady_clock;

/// How long a refused connection is still read, and what it sends dropped, after its answer: a
/// client that is still sending then reads the refusal instead of meeting a reset.
constexpr std::chrono::seconds kLinger(2);
/// How long the door takes no connections when the process has no descriptor left for one.
constexpr std::chrono::milliseconds kOutOfDescriptors(100);
/// What the door reads of one connection before it looks at the others again.
constexpr int kReadsInTurn = 4;
constexpr int kAcceptsInTurn = 64;

std::string Describe(int error) {
    return std::error_code(error, std::generic_category()).message();
}

/// A descriptor that closes itself.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : mFd(fd) {}
    Fd(Fd&& other) noexcept : mFd(std::exchange(other.mFd, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            Close();
            mFd = std::exchange(other.mFd, -1);
        }
        return *this;
    }
    ~Fd() { Close(); }

    int Get() const { return mFd; }
    int Release() { return std::exchange(mFd, -1); }

private:
    void Close() {
        if (mFd >= 0) close(mFd);
    }

    int mFd = -1;
};

/// Warns of one kind of trouble at most once a second, with how often it came meanwhile.
class Tally {
public:
    void Count(const Door::Warn& warn, const std::string& text) {
        const std::scoped_lock lock(mMutex);
        ++mCount;
        const auto now = Clock::now();
        if (mLast && now - *mLast < std::chrono::seconds(1)) return;
        warn(mCount == 1 ? text : fmt::format("{} ({} times since the last report)", text, mCount));
        mCount = 0;
        mLast = now;
    }

private:
    std::mutex mMutex;
    int mCount = 0;
    std::optional<Clock::time_point> mLast;
};

/// An answer that the door gives itself.
struct Refusal {
    int status;
    std::string_view reason;
    std::string_view text;
};

constexpr Refusal kMalformed{400, "Bad Request", "The request is malformed."};
constexpr Refusal kForeign{403, "Forbidden",
                           "This server answers only the game on this device, not a web page."};
constexpr Refusal kLate{408, "Request Timeout", "The request did not arrive in time."};
constexpr Refusal kNoLength{411, "Length Required", "A body needs a Content-Length."};
constexpr Refusal kBodyTooLarge{413, "Content Too Large", "The body is too large."};
constexpr Refusal kHeadTooLarge{431, "Request Header Fields Too Large",
                                "The headers are too large or too many."};
constexpr Refusal kBusy{503, "Service Unavailable", "Too many requests wait. Try again."};

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool SameLetters(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

/// What the door needs of a request's head: the length of its body, or why it is refused.
struct Head {
    std::size_t bodyLength = 0;
    const Refusal* refusal = nullptr;
};

/// A web page may send a request to a loopback port too, but its browser names the page in
/// Origin, and a page that had its own name lead here keeps that name in Host.
Head ReadHead(std::string_view head, const DoorLimits& limits, int port) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= head.size();) {
        const auto end = std::min(head.find("\r\n", start), head.size());
        lines.push_back(head.substr(start, end - start));
        start = end + 2;
    }
    const std::string_view requestLine = lines.front();
    const auto firstBlank = requestLine.find(' ');
    const auto lastBlank = requestLine.rfind(' ');
    if (firstBlank == 0 || firstBlank == lastBlank || lastBlank + 1 == requestLine.size()) {
        return {.refusal = &kMalformed};
    }
    if (static_cast<int>(lines.size()) - 1 > limits.headerLines) {
        return {.refusal = &kHeadTooLarge};
    }
    const std::string ownAddress = fmt::format("127.0.0.1:{}", port);
    const std::string ownName = fmt::format("localhost:{}", port);
    int hosts = 0;
    bool ownHost = false;
    std::optional<std::size_t> length;
    for (const std::string_view line : std::span(lines).subspan(1)) {
        const auto colon = line.find(':');
        const std::string_view name = line.substr(0, colon);
        if (colon == line.npos || name.empty() || name.find_first_of(" \t") != name.npos) {
            return {.refusal = &kMalformed};
        }
        const std::string_view value = Trimmed(line.substr(colon + 1));
        if (SameLetters(name, "Origin")) {
            return {.refusal = &kForeign};
        } else if (SameLetters(name, "Host")) {
            ++hosts;
            ownHost = SameLetters(value, ownAddress) || SameLetters(value, ownName);
        } else if (SameLetters(name, "Transfer-Encoding")) {
            return {.refusal = &kNoLength};
        } else if (SameLetters(name, "Content-Length")) {
            if (value.empty() || value.size() > 18 ||
                !std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; })) {
                return {.refusal = &kMalformed};
            }
            const std::size_t number = std::stoull(std::string(value));
            if (length && *length != number) return {.refusal = &kMalformed};
            length = number;
        }
    }
    if (hosts != 1) return {.refusal = &kMalformed};
    if (!ownHost) return {.refusal = &kForeign};
    if (length.value_or(0) > limits.bodyBytes) return {.refusal = &kBodyTooLarge};
    return {.bodyLength = length.value_or(0)};
}

/// Runs exchanges on up to `workers` threads, started as they are needed. When one cannot be
/// started, the exchange waits for those there are.
class Pool {
public:
    Pool(const DoorLimits& limits, Door::Serve serve, Door::Warn warn,
         std::function<void(std::unique_ptr<Exchange>)> hold)
        : mLimits(limits),
          mServe(std::move(serve)),
          mWarn(std::move(warn)),
          mHold(std::move(hold)) {
        const std::scoped_lock lock(mMutex);
        mThreads.emplace_back(&Pool::Work, this);
    }
    ~Pool() { Stop(); }

    /// Takes the exchange, unless too many wait already for a worker.
    bool Offer(std::unique_ptr<Exchange>& exchange) {
        const std::scoped_lock lock(mMutex);
        // Workers that are not serving take a waiting exchange at once.
        const std::size_t free = mThreads.size() - mBusy;
        if (mStopping || mWaiting.size() >= mLimits.waiting + free) return false;
        mWaiting.push_back(std::move(exchange));
        if (mWaiting.size() > free && static_cast<int>(mThreads.size()) < mLimits.workers) {
            try {
                mThreads.emplace_back(&Pool::Work, this);
            } catch (const std::system_error& error) {
                mNoThread.Count(mWarn,
                                fmt::format("cannot start a worker beside the {} there are: {}",
                                            mThreads.size(), error.what()));
            }
        }
        mWork.notify_one();
        return true;
    }

    /// Ends the answers being written, and waits for the workers.
    void Stop() {
        {
            const std::scoped_lock lock(mMutex);
            if (mStopping) return;
            mStopping = true;
            mWaiting.clear();
            for (Exchange* exchange : mServing) exchange->Abort();
        }
        mWork.notify_all();
        for (std::thread& thread : mThreads) thread.join();
    }

private:
    void Work() {
        std::unique_lock lock(mMutex);
        while (true) {
            mWork.wait(lock, [this] { return mStopping || !mWaiting.empty(); });
            if (mStopping) return;
            std::unique_ptr<Exchange> exchange = std::move(mWaiting.front());
            mWaiting.pop_front();
            ++mBusy;
            mServing.insert(exchange.get());
            lock.unlock();
            try {
                mServe(*exchange);
            } catch (const std::exception& error) {
                mWarn(fmt::format("a request failed: {}", error.what()));
            }
            lock.lock();
            mServing.erase(exchange.get());
            if (exchange->HeldFor() > std::chrono::seconds(0) && !mStopping) {
                lock.unlock();
                mHold(std::move(exchange));
                lock.lock();
            } else {
                lock.unlock();
                exchange.reset();
                lock.lock();
            }
            --mBusy;
        }
    }

    const DoorLimits mLimits;
    const Door::Serve mServe;
    const Door::Warn mWarn;
    const std::function<void(std::unique_ptr<Exchange>)> mHold;
    std::mutex mMutex;
    std::condition_variable mWork;
    std::deque<std::unique_ptr<Exchange>> mWaiting;
    std::set<Exchange*> mServing;
    std::vector<std::thread> mThreads;
    /// Workers from taking an exchange until they are done with it.
    std::size_t mBusy = 0;
    bool mStopping = false;
    Tally mNoThread;
};

}  // namespace

Exchange::Exchange(int socket, std::string request, std::chrono::seconds stalledWrite)
    : mSocket(socket), mRequest(std::move(request)), mStalledWrite(stalledWrite) {}

Exchange::~Exchange() {
    if (mSocket >= 0) close(mSocket);
}

bool Exchange::Write(std::string_view bytes) {
    while (!bytes.empty() && mHeldFor == std::chrono::seconds(0)) {
        const ssize_t sent = send(mSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd out{.fd = mSocket, .events = POLLOUT, .revents = 0};
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(mStalledWrite);
            const int ready = poll(&out, 1, static_cast<int>(wait.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0 || (out.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
        } else {
            return false;
        }
    }
    return true;
}

void Exchange::Abort() {
    shutdown(mSocket, SHUT_RDWR);
}

int Exchange::Release() {
    return std::exchange(mSocket, -1);
}

class Door::Impl {
public:
    Impl(Listener listener, DoorLimits limits, Serve serve, Warn warn, Warn ended)
        : mListener(listener.socket),
          mLimits(limits),
          mWarn(std::move(warn)),
          mEnded(std::move(ended)),
          mPort(listener.port),
          mPool(mLimits, std::move(serve), mWarn,
                [this](std::unique_ptr<Exchange> exchange) { Hold(std::move(exchange)); }) {
        int wake[2];
        if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
            throw std::system_error(errno, std::generic_category(), "cannot open the door");
        }
        mWakeIn = Fd(wake[0]);
        mWakeOut = Fd(wake[1]);
        mThread = std::thread(&Impl::Run, this);
    }

    ~Impl() {
        mStopping = true;
        Wake();
        mThread.join();
        mPool.Stop();
        for (const auto& [socket, length] : mHeld) close(socket);
    }

private:
    enum class Stage { Arriving, Refused, Held };

    struct Connection {
        Fd socket;
        Stage stage = Stage::Arriving;
        std::string bytes;
        /// Where the search for the end of the head goes on.
        std::size_t searched = 0;
        /// The head and the body, once the head has arrived.
        std::size_t whole = 0;
        Clock::time_point deadline;
    };

    void Run() {
        try {
            Serve();
        } catch (const std::exception& error) {
            mConnections.clear();
            mListener = Fd();
            mEnded(fmt::format("stopped listening: {}", error.what()));
        }
    }

    void Serve() {
        std::vector<pollfd> polled;
        while (!mStopping) {
            TakeHeld();
            const auto now = Clock::now();
            const bool listening = now >= mResumeListening;
            polled.clear();
            polled.push_back({.fd = mWakeIn.Get(), .events = POLLIN, .revents = 0});
            polled.push_back(
                {.fd = listening ? mListener.Get() : -1, .events = POLLIN, .revents = 0});
            for (const Connection& connection : mConnections) {
                polled.push_back({.fd = connection.socket.Get(), .events = POLLIN, .revents = 0});
            }
            if (poll(polled.data(), polled.size(), WaitFrom(now, listening)) < 0) {
                if (errno == EINTR) continue;
                throw std::system_error(errno, std::generic_category(), "waiting for connections");
            }
            if (polled[0].revents != 0) {
                char drained[64];
                while (read(mWakeIn.Get(), drained, sizeof drained) > 0) {
                }
            }
            for (std::size_t i = 0; i < mConnections.size(); ++i) {
                if (polled[i + 2].revents != 0) Receive(mConnections[i]);
            }
            Expire(Clock::now());
            std::erase_if(mConnections,
                          [](const Connection& connection) { return connection.socket.Get() < 0; });
            if (polled[1].revents != 0) Accept();
        }
    }

    /// Milliseconds to the next deadline, or -1 for none.
    int WaitFrom(Clock::time_point now, bool listening) const {
        std::optional<Clock::time_point> next;
        if (!listening) next = mResumeListening;
        for (const Connection& connection : mConnections) {
            next = std::min(next.value_or(connection.deadline), connection.deadline);
        }
        if (!next) return -1;
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now).count();
        return static_cast<int>(std::clamp<std::int64_t>(wait, 0, 60'000));
    }

    void Accept() {
        for (int taken = 0; taken < kAcceptsInTurn; ++taken) {
            const int socket =
                accept4(mListener.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket >= 0) {
                const int on = 1;
                setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                mConnections.push_back({.socket = Fd(socket),
                                        .stage = Stage::Arriving,
                                        .bytes = {},
                                        .searched = 0,
                                        .whole = 0,
                                        .deadline = Clock::now() + mLimits.arrival});
                continue;
            }
            switch (errno) {
                case EAGAIN: return;
                // Errors of the connection being taken, not of the listener.
                case EINTR:
                case ECONNABORTED:
                case EPERM:
                case EPROTO:
                case ENETDOWN:
                case ENOPROTOOPT:
                case EHOSTDOWN:
                case ENONET:
                case EHOSTUNREACH:
                case ENETUNREACH: continue;
                case EMFILE:
                case ENFILE:
                case ENOBUFS:
                case ENOMEM:
                    mOutOfDescriptors.Count(
                        mWarn, fmt::format("cannot take a connection: {}", Describe(errno)));
                    mResumeListening = Clock::now() + kOutOfDescriptors;
                    return;
                default:
                    throw std::system_error(errno, std::generic_category(), "taking a connection");
            }
        }
    }

    void Receive(Connection& connection) {
        char buffer[16 * 1024];
        for (int turn = 0; turn < kReadsInTurn; ++turn) {
            const ssize_t got = recv(connection.socket.Get(), buffer, sizeof buffer, 0);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (got <= 0) {
                // Gone, or done with what it sent after a refusal.
                connection.socket = Fd();
                return;
            }
            if (connection.stage != Stage::Arriving) continue;
            connection.bytes.append(buffer, static_cast<std::size_t>(got));
            if (!TakeIn(connection)) return;
        }
    }

    /// Looks at what has arrived; false once the connection is no longer arriving.
    bool TakeIn(Connection& connection) {
        if (connection.whole == 0) {
            const auto end = connection.bytes.find("\r\n\r\n", connection.searched);
            if (end == std::string::npos) {
                if (connection.bytes.size() > mLimits.headBytes) {
                    return Refuse(connection, kHeadTooLarge);
                }
                connection.searched =
                    connection.bytes.size() - std::min<std::size_t>(connection.bytes.size(), 3);
                return true;
            }
            if (end + 4 > mLimits.headBytes) return Refuse(connection, kHeadTooLarge);
            const Head head =
                ReadHead(std::string_view(connection.bytes).substr(0, end), mLimits, mPort);
            if (head.refusal) return Refuse(connection, *head.refusal);
            connection.whole = end + 4 + head.bodyLength;
        }
        if (connection.bytes.size() < connection.whole) return true;
        // One request a connection: what follows it is not read.
        connection.bytes.resize(connection.whole);
        auto exchange = std::make_unique<Exchange>(
            connection.socket.Release(), std::move(connection.bytes), mLimits.stalledWrite);
        if (!mPool.Offer(exchange)) {
            mBusy.Count(mWarn, fmt::format("refused a request: {} wait for a worker already",
                                           mLimits.waiting));
            connection.socket = Fd(exchange->Release());
            return Refuse(connection, kBusy);
        }
        return false;
    }

    /// Answers the refusal, and then reads what the client still sends, for a while.
    bool Refuse(Connection& connection, const Refusal& refusal) {
        const std::string answer = fmt::format(
            "HTTP/1.1 {} {}\r\nContent-Type: text/plain\r\nContent-Length: {}\r\n"
            "Connection: close\r\n\r\n{}\n",
            refusal.status, refusal.reason, refusal.text.size() + 1, refusal.text);
        // A few hundred bytes on a connection that has sent nothing back yet.
        send(connection.socket.Get(), answer.data(), answer.size(), MSG_NOSIGNAL);
        shutdown(connection.socket.Get(), SHUT_WR);
        connection.stage = Stage::Refused;
        connection.bytes = std::string();
        connection.deadline = Clock::now() + kLinger;
        return false;
    }

    void Expire(Clock::time_point now) {
        for (Connection& connection : mConnections) {
            if (connection.socket.Get() < 0 || now < connection.deadline) continue;
            if (connection.stage == Stage::Arriving) {
                Refuse(connection, kLate);
            } else {
                connection.socket = Fd();
            }
        }
    }

    /// From a worker.
    void Hold(std::unique_ptr<Exchange> exchange) {
        {
            const std::scoped_lock lock(mHeldMutex);
            mHeld.emplace_back(exchange->Release(), exchange->HeldFor());
        }
        Wake();
    }

    void TakeHeld() {
        const std::scoped_lock lock(mHeldMutex);
        for (const auto& [socket, length] : mHeld) {
            mConnections.push_back({.socket = Fd(socket),
                                    .stage = Stage::Held,
                                    .bytes = {},
                                    .searched = 0,
                                    .whole = 0,
                                    .deadline = Clock::now() + length});
        }
        mHeld.clear();
    }

    void Wake() {
        const char one = 1;
        [[maybe_unused]] const auto written = write(mWakeOut.Get(), &one, 1);
    }

    Fd mListener;
    const DoorLimits mLimits;
    const Warn mWarn;
    const Warn mEnded;
    const int mPort;
    Fd mWakeIn;
    Fd mWakeOut;
    std::atomic<bool> mStopping = false;
    /// Only the door's thread touches these.
    std::vector<Connection> mConnections;
    Clock::time_point mResumeListening;
    Tally mOutOfDescriptors;
    Tally mBusy;
    /// Connections that workers left unanswered, for the door to hold.
    std::mutex mHeldMutex;
    std::vector<std::pair<int, std::chrono::seconds>> mHeld;
    Pool mPool;
    std::thread mThread;
};

Door::Door(Listener listener, DoorLimits limits, Serve serve, Warn warn, Warn ended)
    : mImpl(std::make_unique<Impl>(listener, limits, std::move(serve), std::move(warn),
                                   std::move(ended))) {}

Door::~Door() = default;

Listener ListenOnLoopback(int port) {
    Fd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.Get() < 0) return {};
    // Not SO_REUSEPORT, which would let two servers share a port.
    const int on = 1;
    setsockopt(socket.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(socket.Get(), SOMAXCONN) != 0 ||
        getsockname(socket.Get(), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return {};
    }
    return {.socket = socket.Release(), .port = ntohs(address.sin_port)};
}

}  // namespace quillmere::standin
