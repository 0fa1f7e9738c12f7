// The server as its own process, where a fault ends the process, or leaves it running and
// serving nobody.
#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <csignal>
#include <thread>

#include "server_fixture.h"
#include "standin/server/text.h"

// POSIX has the program declare this variable itself.
extern char** environ;

namespace quillmere::standin {
namespace {

using testing::HasSubstr;

/// `quillmere-server` on the fixture's content, with what it says to stderr in a file.
class ServerProcess : public ServerTest {
protected:
    // Runs before the base destructor removes the folder that the process works in. The check
    // matters: `kill` with 0 would signal the test's own process group, and with -1 every process
    // it may signal. The wait reaps the child.
    ~ServerProcess() override {
        if (mProcess > 0) {
            kill(mProcess, SIGKILL);
            waitpid(mProcess, nullptr, 0);
        }
    }

    /// As the user `uid`, which may then run no more than `threads` at once, when one is given.
    void Launch(std::optional<uid_t> uid = {}, int threads = 0) {
        // `Start` is not called for this server, so the manifest has to be written here.
        ReplaceFile(mRoot / "content/manifest.json", mManifest.dump());
        ReplaceFile(
            mRoot / "local.toml",
            fmt::format("[cipher]\nbody_key = \"{}\"\nbody_iv = \"{}\"\n", kTestKey, kTestIv));
        std::filesystem::create_directories(mRoot / "data");
        // Ownership changes after the files are written, so that the other user can read and write
        // them all. The iterator does not yield the root itself, which is why it gets a call of
        // its own.
        if (uid) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(mRoot)) {
                ASSERT_EQ(lchown(entry.path().c_str(), *uid, *uid), 0);
            }
            ASSERT_EQ(chown(mRoot.c_str(), *uid, *uid), 0);
        }
        // The server program is expected in the same folder as the test program.
        const std::string program =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quillmere-server";
        // Port 0 lets the system pick a free port, which is read from the server's first line
        // below.
        const std::vector<std::string> arguments = {
            program,         "--port",          "0",        "--data-dir",        mRoot / "data",
            "--content-dir", mRoot / "content", "--config", mRoot / "local.toml"};
        // The pointers lead into `arguments`, which must stay unchanged until `execve`. This and
        // the environment are built before the fork, so that the child need not allocate memory
        // while it may hold a copy of a locked heap.
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // The sanitizers' leak check needs a thread of its own at the end.
        std::vector<std::string> environment = {"ASAN_OPTIONS=detect_leaks=0"};
        for (char** variable = environ; *variable; ++variable) {
            // An inherited value is dropped so that the variable does not occur twice.
            if (!std::string_view(*variable).starts_with("ASAN_OPTIONS=")) {
                environment.emplace_back(*variable);
            }
        }
        std::vector<char*> envp;
        for (const std::string& variable : environment)
            envp.push_back(const_cast<char*>(variable.c_str()));
        envp.push_back(nullptr);
        // RLIMIT_NPROC counts what the user runs altogether, not this process alone, so it goes
        // with a user id that nothing else uses. Without `uid` it is not applied.
        const rlimit limit{.rlim_cur = static_cast<rlim_t>(threads),
                           .rlim_max = static_cast<rlim_t>(threads)};
        const int log = open((mRoot / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        int output[2];
        ASSERT_EQ(pipe(output), 0);

        mProcess = fork();
        if (mProcess == 0) {
            dup2(output[1], STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
            // Groups and group id change before the user id, because after `setuid` the process no
            // longer has the right to change them.
            if (uid && (setrlimit(RLIMIT_NPROC, &limit) != 0 || setgroups(0, nullptr) != 0 ||
                        setgid(*uid) != 0 || setuid(*uid) != 0)) {
                // `_exit` skips the exit handlers and buffered output that the child copied from
                // the test. 126 stands for a failed change of user or limit, 127 for a failed
                // `execve`.
                _exit(126);
            }
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        // With this end left open, the loop below would not see the end of the pipe when the child
        // dies early, and would wait out its 30 seconds.
        close(output[1]);
        close(log);
        // Takes one line, byte by byte; the 30 seconds hold for each byte. If the server ends
        // first, the line stays short and the check below shows its stderr.
        std::string said;
        char c = 0;
        pollfd in{.fd = output[0], .events = POLLIN, .revents = 0};
        while (poll(&in, 1, 30'000) > 0 && read(output[0], &c, 1) == 1 && c != '\n') said += c;
        close(output[0]);
        ASSERT_TRUE(said.starts_with("listening on http://127.0.0.1:")) << said << Said();
        mPort = ParseNumber(said.substr(said.rfind(':') + 1)).value();
    }

    /// Its exit status once it has ended, by itself within the patience or else by SIGTERM; -1
    /// when it ended by a signal.
    int Ended(std::chrono::seconds patience) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        int status = 0;
        // WNOHANG makes `waitpid` return 0 while the process still runs.
        while (waitpid(mProcess, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(mProcess, SIGTERM);
                waitpid(mProcess, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The process is reaped and its id may be given out again, so the destructor must not
        // signal it.
        mProcess = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // An exit status of 0 shows that the server handled SIGTERM; a process that the signal kills
    // gives -1.
    int Stopped() {
        kill(mProcess, SIGTERM);
        return Ended(std::chrono::seconds(30));
    }

    std::string Said() const { return ReadWholeFile(mRoot / "stderr").value_or(""); }

    pid_t mProcess = 0;
    int mPort = 0;
};

TEST_F(ServerProcess, RefusesADeepBodyAndAHugeHeadAndServesOn) {
    Launch();
    // Arrays nested 12,000 deep, which a parser that recurses without a limit could answer with a
    // stack overflow. The refusal comes in the body, under HTTP status 200.
    const std::string deep =
        R"({"player_id": )" + std::string(12'000, '[') + std::string(12'000, ']') + "}";
    const std::string answer = SendRaw(
        mPort, fmt::format("POST /publisher/account_delete HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n"
                           "Content-Type: application/json\r\nContent-Length: {}\r\n\r\n{}",
                           mPort, deep.size(), deep));
    EXPECT_EQ(HttpStatusOf(answer), 200);
    EXPECT_THAT(answer, testing::EndsWith(R"({"result_code":1})"));

    // The shift binds before the comparison, so lines of 1,012 bytes are added until the head has
    // at least 16 MiB, which takes 16,579 of them.
    std::string head;
    while (head.size() < 16 << 20) head += "X-Filler: " + std::string(1000, 'y') + "\r\n";
    EXPECT_EQ(HttpStatusOf(SendRaw(mPort, RawRequest(mPort, "/publisher/time_zone", head))), 431);

    // The same process must still answer after both refusals.
    EXPECT_EQ(HttpStatusOf(SendRaw(mPort, RawRequest(mPort, "/publisher/time_zone"))), 200);
    EXPECT_EQ(Stopped(), 0) << Said();
}

TEST_F(ServerProcess, ServesOnAndSaysSoWhenNoMoreThreadsCanStart) {
    // Changing to another user needs root, and root itself is not held to the thread limit.
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root, to run the server as a user of its own whose threads count";
    }
    // Its main thread, the door and two workers.
    Launch(50'000 + getpid() % 10'000, 4);
    // These connections send nothing and stay open until the requests below are answered.
    std::vector<int> idle;
    for (int i = 0; i < 40; ++i) idle.push_back(ConnectTo(mPort));
    // Requests that arrive at once, more than the workers that there are.
    const std::string request = RawRequest(mPort, "/publisher/time_zone");
    // All but the last byte goes out first. That byte completes the blank line, so sending it to
    // all 20 in a quick second loop makes the requests complete almost together.
    std::vector<int> asking;
    for (int i = 0; i < 20; ++i) {
        asking.push_back(ConnectTo(mPort));
        send(asking.back(), request.data(), request.size() - 1, MSG_NOSIGNAL);
    }
    for (const int socket : asking) send(socket, &request.back(), 1, MSG_NOSIGNAL);
    for (const int socket : asking) {
        EXPECT_EQ(HttpStatusOf(ReadAnswer(socket, std::chrono::seconds(10))), 200);
    }
    for (const int socket : idle) close(socket);
    EXPECT_EQ(HttpStatusOf(SendRaw(mPort, request, std::chrono::seconds(10))), 200);
    EXPECT_THAT(Said(), HasSubstr("cannot start a worker"));
    EXPECT_EQ(Stopped(), 0) << Said();
}

/// A copy of the process's socket that listens on the port, or -1.
int ListenerOf(pid_t process, int port) {
    // Called by number, so no wrapper from the C library is needed.
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, process, 0));
    if (handle < 0) return -1;
    int found = -1;
    for (const auto& entry :
         std::filesystem::directory_iterator(fmt::format("/proc/{}/fd", process))) {
        // The entries are named by descriptor number. A copy refers to the same open socket as the
        // server's own, and is -1 when the system refuses it.
        const int copy = static_cast<int>(
            syscall(SYS_pidfd_getfd, handle, std::stoi(entry.path().filename()), 0));
        int listening = 0;
        socklen_t size = sizeof listening;
        sockaddr_in address{};
        socklen_t addressSize = sizeof address;
        // Accepted connections have the same local port, so SO_ACCEPTCONN is what tells the
        // listener apart. Descriptors that are not sockets fail the first call, and copies that
        // are not kept are closed.
        if (copy >= 0 && found < 0 &&
            getsockopt(copy, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening &&
            getsockname(copy, reinterpret_cast<sockaddr*>(&address), &addressSize) == 0 &&
            ntohs(address.sin_port) == port) {
            found = copy;
        } else if (copy >= 0) {
            close(copy);
        }
    }
    close(handle);
    return found;
}

TEST_F(ServerProcess, SaysWhyAndFailsWhenItStopsListening) {
    Launch();
    // `shutdown` acts on the socket that both processes share, whereas closing the copy alone
    // would leave the server listening.
    const int listener = ListenerOf(mProcess, mPort);
    if (listener < 0) GTEST_SKIP() << "this system lends no descriptor of another process";
    // Its accepting then fails for good.
    shutdown(listener, SHUT_RDWR);
    close(listener);
    // Status 1 shows that the server gave up by itself: had it needed the SIGTERM of `Ended`, a
    // normal stop would give 0.
    EXPECT_EQ(Ended(std::chrono::seconds(10)), 1);
    EXPECT_THAT(Said(), HasSubstr("stopped listening"));
}

}  // namespace
}  // namespace quillmere::standin
