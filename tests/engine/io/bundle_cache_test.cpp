/*
 * Checks that a download is examined before the cache keeps it. A loopback server hands out the
 * bytes in mServed, and Request() fetches them through BundleCache in a spawned task, running the
 * world until the task ends. Both fetches use one address and version, so the second shows that
 * the refused one does not stand in its way.
 */
#include "engine/io/bundle_cache.h"

#include <httplib.h>

#include <csignal>
#include <thread>

#include "engine/io/bundle.h"
#include "engine/io/folders.h"
#include "support/engine/sample_files.h"
#include "support/engine/world_test.h"

namespace quillmere::engine {
namespace {

using namespace std::chrono_literals;

/// Serves one bundle, which a test may damage between requests.
class BundleCacheTest : public test::WorldTest {
protected:
    BundleCacheTest() {
        // Writing to a connection that the other side has closed raises this signal, which by
        // default ends the process.
        std::signal(SIGPIPE, SIG_IGN);
        mServer.Get("/android/art", [this](const httplib::Request&, httplib::Response& answer) {
            answer.set_content(mServed, "application/zip");
        });
        mBase = "http://127.0.0.1:" + std::to_string(mServer.bind_to_any_port("127.0.0.1"));
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        while (!mServer.is_running()) std::this_thread::yield();
    }

    ~BundleCacheTest() override {
        // The world goes while the server still answers. The thread is joined last, because
        // destroying a joinable std::thread terminates the program.
        mWorld.reset();
        mServer.stop();
        mThread.join();
    }

    BundleAnswer Request() {
        BundleAnswer answer;
        const TaskHandle task = Spawn([&]() -> Task<> {
            answer = co_await BundleCache::Request(mBase + "/android/art", 1, 60);
        });
        // The task writes to the local answer, so it must have ended before this returns.
        EXPECT_TRUE(RunUntil([&] { return mWorld->Get<Http>().WaitForTransfers(20s) && !task; }));
        return answer;
    }

    const std::string mSound =
        test::MakeZip({{"a.txt", "the lantern house"}, {"b.txt", "stands by the sea"}});
    std::string mServed;
    httplib::Server mServer;
    std::string mBase;
    std::thread mThread;
};

TEST_F(BundleCacheTest, ADownloadWithADamagedEntryIsRefusedBeforeItIsKept) {
    // The archive's index is sound; only the bytes of the second entry are changed.
    mServed = mSound;
    // One byte is swapped for another, so lengths and offsets still hold and only the checksum can
    // tell.
    mServed[mServed.find("by the sea")] = 'B';
    const BundleAnswer damaged = Request();
    EXPECT_FALSE(damaged.bundle);
    EXPECT_EQ(damaged.result, HttpResult::ConnectionError);
    EXPECT_EQ(damaged.error, "The download is damaged");
    EXPECT_FALSE(BundleCache::IsVersionCached(mBase + "/android/art", 1));

    mServed = mSound;
    const BundleAnswer sound = Request();
    ASSERT_TRUE(sound.bundle);
    EXPECT_EQ(sound.bundle->Read("b.txt"), "stands by the sea");
    EXPECT_TRUE(BundleCache::IsVersionCached(mBase + "/android/art", 1));
}

}  // namespace
}  // namespace quillmere::engine
