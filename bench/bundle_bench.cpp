/*
 * Measures the longest frame while a 50 MB archive is fetched over HTTP from this same process and
 * opened. MakeBundle writes the archive to a scratch folder and returns its bytes, OneFileServer
 * serves them from a thread of its own, and DeliverBundle asks the asset manager for them and
 * steps the world until the callback fills a future. The bundle's name decides whether its bytes
 * go through the cipher first.
 */
#include <httplib.h>
#include <zip.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "bench/bench.h"
#include "bench/measure.h"
#include "core/cipher/aes256_cipher.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/http.h"
#include "session/delivery/asset_manager.h"
#include "tools/drive/driver.h"

namespace quillmere::bench {
namespace {

/// 50 MB in 200 entries, stored as pictures are: without compression.
std::string MakeBundle(const std::string& name) {
    const std::string entry(250'000, 'q');
    engine::Folders scratch;
    const std::filesystem::path file = scratch.Data() / name;
    engine::CreateFolder(file.parent_path());

    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE, nullptr);
    for (int i = 0; i < 200; ++i) {
        // The final 0 tells libzip not to free the buffer. It reads the data only in zip_close, so
        // `entry` must live until then.
        zip_source_t* source = zip_source_buffer(archive, entry.data(), entry.size(), 0);
        const auto index = zip_file_add(archive, (std::to_string(i) + ".bytes").c_str(), source, 0);
        // A run of one letter would deflate to almost nothing, and the download would no longer be
        // 50 MB.
        zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    }
    zip_close(archive);

    std::string bytes = engine::ReadFile(file);
    if (name.starts_with("xml_")) {
        core::AES256Cipher::AES_encryptByte(
            bytes, std::make_unique<engine::FileStream>(file, engine::FileStream::Mode::Create),
            name);
    }
    return bytes;
}

/// Serves one body on loopback, under every path.
class OneFileServer {
public:
    explicit OneFileServer(std::string body) : mBody(std::move(body)) {
        // A client that hangs up during an answer would otherwise end the whole process with this
        // signal. The setting is process-wide.
        std::signal(SIGPIPE, SIG_IGN);
        mServer.Get(".*", [this](const httplib::Request&, httplib::Response& answer) {
            answer.set_content(mBody, "application/octet-stream");
        });
        // Binding here rather than in the thread means that the port is known before Address can
        // be called.
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::jthread([this] { mServer.listen_after_bind(); });
        while (!mServer.is_running()) std::this_thread::yield();
    }
    // Stopping makes listen_after_bind return, without which the thread could not be joined.
    ~OneFileServer() { mServer.stop(); }

    std::string Address(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(mPort) + "/" + name;
    }

private:
    std::string mBody;
    httplib::Server mServer;
    int mPort = 0;
    // Declared last so that it is destroyed, and joined, first, while the server and the body it
    // uses still exist.
    std::jthread mThread;
};

/// Frames at 60 a second. They are timed by the wall clock, since waiting for the disk counts.
void DeliverBundle(const std::string& name, std::string_view figure) {
    drive::DriverOptions options;
    options.scene.clear();
    const drive::Driver game(options);
    const OneFileServer server(MakeBundle(name));

    // The game has opened its preferences and its HTTP client long before it loads a bundle.
    session::AssetManager::isCachedFile(server.Address(name), 0);
    engine::World::Current().Get<engine::Http>();
    engine::World::Current().Step(kFrame);

    engine::Future<bool> loaded;
    // Started before the request, so the first frame also bears the cost of making it.
    Stopwatch frame;
    session::AssetManager::Instance().assetBundleRequest(
        server.Address(name), 1, 0, [loaded](bool success, int) { loaded.Set(success); });
    double longest = 0;
    while (!loaded.IsReady()) {
        engine::World::Current().Step(kFrame);
        const double spent = frame.Elapsed().wall;
        longest = std::max(longest, spent);
        // `spent` is in milliseconds and kFrame in seconds: after 6 ms of work the sleep is about
        // 10.7 ms. A frame that overran gives a negative time, and the sleep returns at once.
        std::this_thread::sleep_for(std::chrono::duration<double>(kFrame - spent / 1000));
        // Restarted after the sleep, which therefore never counts as part of a frame.
        frame = {};
    }
    if (!loaded.Get()) throw drive::Failure("the bundle did not load");
    Report(figure, longest, AtMost(8, "ms"));
}

const Benchmark kPlain("bundle.plain", 5,
                       [] { DeliverBundle("art", "longest frame while 50 MB download and open"); });
const Benchmark kEncrypted("bundle.encrypted", 5, [] {
    DeliverBundle("xml_story", "longest frame while 50 MB download, decrypt and open");
});

}  // namespace
}  // namespace quillmere::bench
