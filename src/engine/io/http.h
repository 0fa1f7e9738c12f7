#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/task.h"

namespace quillmere::engine {

struct HttpRequest {
    std::string url;
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// Real seconds for the whole transfer; 0 sets no limit.
    double timeout = 0;
    /// Real seconds without a byte in either direction; 0 sets no limit.
    double stallTimeout = 60;
    /// When set, the answer goes here and not to memory. Only a success replaces the file.
    std::filesystem::path file;
};

enum class HttpResult {
    InProgress,
    Success,
    /// No whole answer: refused, cut off, timed out, aborted, a bad certificate, a full disk.
    ConnectionError,
    /// The server answered with a status of 400 or above.
    HttpError,
};

/// One request under way or finished. Letting go of it aborts it.
class HttpTransfer {
public:
    ~HttpTransfer();

    HttpResult Result() const { return mResult; }
    bool IsDone() const { return mResult != HttpResult::InProgress; }
    bool Succeeded() const { return mResult == HttpResult::Success; }
    bool IsConnectionError() const { return mResult == HttpResult::ConnectionError; }
    bool IsHttpError() const { return mResult == HttpResult::HttpError; }
    /// Whether it was `stallTimeout` that ended it.
    bool Stalled() const { return mStalled; }
    /// Whether it failed because the answer could not be written to its `file`, as on a full disk.
    bool StorageFailed() const { return mStorageFailed; }
    /// Whether it ended because a redirect would have taken an https address to plain http.
    bool LeftHttps() const { return mLeftHttps; }

    /// The HTTP status, or 0 when none came.
    int Status() const { return mStatus; }
    /// Empty unless the transfer failed.
    const std::string& Error() const { return mError; }
    const std::string& Body() const { return mBody; }
    /// The answer's headers, in the order they came.
    const std::vector<std::pair<std::string, std::string>>& Headers() const { return mHeaders; }
    /// The value of the answer's header of that name, whatever its case; empty when absent.
    std::string Header(std::string_view name) const;
    const std::string& Url() const { return mRequest.url; }

    std::int64_t DownloadedBytes() const { return mDownloaded; }
    /// 0 to 1. It stays 0 until the end when the server does not announce a length.
    float Progress() const;

    void Abort();

private:
    friend class Http;
    struct Connection;

    explicit HttpTransfer(HttpRequest request);
    void Start(void* multi, double now, const std::string& authorities, const std::string& proxy);
    bool Receive(std::string_view bytes);
    void ReceiveHeader(std::string_view line);
    void CheckClock(double now);
    void Complete(int curlCode);
    bool IsFlushing() const;
    void CommitWhenFlushed();
    void Finish(HttpResult result, std::string error);

    HttpRequest mRequest;
    std::unique_ptr<Connection> mConnection;
    HttpResult mResult = HttpResult::InProgress;
    bool mStalled = false;
    bool mStorageFailed = false;
    bool mLeftHttps = false;
    int mStatus = 0;
    std::string mError;
    std::string mBody;
    std::vector<std::pair<std::string, std::string>> mHeaders;
    std::int64_t mDownloaded = 0;
    std::int64_t mExpected = 0;
};

/// HTTP and HTTPS with certificate validation, polled once a frame. A redirect of an https address
/// stays on https, so that a body and a session never travel in the clear. A World service:
///
///     auto answer = co_await Http::Fetch({.url = address, .timeout = 5});
///     if (answer->Succeeded()) Use(answer->Body());
class Http final : public Tracked {
public:
    Http();
    ~Http() override;

    /// Starts a transfer, for a caller that watches its progress. It never throws: a bad address
    /// or file ends the transfer as a connection error.
    static std::shared_ptr<HttpTransfer> Send(HttpRequest request);
    /// Sends, and waits until the transfer is done.
    static Task<std::shared_ptr<HttpTransfer>> Fetch(HttpRequest request);

    /// Trusts only the certificates of `pem` in place of the machine's authorities, for the
    /// transfers that start from now on: for a network with an authority of its own.
    void TrustOnly(std::string pem) { mAuthorities = std::move(pem); }
    /// Sends the transfers that start from now on through this proxy, in place of the one that the
    /// environment names, if any. This machine itself is still reached directly.
    void UseProxy(std::string address) { mProxy = std::move(address); }

    int TransfersInFlight() const;
    std::vector<std::weak_ptr<HttpTransfer>> Transfers() const { return mTransfers; }
    /// Drives the transfers until none is in flight (true) or `limit` of the machine's own time
    /// has passed. With it a driver on a virtual clock lets a local server answer between frames.
    bool WaitForTransfers(std::chrono::milliseconds limit);

private:
    void Update();
    void Pump();

    void* mMulti = nullptr;
    std::string mAuthorities;
    std::string mProxy;
    std::vector<std::weak_ptr<HttpTransfer>> mTransfers;
};

}  // namespace quillmere::engine
