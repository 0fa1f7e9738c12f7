/*
 * Runs HTTP transfers over one curl multi handle without making the frame wait for the network.
 * `Send` sets up an easy handle and adds it to the multi handle; in the Input phase `Update` then
 * pumps curl, which calls back with headers and bytes, hands finished transfers to `Complete`, and
 * checks the clocks of those still running. An answer that goes to a file takes one more step: a
 * second thread flushes it, and a later pump commits it. `Finish` sets the result and drops all
 * that belongs to the connection.
 */
#include "engine/io/http.h"

#include <cctype>

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <future>
#include <optional>

#include "engine/io/files.h"
#include "engine/io/url.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
namespace {

constexpr int kFirstErrorStatus = 400;
constexpr long kMaxRedirects = 8;
// curl reads up to a hundred buffers in one poll, so their size sets both the top speed and the
// time that a download takes of a frame.
constexpr long kBufferSize = 16 * 1024;

// A line break would end the header early and let the rest pass for another one.
bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != text.npos;
}

}  // namespace

/// What a transfer holds only while it is in flight.
struct HttpTransfer::Connection {
    explicit Connection(CURLM* multi) : multi(multi) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // curl wants the easy handle out of the multi handle before its cleanup, and the header list
    // kept until the handle that points to it is gone. The members end after this body: `flushing`
    // comes from `std::async`, so its end waits for the thread that still works on `file`.
    ~Connection() {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    void Configure(const HttpRequest& request, const std::string& authorities,
                   const std::string& proxy) {
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        // A redirect would otherwise carry the body of a 307 and the next answer in the clear.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                         IsHttpsUrl(request.url) ? "https" : "http,https");
        // `CURL_BLOB_COPY` gives curl its own copy, so `TrustOnly` may replace the string while
        // this transfer runs.
        if (!authorities.empty()) {
            curl_blob blob{.data = const_cast<char*>(authorities.data()),
                           .len = authorities.size(),
                           .flags = CURL_BLOB_COPY};
            curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
        }
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kBufferSize);
        if (!proxy.empty()) {
            // The environment's exceptions go with the environment's proxy.
            curl_easy_setopt(easy, CURLOPT_PROXY, proxy.c_str());
            curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
        }
        // Replaces an empty list set just above, so that loopback addresses go past a given proxy
        // as well as the environment's.
        if (IsLoopbackUrl(request.url)) {
            curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        }

        // The size is given because a body may hold null bytes, at which curl would otherwise stop
        // counting. curl does not copy the body but reads it in place, so `mRequest` must stay
        // unchanged while the transfer runs. Setting the fields also turns the request into a
        // POST, which is why a POST with an empty body comes here too.
        if (request.method == "POST" || !request.body.empty()) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        }
        // Changes only the verb: a PUT with a body is still sent the way a POST is, and a DELETE
        // without one the way a GET is.
        if (request.method != "GET" && request.method != "POST") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }

        // A name with nothing after it takes out curl's own "Expect: 100-continue", which can hold
        // a body back until the server answers.
        headers = curl_slist_append(nullptr, "Expect:");
        for (const auto& [name, value] : request.headers) {
            if (HasLineBreak(name) || HasLineBreak(value)) {
                throw IoError("A request header holds a line break");
            }
            // "Name:" would tell curl to leave the header out.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            headers = curl_slist_append(headers, line.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }

    // `T` must be the type that curl writes for `what`: long for the status, `curl_off_t` for the
    // sizes. A narrower one would be written past its end.
    template <class T>
    T Info(CURLINFO what) const {
        T value = 0;
        curl_easy_getinfo(easy, what, &value);
        return value;
    }

    CURLM* multi;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    std::optional<AtomicFile> file;
    /// Valid once the whole file has arrived. Declared after it, so that it ends first.
    std::future<void> flushing;
    double startTime = 0;
    double lastActivityTime = 0;
    // Bytes in both directions at the last `CheckClock`; a different sum counts as activity.
    std::int64_t bytesMoved = 0;
};

HttpTransfer::HttpTransfer(HttpRequest request) : mRequest(std::move(request)) {}

// Defaulted here because `unique_ptr` needs the whole of `Connection` to delete it.
HttpTransfer::~HttpTransfer() = default;

// `mExpected` is 0 before the first bytes and -1 when curl knows no length; both give 0. With 256
// of 1024 bytes the result is 0.25.
float HttpTransfer::Progress() const {
    if (Succeeded()) return 1;
    if (mExpected <= 0) return 0;
    return std::min(static_cast<float>(mDownloaded) / static_cast<float>(mExpected), 1.0f);
}

void HttpTransfer::Abort() {
    if (!IsDone()) Finish(HttpResult::ConnectionError, "Request aborted");
}

void HttpTransfer::Start(void* multi, double now, const std::string& authorities,
                         const std::string& proxy) {
    mConnection = std::make_unique<Connection>(multi);
    mConnection->startTime = mConnection->lastActivityTime = now;
    try {
        mConnection->Configure(mRequest, authorities, proxy);
    } catch (const IoError& error) {
        return Finish(HttpResult::ConnectionError, error.what());
    }
    try {
        if (!mRequest.file.empty()) mConnection->file.emplace(mRequest.file);
    } catch (const IoError& error) {
        mStorageFailed = true;
        return Finish(HttpResult::ConnectionError, error.what());
    }

    // Any return other than `count` makes curl break off with a write error, which comes to
    // `Complete` in a later step of the same pump.
    const curl_write_callback receive = [](char* data, std::size_t, std::size_t count, void* self) {
        return static_cast<HttpTransfer*>(self)->Receive({data, count}) ? count : 0;
    };
    curl_easy_setopt(mConnection->easy, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(mConnection->easy, CURLOPT_WRITEDATA, this);
    const curl_write_callback header = [](char* data, std::size_t, std::size_t count, void* self) {
        static_cast<HttpTransfer*>(self)->ReceiveHeader({data, count});
        return count;
    };
    curl_easy_setopt(mConnection->easy, CURLOPT_HEADERFUNCTION, header);
    curl_easy_setopt(mConnection->easy, CURLOPT_HEADERDATA, this);
    // `Pump` finds the transfer again through this raw pointer. It stays good because the transfer
    // owns the `Connection`, whose end takes the handle out of curl.
    curl_easy_setopt(mConnection->easy, CURLOPT_PRIVATE, this);
    if (const CURLMcode code = curl_multi_add_handle(multi, mConnection->easy); code != CURLM_OK) {
        Finish(HttpResult::ConnectionError, curl_multi_strerror(code));
    }
}

// curl passes one whole line at a time. "Content-Type: text/html" is split at the first colon, so
// a value may hold colons of its own; the blank line that ends the headers has none and is
// skipped.
void HttpTransfer::ReceiveHeader(std::string_view line) {
    // Each answer of a redirect starts with its status line; only the last answer's count.
    if (line.starts_with("HTTP/")) return mHeaders.clear();
    const auto colon = line.find(':');
    if (colon == line.npos) return;
    const auto trimmed = [](std::string_view text) {
        const auto first = text.find_first_not_of(" \t\r\n");
        const auto last = text.find_last_not_of(" \t\r\n");
        return first == text.npos ? std::string()
                                  : std::string(text.substr(first, last - first + 1));
    };
    mHeaders.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
}

std::string HttpTransfer::Header(std::string_view name) const {
    const auto lower = [](std::string_view text) {
        std::string result(text);
        for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return result;
    };
    for (const auto& [key, value] : mHeaders) {
        if (lower(key) == lower(name)) return value;
    }
    return {};
}

// curl calls this from C code, which no exception may cross, so the reason is kept in `mError` and
// false stops the transfer.
bool HttpTransfer::Receive(std::string_view bytes) {
    try {
        if (mConnection->file) {
            mConnection->file->Append(bytes);
        } else {
            mBody += bytes;
        }
    } catch (const std::exception& error) {
        mStorageFailed = mConnection->file.has_value();
        mError = error.what();
        return false;
    }
    mDownloaded += std::ssize(bytes);
    mExpected = mConnection->Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
    return true;
}

// Needs a transfer that is not done, since `mConnection` is null afterwards. During a flush the
// whole answer is here and only the disk is awaited, so no limit applies.
void HttpTransfer::CheckClock(double now) {
    if (IsFlushing()) return;
    Connection& connection = *mConnection;
    const std::int64_t moved = mDownloaded + connection.Info<curl_off_t>(CURLINFO_SIZE_UPLOAD_T);
    if (moved != connection.bytesMoved) {
        connection.bytesMoved = moved;
        connection.lastActivityTime = now;
    }
    // With a `stallTimeout` of 60 and the last change seen at second 100, the transfer ends at
    // 160; a change seen at 159 moves that to 219.
    const auto exceeds = [now](double limit, double since) {
        return limit > 0 && now - since >= limit;
    };
    mStalled = exceeds(mRequest.stallTimeout, connection.lastActivityTime);
    if (mStalled || exceeds(mRequest.timeout, connection.startTime)) {
        Finish(HttpResult::ConnectionError, "Request timeout");
    }
}

// The status is looked at first, so an error answer that was also cut off still counts as an
// `HttpError`.
void HttpTransfer::Complete(int curlCode) {
    mStatus = static_cast<int>(mConnection->Info<long>(CURLINFO_RESPONSE_CODE));
    if (mStatus >= kFirstErrorStatus) {
        return Finish(HttpResult::HttpError, fmt::format("HTTP status {}", mStatus));
    }
    if (curlCode == CURLE_UNSUPPORTED_PROTOCOL && IsHttpsUrl(mRequest.url)) {
        mLeftHttps = true;
        return Finish(HttpResult::ConnectionError, "A redirect that leaves https was refused");
    }
    // `mError` is filled by now only if `Receive` failed, and then says more than curl's general
    // write error.
    if (curlCode != CURLE_OK) {
        const char* reason = curl_easy_strerror(static_cast<CURLcode>(curlCode));
        return Finish(HttpResult::ConnectionError, mError.empty() ? reason : mError);
    }
    if (!mConnection->file) return Finish(HttpResult::Success, "");
    // The disk may take many frames over a large file.
    mConnection->flushing = std::async(std::launch::async, &AtomicFile::Flush, &*mConnection->file);
}

bool HttpTransfer::IsFlushing() const {
    return mConnection && mConnection->flushing.valid();
}

void HttpTransfer::CommitWhenFlushed() {
    if (!IsFlushing()) return;
    if (mConnection->flushing.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    try {
        // `get` throws again what `Flush` threw on its thread, so a failed flush never reaches
        // `Commit`.
        mConnection->flushing.get();
        mConnection->file->Commit();
        Finish(HttpResult::Success, "");
    } catch (const IoError& error) {
        mStorageFailed = true;
        Finish(HttpResult::ConnectionError, error.what());
    }
}

// `mConnection` is null from here on, so callers return at once. Ending a transfer during its
// flush waits for that thread.
void HttpTransfer::Finish(HttpResult result, std::string error) {
    mResult = result;
    mError = std::move(error);
    mConnection.reset();
}

Http::Http() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    mMulti = curl_multi_init();
    World::Current().On(Phase::Input).Add(*this, [this] { Update(); });
}

// Transfers that callers still hold must let go of their easy handles while the multi handle
// exists.
Http::~Http() {
    for (const auto& entry : mTransfers) {
        if (const auto transfer = entry.lock()) transfer->Abort();
    }
    curl_multi_cleanup(mMulti);
    curl_global_cleanup();
}

// The list holds weak pointers, so only the caller keeps the transfer alive. One that failed in
// `Start` is listed too, and the next `Update` drops it.
std::shared_ptr<HttpTransfer> Http::Send(HttpRequest request) {
    Http& http = World::Current().Get<Http>();
    std::shared_ptr<HttpTransfer> transfer(new HttpTransfer(std::move(request)));
    transfer->Start(http.mMulti, GetTime().realNow, http.mAuthorities, http.mProxy);
    http.mTransfers.push_back(transfer);
    return transfer;
}

Task<std::shared_ptr<HttpTransfer>> Http::Fetch(HttpRequest request) {
    const std::shared_ptr<HttpTransfer> transfer = Send(std::move(request));
    while (!transfer->IsDone()) co_await NextFrame();
    co_return transfer;
}

int Http::TransfersInFlight() const {
    return static_cast<int>(std::ranges::count_if(mTransfers, [](const auto& entry) {
        const auto transfer = entry.lock();
        return transfer && !transfer->IsDone();
    }));
}

// Pumps before the first test, so even a limit of 0 does one round. The transfers' own timeouts
// are not looked at here, only in `Update`.
bool Http::WaitForTransfers(std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    for (Pump(); TransfersInFlight() > 0; Pump()) {
        if (Clock::now() >= deadline) return false;
        // Briefly, since the end of a flush wakes no socket.
        curl_multi_poll(mMulti, nullptr, 0, 1, nullptr);
    }
    return true;
}

void Http::Update() {
    if (mTransfers.empty()) return;
    Pump();
    // `IsDone` is asked again after `CheckClock`, so a transfer that has just timed out leaves the
    // list in the same pass.
    std::erase_if(mTransfers, [now = GetTime().realNow](const auto& entry) {
        const auto transfer = entry.lock();
        if (transfer && !transfer->IsDone()) transfer->CheckClock(now);
        return !transfer || transfer->IsDone();
    });
}

void Http::Pump() {
    int count = 0;
    curl_multi_perform(mMulti, &count);
    while (const CURLMsg* message = curl_multi_info_read(mMulti, &count)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // `Complete` may free the easy handle and the message with it, so neither is used after
        // this call.
        static_cast<HttpTransfer*>(transfer)->Complete(message->data.result);
    }
    for (const auto& entry : mTransfers) {
        if (const auto transfer = entry.lock()) transfer->CommitWhenFlushed();
    }
}

}  // namespace quillmere::engine
