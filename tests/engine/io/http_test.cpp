#include "engine/io/http.h"

#include <httplib.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "engine/io/bundle.h"
#include "engine/io/bundle_cache.h"
#include "engine/io/files.h"
#include "support/engine/sample_files.h"
#include "support/engine/world_test.h"

namespace quillmere::engine {
namespace {

using namespace std::chrono_literals;

class HttpTest : public test::WorldTest {
protected:
    HttpTest() {
        std::signal(SIGPIPE, SIG_IGN);
        mServer.Post("/echo", [](const httplib::Request& request, httplib::Response& answer) {
            answer.set_content(request.get_header_value("X-Name") + request.body, "text/plain");
        });
        mServer.Get("/half", [this](const httplib::Request&, httplib::Response& answer) {
            answer.set_content_provider(8, "text/plain",
                                        [this](auto, auto, httplib::DataSink& sink) {
                                            sink.write("half", 4);
                                            mHangUp.wait(false);
                                            return false;
                                        });
        });
        mServer.Get("/android/art", [this](const httplib::Request&, httplib::Response& answer) {
            answer.set_content(mBundle, "application/zip");
        });
        mServer.Get("/android/junk", [](const httplib::Request&, httplib::Response& answer) {
            answer.set_content("<html>Sign in to this network</html>", "text/html");
        });
        mBase = "http://127.0.0.1:" + std::to_string(mServer.bind_to_any_port("127.0.0.1"));
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        while (!mServer.is_running()) std::this_thread::yield();
    }

    ~HttpTest() override {
        HangUp();
        mWorld.reset();
        mServer.stop();
        mThread.join();
    }

    void HangUp() {
        mHangUp = true;
        mHangUp.notify_all();
    }

    std::shared_ptr<HttpTransfer> Finish(HttpRequest request) {
        auto transfer = Http::Send(std::move(request));
        EXPECT_TRUE(mWorld->Get<Http>().WaitForTransfers(20s));
        return transfer;
    }

    std::shared_ptr<HttpTransfer> Stall(HttpRequest request) {
        request.url = mBase + "/half";
        auto transfer = Http::Send(std::move(request));
        while (transfer->DownloadedBytes() < 4 && !mWorld->Get<Http>().WaitForTransfers(5ms))
            continue;
        return transfer;
    }

    BundleAnswer Request(const std::string& name, int version) {
        BundleAnswer answer;
        const TaskHandle task = Spawn([&]() -> Task<> {
            answer = co_await BundleCache::Request(mBase + "/android/" + name, version, 60);
        });
        EXPECT_TRUE(RunUntil([&] { return mWorld->Get<Http>().WaitForTransfers(20s) && !task; }));
        return answer;
    }

    const std::string mBundle = test::MakeZip({{"a.txt", "art"}});
    std::atomic<bool> mHangUp = false;
    httplib::Server mServer;
    std::string mBase;
    std::thread mThread;
};

TEST_F(HttpTest, PostsHeadersAndABinaryBody) {
    const std::string body("a\0b", 3);
    const auto transfer = Finish(
        {.url = mBase + "/echo", .method = "POST", .headers = {{"X-Name", "q"}}, .body = body});
    EXPECT_TRUE(transfer->Succeeded());
    EXPECT_EQ(transfer->Body(), "q" + body);
}

TEST_F(HttpTest, TellsAnHttpErrorFromAConnectionError) {
    const auto missing = Finish({.url = mBase + "/nothing"});
    EXPECT_TRUE(missing->IsHttpError());
    EXPECT_EQ(missing->Status(), 404);

    for (const char* url : {"http://127.0.0.1:1/", "file:///etc/hostname", "not an address", ""}) {
        const auto transfer = Finish({.url = url});
        EXPECT_TRUE(transfer->IsConnectionError()) << url;
        EXPECT_NE(transfer->Error(), "");
    }
    EXPECT_TRUE(
        Finish({.url = mBase + "/echo", .headers = {{"A", "b\r\nC: d"}}})->IsConnectionError());
}

TEST_F(HttpTest, ACertificateThatNobodyVouchesForIsRefused) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), &EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    httplib::SSLServer server(certificate.get(), key.get());
    ASSERT_TRUE(server.is_valid());
    const int port = server.bind_to_any_port("127.0.0.1");
    const std::jthread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    const auto transfer = Finish({.url = "https://127.0.0.1:" + std::to_string(port)});
    server.stop();

    EXPECT_EQ(transfer->Result(), HttpResult::ConnectionError);
    EXPECT_THAT(transfer->Error(), testing::HasSubstr("certificate"));
}

TEST_F(HttpTest, TimeOutsCountRealSecondsOfTheWorld) {
    mWorld->SetTimeScale(0);
    const auto limited = Stall({.timeout = 5});
    const auto watched = Stall({.stallTimeout = 2});
    EXPECT_EQ(limited->Progress(), 0.5f);

    RunFor(1.9f);
    EXPECT_EQ(mWorld->Get<Http>().TransfersInFlight(), 2);
    RunFor(3);
    EXPECT_TRUE(watched->IsConnectionError());
    EXPECT_FALSE(limited->IsDone());
    RunFor(0.2f);
    EXPECT_TRUE(limited->IsConnectionError());
}

TEST_F(HttpTest, OnlyAWholeAnswerReplacesTheFile) {
    const auto file = TempFolder() / "download";
    WriteFile(file, "old");
    Stall({.file = file})->Abort();
    Stall({.file = file}).reset();
    HangUp();
    EXPECT_TRUE(Finish({.url = mBase + "/half", .file = file})->IsConnectionError());
    EXPECT_TRUE(Finish({.url = mBase + "/nothing", .file = file})->IsHttpError());
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(TempFolder()), {}), 1);

    EXPECT_TRUE(Finish({.url = mBase + "/android/art", .file = file})->Succeeded());
    EXPECT_EQ(ReadFile(file), mBundle);
}

TEST_F(HttpTest, BundlesAreCachedByAddressAndVersion) {
    const std::string address = mBase + "/android/art";
    EXPECT_EQ(Request("art", 1).downloadedBytes, std::ssize(mBundle));
    RestartWorld();
    EXPECT_EQ(Request("art", 1).downloadedBytes, 0);
    EXPECT_EQ(Request("art", 1).bundle->Read("a.txt"), "art");
    EXPECT_FALSE(BundleCache::IsVersionCached(mBase + "/other/art", 1));

    EXPECT_GT(Request("art", 2).downloadedBytes, 0);
    EXPECT_FALSE(BundleCache::IsVersionCached(address, 1));

    EXPECT_FALSE(BundleCache::ClearAllCachedVersions(".."));
    EXPECT_TRUE(BundleCache::ClearAllCachedVersions("art"));
    EXPECT_FALSE(BundleCache::IsVersionCached(address, 2));
}

TEST_F(HttpTest, WhatIsNotABundleNeverStaysInTheCache) {
    EXPECT_EQ(Request("nothing", 1).result, HttpResult::HttpError);
    EXPECT_EQ(Request("junk", 1).result, HttpResult::ConnectionError);
    EXPECT_FALSE(BundleCache::IsVersionCached(mBase + "/android/junk", 1));

    Request("art", 1);
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(mWorld->Get<Folders>().Root())) {
        if (entry.path().extension() == ".bundle") std::filesystem::resize_file(entry, 30);
    }
    EXPECT_GT(Request("art", 1).downloadedBytes, 0);
}

}  // namespace
}  // namespace quillmere::engine
