#include "support/services/scripted_server.h"

#include <httplib.h>

#include <map>
#include <mutex>
#include <thread>

#include "core/cipher/aes256_cipher.h"
#include "engine/base/strings.h"
#include "standin/server/crypto.h"
#include "support/services/self_signed.h"

namespace quillmere::test {

struct ScriptedServer::Impl {
    struct Reply {
        std::string body;
        int httpStatus = 200;
    };

    void Serve(const httplib::Request& request, httplib::Response& response) {
        const std::scoped_lock lock(mutex);
        const std::string path = request.path.substr(1);
        requests.push_back({path, cipher.Open(request.body).value_or(request.body),
                            request.get_header_value("Authorization")});
        const Reply reply = replies.contains(path)
                                ? replies.at(path)
                                : Reply{cipher.Seal(R"({"status":1,"server_time":1700000000})")};
        response.status = reply.httpStatus;
        response.set_content(reply.body, "text/plain");
    }

    standin::BodyCipher cipher{core::AES256Cipher::XMLSecurityKey(),
                               core::AES256Cipher::XMLSecurityIV()};
    std::mutex mutex;
    std::map<std::string, Reply> replies;
    std::vector<Request> requests;
    std::unique_ptr<httplib::Server> server;
    std::string url;
    std::string pem;
    std::thread thread;
};

ScriptedServer::ScriptedServer(Scheme scheme) : mImpl(std::make_unique<Impl>()) {
    const bool plain = scheme == Scheme::Http;
    mImpl->server = plain ? std::make_unique<httplib::Server>() : MakeSelfSignedServer(mImpl->pem);
    mImpl->url = ServeOnLoopback(*mImpl->server, !plain, std::bind_front(&Impl::Serve, mImpl.get()),
                                 mImpl->thread);
}

ScriptedServer::~ScriptedServer() {
    StopServing(*mImpl->server, mImpl->thread);
}

std::string ScriptedServer::Url() const {
    return mImpl->url;
}

const std::string& ScriptedServer::Certificate() const {
    return mImpl->pem;
}

void ScriptedServer::Answer(const std::string& path, const std::string& datas, int status,
                            const std::string& more) {
    AnswerWith(path, R"({"server_time":1700000000,"status":)" + std::to_string(status) +
                         R"(,"datas":)" + datas + (more.empty() ? "" : "," + more) + "}");
}

void ScriptedServer::AnswerWith(const std::string& path, const std::string& json) {
    AnswerPlain(path, engine::Replace(mImpl->cipher.Seal(json), "/", "\\/"));
}

void ScriptedServer::AnswerPlain(const std::string& path, const std::string& body, int httpStatus) {
    const std::scoped_lock lock(mImpl->mutex);
    mImpl->replies[path] = {body, httpStatus};
}

std::vector<ScriptedServer::Request> ScriptedServer::Requests() const {
    const std::scoped_lock lock(mImpl->mutex);
    return mImpl->requests;
}

std::vector<std::string> ScriptedServer::Sent(const std::string& path) const {
    std::vector<std::string> bodies;
    for (const Request& request : Requests()) {
        if (request.path == path) bodies.push_back(request.body);
    }
    return bodies;
}

}  // namespace quillmere::test
