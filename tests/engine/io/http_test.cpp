/*
 * Tests transfers and the bundle cache against servers on the loopback address. The fixture runs a
 * plain http server on its own thread; Finish() sends a request and waits for its end, while
 * Stall() leaves one hanging halfway through its body. TlsServer adds an https server for the
 * redirect test, with a certificate that Http is told to trust. The world holds the Http under
 * test, so time-outs are driven by stepping it, and it is destroyed before the server stops.
 */
#include "engine/io/http.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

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
        // A client that aborts leaves the server writing to a closed connection, and this signal
        // would end the test program.
        std::signal(SIGPIPE, SIG_IGN);
        mServer.Post("/echo", [](const httplib::Request& request, httplib::Response& answer) {
            // Header and body come back joined, so one comparison checks both.
            answer.set_content(request.get_header_value("X-Name") + request.body, "text/plain");
        });
        mServer.Get("/half", [this](const httplib::Request&, httplib::Response& answer) {
            // Announces 8 bytes, sends 4 and then waits. Returning false breaks the connection, so
            // this answer is never whole.
            answer.set_content_provider(8, "text/plain",
                                        [this](auto, auto, httplib::DataSink& sink) {
                                            sink.write("half", 4);
                                            // Returns at once when the flag is already true, so
                                            // after HangUp() further requests for this path break
                                            // off without waiting.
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
        // A handler still waiting on the flag would keep the server from stopping, and the join
        // below would never return.
        HangUp();
        mWorld.reset();
        mServer.stop();
        mThread.join();
    }

    void HangUp() {
        // The flag is set before the waiters are woken, because they look at it again and go back
        // to sleep if it is still false.
        mHangUp = true;
        mHangUp.notify_all();
    }

    std::shared_ptr<HttpTransfer> Finish(HttpRequest request) {
        auto transfer = Http::Send(std::move(request));
        EXPECT_TRUE(mWorld->Get<Http>().WaitForTransfers(20s));
        return transfer;
    }

    // Returns once the first 4 bytes have arrived, with the transfer still open. The short wait
    // paces the loop, and ends it if no transfer is left in flight.
    std::shared_ptr<HttpTransfer> Stall(HttpRequest request) {
        request.url = mBase + "/half";
        auto transfer = Http::Send(std::move(request));
        while (transfer->DownloadedBytes() < 4 && !mWorld->Get<Http>().WaitForTransfers(5ms))
            continue;
        return transfer;
    }

    // Fetches through the cache, which may not touch the network at all; downloadedBytes in the
    // answer tells the two apart.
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
    // The length is given so that the zero byte and what follows it belong to the body.
    const std::string body("a\0b", 3);
    const auto transfer = Finish(
        {.url = mBase + "/echo", .method = "POST", .headers = {{"X-Name", "q"}}, .body = body});
    EXPECT_TRUE(transfer->Succeeded());
    EXPECT_EQ(transfer->Body(), "q" + body);
}

// An answer with a failing status is an http error. No usable answer at all, be it a closed port,
// a scheme other than http or a malformed address, is a connection error.
TEST_F(HttpTest, TellsAnHttpErrorFromAConnectionError) {
    const auto missing = Finish({.url = mBase + "/nothing"});
    EXPECT_TRUE(missing->IsHttpError());
    EXPECT_EQ(missing->Status(), 404);

    for (const char* url : {"http://127.0.0.1:1/", "file:///etc/hostname", "not an address", ""}) {
        const auto transfer = Finish({.url = url});
        EXPECT_TRUE(transfer->IsConnectionError()) << url;
        EXPECT_NE(transfer->Error(), "");
    }
    // Sent as it is, the line break would end the header and make the rest a second one, so the
    // request must fail.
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
    // The certificate names itself as its issuer, so no known authority stands behind it.
    X509_set_issuer_name(certificate.get(), name);
    // Valid from a minute ago to an hour ahead, so its dates give no reason to refuse it.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    httplib::SSLServer server(certificate.get(), key.get());
    ASSERT_TRUE(server.is_valid());
    const int port = server.bind_to_any_port("127.0.0.1");
    // Declared after the server, so it is joined before the server is destroyed. The join needs
    // the stop() below to come first.
    const std::jthread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    const auto transfer = Finish({.url = "https://127.0.0.1:" + std::to_string(port)});
    server.stop();

    EXPECT_EQ(transfer->Result(), HttpResult::ConnectionError);
    // The error must name the certificate, as a server that could not be reached would give the
    // same result.
    EXPECT_THAT(transfer->Error(), testing::HasSubstr("certificate"));
}

/// An https server on a loopback port, with a certificate that it makes for 127.0.0.1.
class TlsServer {
public:
    // Makes the key and certificate, keeps the certificate as PEM text for the client, and binds
    // the port. Base() is therefore known before Start(), and routes can point back at this
    // server.
    TlsServer() {
        const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
            EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), &EVP_PKEY_free);
        const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
        // Versions count from zero, so 2 means version 3, the one that allows extensions.
        X509_set_version(certificate.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
        X509_NAME* name = X509_get_subject_name(certificate.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(certificate.get(), name);
        X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
        X509_set_pubkey(certificate.get(), key.get());
        // The first extension names the address that clients compare with the one they asked for.
        // The second makes it an authority, so that it can be trusted as its own root.
        for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                         std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, nullptr, nid, value);
            X509_add_ext(certificate.get(), extension, -1);
            // Adding an extension copies it, so this one is still ours to free.
            X509_EXTENSION_free(extension);
        }
        // The signature covers the fields above, so it has to come after them.
        X509_sign(certificate.get(), key.get(), EVP_sha256());

        BIO* pem = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(pem, certificate.get());
        char* bytes = nullptr;
        const long length = BIO_get_mem_data(pem, &bytes);
        // The pointer leads into the memory of the BIO, so the text is copied before that is
        // freed.
        mPem.assign(bytes, length);
        BIO_free(pem);

        mServer = std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
        // A kept connection would hold the server's end for seconds.
        mServer->set_keep_alive_max_count(1);
        mBase = "https://127.0.0.1:" + std::to_string(mServer->bind_to_any_port("127.0.0.1"));
    }
    ~TlsServer() {
        mServer->stop();
        // The thread exists only if Start() was called.
        if (mThread.joinable()) mThread.join();
    }

    httplib::Server& Routes() { return *mServer; }
    void Start() {
        mThread = std::thread([this] { mServer->listen_after_bind(); });
        while (!mServer->is_running()) std::this_thread::yield();
    }
    const std::string& Pem() const { return mPem; }
    const std::string& Base() const { return mBase; }

private:
    std::unique_ptr<httplib::SSLServer> mServer;
    std::string mPem;
    std::string mBase;
    std::thread mThread;
};

TEST_F(HttpTest, ARedirectNeverLeavesHttps) {
    // Counted on the server's threads and read by the test, hence atomic.
    std::atomic<int> plainRequests = 0;
    mServer.Post("/plain", [&](const httplib::Request&, httplib::Response& answer) {
        ++plainRequests;
        answer.set_content("in the clear", "text/plain");
    });
    TlsServer secure;
    const auto redirect = [](std::string to) {
        // The target is captured by value, because the handler runs long after this call has
        // returned.
        return [to](const httplib::Request&, httplib::Response& answer) {
            // Status 307 asks the client to repeat the same method and body, so following it to
            // plain http would send the body unencrypted.
            answer.set_redirect(to, 307);
        };
    };
    secure.Routes()
        .Post("/away", redirect(mBase + "/plain"))
        .Post("/along", redirect(secure.Base() + "/echo"))
        .Post("/echo", [](const httplib::Request& request, httplib::Response& answer) {
            answer.set_content("safe " + request.body, "text/plain");
        });
    // Started only now, with its routes in place.
    secure.Start();
    mWorld->Get<Http>().TrustOnly(secure.Pem());
    mServer.Post("/moved", redirect(mBase + "/plain"));

    // No method is given; with a body the request goes out as a POST, which is what the routes
    // here answer.
    const auto refused = Finish({.url = secure.Base() + "/away", .body = "session"});
    EXPECT_TRUE(refused->IsConnectionError());
    EXPECT_THAT(refused->Error(), testing::HasSubstr("https"));
    EXPECT_TRUE(refused->LeftHttps());
    EXPECT_EQ(plainRequests, 0) << "the body must not have been sent in the clear";

    const auto followed = Finish({.url = secure.Base() + "/along", .body = "session"});
    EXPECT_TRUE(followed->Succeeded()) << followed->Error();
    EXPECT_EQ(followed->Body(), "safe session");
    EXPECT_FALSE(followed->LeftHttps());

    EXPECT_EQ(Finish({.url = mBase + "/moved", .body = "x"})->Body(), "in the clear")
        << "plain http on this machine may still redirect";
    // The one request is the redirect from plain http just above; the one from https never
    // arrived.
    EXPECT_EQ(plainRequests, 1);
}

TEST_F(HttpTest, OnlyThisMachineItselfIsReachedPastTheProxy) {
    // The fixture's server stands in for the proxy; nothing listens on port 1.
    std::atomic<int> proxied = 0;
    mServer.set_pre_routing_handler(
        [&](const httplib::Request& request, httplib::Response& answer) {
            // A client asks a proxy for plain http with the whole address in the request line.
            // Anything else is a request to the server itself and goes to its routes.
            if (!request.target.starts_with("http://"))
                return httplib::Server::HandlerResponse::Unhandled;
            ++proxied;
            answer.set_content("from the proxy", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        });
    // Given to the transfers, not through the environment, which their threads may be reading.
    mWorld->Get<Http>().UseProxy(mBase);

    // These must go straight to port 1 and fail there. An answer from the proxy would count as a
    // success.
    for (const char* url : {"http://localhost:1/", "http://127.0.0.1:1/", "http://[::1]:1/"}) {
        EXPECT_TRUE(Finish({.url = url})->IsConnectionError()) << url;
    }
    EXPECT_EQ(proxied, 0);
    // A trailing dot makes a name that DNS answers, which may be any machine.
    for (const char* url : {"http://localhost.:1/", "http://LOCALHOST.:1/", "http://127.0.0.1.:1/",
                            "http://localhost%2e:1/"}) {
        const auto transfer = Finish({.url = url});
        EXPECT_EQ(transfer->Body(), "from the proxy") << url << ": " << transfer->Error();
    }
    EXPECT_EQ(proxied, 4);
}

TEST_F(HttpTest, TimeOutsCountRealSecondsOfTheWorld) {
    // Game time stands still, yet the time-outs below must run out all the same.
    mWorld->SetTimeScale(0);
    // One limit covers the whole transfer, the other the time without new bytes. Both transfers
    // hang after 4 of 8 bytes, hence the progress of 0.5.
    const auto limited = Stall({.timeout = 5});
    const auto watched = Stall({.stallTimeout = 2});
    EXPECT_EQ(limited->Progress(), 0.5f);

    // At 1.9 seconds both are alive. At 4.9 the stall limit of 2 has passed but not the total of
    // 5, which runs out at 5.1.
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
    // Four ways to end without a whole answer: aborted, its handle dropped, cut off halfway, and
    // answered with an error page.
    Stall({.file = file})->Abort();
    Stall({.file = file}).reset();
    // From here the server breaks the connection itself, so the next request ends without being
    // aborted.
    HangUp();
    EXPECT_TRUE(Finish({.url = mBase + "/half", .file = file})->IsConnectionError());
    EXPECT_TRUE(Finish({.url = mBase + "/nothing", .file = file})->IsHttpError());
    EXPECT_EQ(ReadFile(file), "old");
    // Only the old file is left, with no partial download beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(TempFolder()), {}), 1);

    EXPECT_TRUE(Finish({.url = mBase + "/android/art", .file = file})->Succeeded());
    EXPECT_EQ(ReadFile(file), mBundle);
}

TEST_F(HttpTest, BundlesAreCachedByAddressAndVersion) {
    const std::string address = mBase + "/android/art";
    EXPECT_EQ(Request("art", 1).downloadedBytes, std::ssize(mBundle));
    // A new world finds the bundle without downloading a byte, so the cache lives on disk.
    RestartWorld();
    EXPECT_EQ(Request("art", 1).downloadedBytes, 0);
    EXPECT_EQ(Request("art", 1).bundle->Read("a.txt"), "art");
    // The same name and version under another folder is a different bundle.
    EXPECT_FALSE(BundleCache::IsVersionCached(mBase + "/other/art", 1));

    EXPECT_GT(Request("art", 2).downloadedBytes, 0);
    // Keeping version 2 has removed version 1.
    EXPECT_FALSE(BundleCache::IsVersionCached(address, 1));

    // Clearing takes the bare name of a bundle, and a name that would lead to the folder above is
    // refused.
    EXPECT_FALSE(BundleCache::ClearAllCachedVersions(".."));
    EXPECT_TRUE(BundleCache::ClearAllCachedVersions("art"));
    EXPECT_FALSE(BundleCache::IsVersionCached(address, 2));
}

TEST_F(HttpTest, WhatIsNotABundleNeverStaysInTheCache) {
    EXPECT_EQ(Request("nothing", 1).result, HttpResult::HttpError);
    // The server answers this with success and a web page, so it is the content that gets it
    // refused.
    EXPECT_EQ(Request("junk", 1).result, HttpResult::ConnectionError);
    EXPECT_FALSE(BundleCache::IsVersionCached(mBase + "/android/junk", 1));

    Request("art", 1);
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(mWorld->Get<Folders>().Root())) {
        // Cuts the kept bundle to 30 bytes behind the cache's back. The next request must notice
        // and download it again rather than hand out the stump.
        if (entry.path().extension() == ".bundle") std::filesystem::resize_file(entry, 30);
    }
    EXPECT_GT(Request("art", 1).downloadedBytes, 0);
}

}  // namespace
}  // namespace quillmere::engine
