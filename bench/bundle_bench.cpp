#include <benchmark/benchmark.h>
#include <httplib.h>
#include <zip.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "core/cipher/aes256_cipher.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/http.h"
#include "session/delivery/asset_manager.h"
#include "tools/drive/driver.h"

namespace quillmere {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

/// 50 MB in 200 entries, stored as pictures are: without compression.
std::string MakeBundle(const std::string& name) {
    const std::string entry(250'000, 'q');
    engine::Folders scratch;
    const std::filesystem::path file = scratch.Data() / name;
    engine::CreateFolder(file.parent_path());

    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE, nullptr);
    for (int i = 0; i < 200; ++i) {
        zip_source_t* source = zip_source_buffer(archive, entry.data(), entry.size(), 0);
        const auto index = zip_file_add(archive, (std::to_string(i) + ".bytes").c_str(), source, 0);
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
        std::signal(SIGPIPE, SIG_IGN);
        mServer.Get(".*", [this](const httplib::Request&, httplib::Response& answer) {
            answer.set_content(mBody, "application/octet-stream");
        });
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::jthread([this] { mServer.listen_after_bind(); });
        while (!mServer.is_running()) std::this_thread::yield();
    }
    ~OneFileServer() { mServer.stop(); }

    std::string Address(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(mPort) + "/" + name;
    }

private:
    std::string mBody;
    httplib::Server mServer;
    int mPort = 0;
    std::jthread mThread;
};

/// The longest frame, at 60 a second, while a 50 MB bundle downloads and opens. The aim is 8 ms.
void BundleDelivery(benchmark::State& state, const std::string& name) {
    drive::DriverOptions options;
    options.scene.clear();
    drive::Driver game(options);
    const OneFileServer server(MakeBundle(name));
    const std::string address = server.Address(name);
    auto& assets = session::AssetManager::Instance();

    // The game has opened its preferences and its HTTP client long before it loads a bundle.
    session::AssetManager::isCachedFile(address, 0);
    engine::World::Current().Get<engine::Http>();
    engine::World::Current().Step(drive::Driver::kFrame);

    Milliseconds worstFrame{0};
    int version = 0;
    for (auto _ : state) {
        engine::Future<bool> loaded;
        auto frameStart = Clock::now();
        assets.assetBundleRequest(address, ++version, 0,
                                  [loaded](bool success, int) { loaded.Set(success); });
        while (!loaded.IsReady()) {
            engine::World::Current().Step(drive::Driver::kFrame);
            worstFrame = std::max<Milliseconds>(worstFrame, Clock::now() - frameStart);
            std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16'667));
            frameStart = Clock::now();
        }
        if (!loaded.Get()) return state.SkipWithError("the bundle did not load");
        assets.unloadPool({address});
    }
    state.counters["worst_frame_ms"] = worstFrame.count();
}
BENCHMARK_CAPTURE(BundleDelivery, plain, "art")
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BundleDelivery, encrypted, "xml_story")
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillmere
