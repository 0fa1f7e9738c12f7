#include "support/services/delivery_test.h"

#include <httplib.h>
#include <sys/resource.h>

#include <csignal>

#include "core/cipher/aes256_cipher.h"
#include "core/constants.h"
#include "core/ports/ports.h"
#include "engine/base/strings.h"
#include "engine/io/bundle.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "support/engine/sample_files.h"
#include "ui/text/text_translator.h"

namespace quillmere::test {
namespace {

using namespace std::chrono_literals;

/// Writes beyond the limit fail part-way, as they do on a full disk.
void LimitFileSize(std::optional<rlim_t> bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes.value_or(limit.rlim_max);
    setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace

DeliveryTest::DeliveryTest() : mServer(std::make_unique<httplib::Server>()) {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    mServer->Get("/(.*)", [this](const httplib::Request& request, httplib::Response& answer) {
        const std::scoped_lock lock(mMutex);
        ++mRequests[request.matches[1]];
        const auto file = mServed.find(request.matches[1]);
        if (file == mServed.end() || mFault == Fault::NotFound) {
            answer.status = 404;
        } else if (mFault == Fault::CutConnection || mFault == Fault::Stall) {
            const auto sendHalf = [this, body = file->second](auto, auto, httplib::DataSink& sink) {
                sink.write(body.data(), body.size() / 2);
                mFault.wait(Fault::Stall);
                return false;
            };
            answer.set_content_provider(file->second.size(), "application/octet-stream", sendHalf);
        } else {
            answer.set_content(file->second, "application/octet-stream");
        }
    });
    mHost = "http://127.0.0.1:" + std::to_string(mServer->bind_to_any_port("127.0.0.1")) + "/";
    mThread = std::thread([this] { mServer->listen_after_bind(); });
    while (!mServer->is_running()) std::this_thread::yield();
    Connect();
}

DeliveryTest::~DeliveryTest() {
    SetFault(Fault::None);
    mWorld.reset();
    mServer->stop();
    mThread.join();
}

void DeliveryTest::Connect() {
    *Constants::ServerUrl::S3_SERVER = mHost;
    core::InstallPort<core::PopupPort>(mPopups);
    // A text reads as its key.
    ui::TextTranslator::SetTranslateHandler(
        [](engine::SystemLanguage, std::string_view text) { return engine::Trim(text, "{}"); });
}

void DeliveryTest::Restart() {
    RestartWorld();
    Connect();
}

void DeliveryTest::Serve(const std::string& path, std::string body) {
    const std::scoped_lock lock(mMutex);
    mServed[path] = std::move(body);
}

std::string DeliveryTest::ServeBundle(
    const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
    std::string bytes = MakeZip(files);
    if (name.starts_with("xml_")) {
        // This enciphers the bytes in place.
        core::AES256Cipher::AES_encryptByte(
            bytes,
            std::make_unique<engine::FileStream>(TempFolder() / name,
                                                 engine::FileStream::Mode::Create),
            name);
    }
    Serve("android/" + name, std::move(bytes));
    return Constants::AssetBundlePath(name);
}

int DeliveryTest::Requests(const std::string& path) {
    const std::scoped_lock lock(mMutex);
    return mRequests[path];
}

void DeliveryTest::SetFault(Fault fault) {
    LimitFileSize(fault == Fault::FullDisk ? std::optional<rlim_t>(kLargeFile / 2) : std::nullopt);
    mFault = fault;
    mFault.notify_all();
}

bool DeliveryTest::Await(const std::function<bool()>& done) {
    const bool stalled = mFault == Fault::Stall;
    for (int frame = 0; frame < 600 && !done(); ++frame) {
        mWorld->Get<engine::Http>().WaitForTransfers(stalled ? 5ms : 20s);
        engine::Bundle::HoldFramesForChecks();
        mWorld->Step(stalled ? 1 : kFrame);
    }
    return done();
}

bool DeliveryTest::AwaitPopup() {
    return Await([this] { return mPopups->OpenCount() > 0; });
}

}  // namespace quillmere::test
