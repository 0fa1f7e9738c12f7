/*
 * Relays https requests to a plain http server and sends the answers back, with the plain server's
 * address in sealed bodies replaced by this server's own. The constructor starts listening before
 * the target is known; handlers wait in `Route` until `PassTo` names it or the destructor tells
 * them to stop. Handlers run beside the test's own calls, so one mutex guards the address, the
 * redirect path and the list of targets, and the redirect count is atomic.
 */
#include "support/services/tls_front.h"

#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/cipher/aes256_cipher.h"
#include "engine/base/strings.h"
#include "standin/server/crypto.h"
#include "support/services/self_signed.h"

namespace quillmere::test {

struct TlsFront::Impl {
    /// The plain server's address, once known, and the redirect's path.
    std::pair<std::string, std::string> Route() {
        std::unique_lock lock(mutex);
        // Without `stopping` in the condition, a request that comes before `PassTo` would wait for
        // good.
        known.wait(lock, [&] { return !plain.empty() || stopping; });
        // Copies made under the lock let the handler go on without it, so a slow request holds up
        // no other.
        return {plain, redirected};
    }

    void Serve(const httplib::Request& request, httplib::Response& response) {
        const auto [to, redirect] = Route();
        {
            const std::scoped_lock lock(mutex);
            targets.push_back(request.target);
        }
        // An empty address means that the wait ended by stopping.
        if (to.empty()) return;
        if (!redirect.empty() && request.target.find(redirect) != std::string::npos) {
            ++redirects;
            // A 307 makes the client repeat the same method and body, so a redirected POST stays a
            // POST.
            response.set_redirect(to + request.target, 307);
            return;
        }
        httplib::Client client(to);
        httplib::Headers headers;
        for (const auto& [name, value] : request.headers) {
            // The onward client sets its own host and length, and the REMOTE_ and LOCAL_ entries
            // describe this connection, not the next.
            if (name != "Host" && name != "Content-Length" && !name.starts_with("REMOTE_") &&
                !name.starts_with("LOCAL_")) {
                headers.emplace(name, value);
            }
        }
        const auto type = request.get_header_value("Content-Type");
        const httplib::Result answer = request.method == "POST"
                                           ? client.Post(request.target, headers, request.body,
                                                         type.empty() ? "text/plain" : type)
                                           : client.Get(request.target, headers);
        if (!answer) {
            response.status = 502;
            return;
        }
        response.status = answer->status;
        for (const auto& [name, value] : answer->headers) {
            // The body may change its length below, so the headers that frame it are left to this
            // server; `set_content` gives the type.
            if (name != "Content-Length" && name != "Transfer-Encoding" && name != "Connection" &&
                name != "Keep-Alive" && name != "Content-Type") {
                response.set_header(name, value);
            }
        }
        std::string body = answer->body;
        // Only the game server's answers are sealed; files pass as they are.
        if (const auto opened = cipher->Open(body)) {
            body = cipher->Seal(engine::Replace(*opened, to, url));
        }
        response.set_content(std::move(body), answer->get_header_value("Content-Type"));
    }

    std::mutex mutex;
    std::optional<standin::BodyCipher> cipher;
    std::condition_variable known;
    std::string plain;
    std::string redirected;
    /// Every address asked for, redirected or passed on.
    std::vector<std::string> targets;
    bool stopping = false;
    std::atomic<int> redirects = 0;
    std::unique_ptr<httplib::Server> server;
    std::string url;
    std::string pem;
    std::thread thread;
};

TlsFront::TlsFront() : mImpl(std::make_unique<Impl>()) {
    mImpl->server = MakeSelfSignedServer(mImpl->pem);
    mImpl->url = ServeOnLoopback(*mImpl->server, true, std::bind_front(&Impl::Serve, mImpl.get()),
                                 mImpl->thread);
}

TlsFront::~TlsFront() {
    {
        const std::scoped_lock lock(mImpl->mutex);
        mImpl->stopping = true;
    }
    // Handlers waiting in `Route` must wake before the server is stopped, or they would never
    // return.
    mImpl->known.notify_all();
    StopServing(*mImpl->server, mImpl->thread);
}

std::string TlsFront::Url() const {
    return mImpl->url;
}

const std::string& TlsFront::Certificate() const {
    return mImpl->pem;
}

void TlsFront::PassTo(std::string plain) {
    {
        const std::scoped_lock lock(mImpl->mutex);
        // Set before the address and under the same lock, so that a handler that sees an address
        // also finds a cipher.
        mImpl->cipher.emplace(core::AES256Cipher::XMLSecurityKey(),
                              core::AES256Cipher::XMLSecurityIV());
        mImpl->plain = std::move(plain);
    }
    mImpl->known.notify_all();
}

void TlsFront::RedirectToPlain(std::string path) {
    const std::scoped_lock lock(mImpl->mutex);
    mImpl->redirected = std::move(path);
}

int TlsFront::Redirects() const {
    return mImpl->redirects;
}

int TlsFront::Asked(std::string_view path) const {
    const std::scoped_lock lock(mImpl->mutex);
    return static_cast<int>(std::ranges::count_if(mImpl->targets, [&](const std::string& target) {
        return target.find(path) != std::string::npos;
    }));
}

}  // namespace quillmere::test
