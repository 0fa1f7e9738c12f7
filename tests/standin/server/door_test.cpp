/*
 * Checks how the server's door treats connections, first on the whole server and then on a Door
 * opened alone with small limits. The ServerDoor tests send raw requests and use the server's
 * request count to tell a refusal at the door from one by a handler. The DoorTest fixture gives
 * its Door a handler that blocks on a condition variable until Let is called, so a test decides
 * how long workers stay busy. The clients run in threads of their own, and the state shared with
 * the handler is guarded by one mutex.
 */
#include "standin/server/door.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server_fixture.h"

namespace quillmere::standin {
namespace {

using testing::HasSubstr;

using ServerDoor = ServerTest;

TEST_F(ServerDoor, RefusesBeforeAnyHandlerWhatAWebPageOrAnOversizedHeadSends) {
    Start();
    const int port = mServer->Port();
    const std::string target = "/publisher/time_zone";
    std::string atTheLimit, overTheLimit, tooLarge;
    // These 99 lines are still served and one more gets 431, so the two strings stand on either
    // side of the limit on the number of header lines.
    for (int line = 0; line < 99; ++line) atTheLimit += fmt::format("X-{}: y\r\n", line);
    overTheLimit = atTheLimit + "X-Last: y\r\n";
    // Only 33 lines, far below the count that is refused above, but about 1,007 bytes each and
    // some 33,250 together, so it is the size of the head that earns the 431.
    for (int line = 0; line < 33; ++line) {
        tooLarge += fmt::format("X-{}: {}\r\n", line, std::string(1000, 'y'));
    }
    // The Host cases show that the name is compared without regard to case but the port must be
    // present and exact: port + 1 and no port both get 403. The last case declares 1,048,577
    // bytes, one more than 1 MiB, and sends no body, so the refusal must rest on the declared
    // length.
    const std::pair<std::string, int> cases[] = {
        {RawRequest(port, target), 200},
        {RawRequest(port, target, atTheLimit), 200},
        {fmt::format("GET {} HTTP/1.1\r\nHost: LocalHost:{}\r\n\r\n", target, port), 200},
        {RawRequest(port, target, "Origin: https://pages.example\r\n"), 403},
        {RawRequest(port, target, "origin: null\r\n"), 403},
        {fmt::format("GET {} HTTP/1.1\r\nHost: pages.example:{}\r\n\r\n", target, port), 403},
        {fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n\r\n", target, port + 1), 403},
        {fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", target), 403},
        {fmt::format("GET {} HTTP/1.1\r\n\r\n", target), 400},
        {RawRequest(port, target, fmt::format("Host: 127.0.0.1:{}\r\n", port)), 400},
        {RawRequest(port, target, "Content-Length: 1\r\nContent-Length: 2\r\n"), 400},
        {RawRequest(port, target, "Content-Length: -1\r\n"), 400},
        {RawRequest(port, target, "No colon\r\n"), 400},
        {RawRequest(port, target, overTheLimit), 431},
        {RawRequest(port, target, tooLarge), 431},
        {RawRequest(port, target, "Transfer-Encoding: chunked\r\n"), 411},
        {RawRequest(port, target, "Content-Length: 1048577\r\n"), 413},
    };
    for (const auto& [request, status] : cases) {
        EXPECT_EQ(HttpStatusOf(SendRaw(port, request)), status) << request.substr(0, 120);
    }
    // The three are the cases that expect 200 at the top of the table; a higher count would mean
    // that a refused request was handled first.
    EXPECT_EQ(mServer->RequestCount("time_zone"), 3) << "only those that passed reached a handler";
}

TEST_F(ServerDoor, AThousandIdleAndAThousandSlowClientsLeaveTheOthersServed) {
    // Each holds a descriptor here and another in the server.
    constexpr rlim_t kFiles = 4500;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // Raises the soft limit as far as the hard limit allows and does not lower one that is already
    // higher. The 2,000 clients need 4,000 descriptors, which leaves 500 of the 4,500 for
    // everything else.
    files.rlim_cur = std::max(files.rlim_cur, std::min(files.rlim_max, kFiles));
    setrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < kFiles) GTEST_SKIP() << "this process may not open enough files";
    LogIn();
    const int port = mServer->Port();
    std::vector<int> idle, slow;
    for (int i = 0; i < 1000; ++i) {
        idle.push_back(ConnectTo(port));
        slow.push_back(ConnectTo(port));
    }
    std::atomic<bool> done = false;
    std::thread dribbler([&] {
        const std::string request = RawRequest(port, "/publisher/time_zone");
        // Stops one byte short of the whole request, so however long the loop runs no slow client
        // completes one. The count of 0 at the end depends on this.
        for (std::size_t next = 0; !done && next + 1 < request.size(); ++next) {
            for (const int socket : slow) send(socket, &request[next], 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) Ask("usergame/info");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // The flag ends the dribbler early, and the join must come before the sockets are closed, or
    // the thread could send on descriptors that are closed or already reused.
    done = true;
    dribbler.join();
    for (const int socket : idle) close(socket);
    for (const int socket : slow) close(socket);
    EXPECT_EQ(mServer->RequestCount("time_zone"), 0) << "none of the slow ones arrived whole";
}

/// A door with small limits, whose workers answer once they are let.
class DoorTest : public testing::Test {
protected:
    void Open(DoorLimits limits) {
        const Listener listener = ListenOnLoopback(0);
        ASSERT_GE(listener.socket, 0);
        mPort = listener.port;
        mDoor.emplace(
            listener, limits,
            [this](Exchange& exchange) {
                // Counts the request before waiting, so mServing tells how many requests have
                // reached a worker even while none is answered. The wait releases the mutex, which
                // lets the other workers in, and the lock is dropped before the answer is written.
                std::unique_lock lock(mMutex);
                ++mServing;
                mChanged.notify_all();
                mChanged.wait(lock, [this] { return mLet; });
                lock.unlock();
                exchange.Write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            },
            [this](const std::string& text) {
                const std::scoped_lock lock(mMutex);
                mWarnings.push_back(text);
            },
            [](const std::string& why) { ADD_FAILURE() << why; });
    }

    // The flag stays set, so requests that come later do not wait either, and Let may be called
    // before Open.
    void Let() {
        const std::scoped_lock lock(mMutex);
        mLet = true;
        mChanged.notify_all();
    }

    // Each request gets a thread of its own, since the answer may not come until Let is called.
    // The port is copied, so the thread does not touch the fixture.
    std::future<int> Ask() {
        return std::async(std::launch::async, [port = mPort] {
            return HttpStatusOf(SendRaw(port, RawRequest(port, "/")));
        });
    }

    std::mutex mMutex;
    std::condition_variable mChanged;
    int mServing = 0;
    bool mLet = false;
    std::vector<std::string> mWarnings;
    int mPort = 0;
    // Declared last and so destroyed first, while the mutex, the condition and the warnings that
    // its callbacks use still exist.
    std::optional<Door> mDoor;
};

TEST_F(DoorTest, QueuesBeyondItsWorkersAndRefusesAndReportsBeyondTheQueue) {
    Open({.workers = 2, .waiting = 2});
    std::vector<std::future<int>> answers;
    // Two requests occupy the workers and two fill the queue, so of six exactly two must be turned
    // away.
    for (int i = 0; i < 6; ++i) answers.push_back(Ask());
    std::vector<int> refused;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (refused.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        for (auto& answer : answers) {
            // Taking the result with get makes the future invalid, so an answer is collected once
            // and the loop after Let sees only those left. Until Let is called, only a refused
            // request can be ready.
            if (answer.valid() &&
                answer.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready) {
                refused.push_back(answer.get());
            }
        }
    }
    EXPECT_THAT(refused, testing::ElementsAre(503, 503));
    {
        const std::scoped_lock lock(mMutex);
        EXPECT_EQ(mServing, 2);
        EXPECT_THAT(mWarnings, testing::Contains(HasSubstr("refused a request")));
    }
    // The checks above are not fatal, so a failure there still reaches this call; without it the
    // blocked handlers would not answer and the loop below would hang.
    Let();
    int served = 0;
    for (auto& answer : answers) {
        if (answer.valid()) served += answer.get() == 200;
    }
    EXPECT_EQ(served, 4);
}

TEST_F(DoorTest, AnIdleOrDribblingClientIsRefusedInTimeAndHoldsNoWorker) {
    // Called first so that the handler answers at once and the only delays left are those of the
    // clients.
    Let();
    Open({.arrival = std::chrono::seconds(1), .workers = 1});
    auto idle = std::async(std::launch::async,
                           [port = mPort] { return HttpStatusOf(ReadAnswer(ConnectTo(port))); });
    auto dribbling = std::async(std::launch::async, [port = mPort] {
        const int socket = ConnectTo(port);
        const std::string request = RawRequest(port, "/", "X-Long: " + std::string(100, 'y'));
        std::string answer;
        for (const char c : request) {
            if (send(socket, &c, 1, MSG_NOSIGNAL) != 1) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            char buffer[512];
            // Looks for an answer after each byte without blocking, because the refusal comes
            // while the request is still being sent. Zero means that the server has closed the
            // connection; a negative result is ignored and the next byte is sent.
            const ssize_t got = recv(socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got > 0) answer.append(buffer, static_cast<std::size_t>(got));
            if (got == 0) break;
        }
        close(socket);
        return HttpStatusOf(answer);
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Ask().get(), 200);
    // Less than the one second allowed for arrival, so the only worker was free while both other
    // clients were still within their time.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
    EXPECT_EQ(idle.get(), 408);
    EXPECT_EQ(dribbling.get(), 408);
}

}  // namespace
}  // namespace quillmere::standin
