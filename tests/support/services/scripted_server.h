#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quillmere::test {

/// A game server on a loopback port that gives fixed answers and keeps what it was sent.
class ScriptedServer {
public:
    struct Request {
        std::string path;  ///< without the leading "/"
        std::string body;  ///< decrypted, when it was encrypted
        std::string authorization;
    };
    enum class Scheme { Http, SelfSignedHttps };

    /// Uses the body cipher of the current world's settings.
    explicit ScriptedServer(Scheme scheme = Scheme::Http);
    ~ScriptedServer();

    std::string Url() const;
    /// The certificate of a SelfSignedHttps server, as PEM, for `engine::Http::TrustOnly`.
    const std::string& Certificate() const;

    /// `more` holds further top-level members. A path without an answer gets status 1 alone.
    void Answer(const std::string& path, const std::string& datas, int status = 1,
                const std::string& more = "");
    /// The whole answer, to be encrypted.
    void AnswerWith(const std::string& path, const std::string& json);
    void AnswerPlain(const std::string& path, const std::string& body, int httpStatus = 200);

    std::vector<Request> Requests() const;
    /// The bodies that were sent to `path`.
    std::vector<std::string> Sent(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace quillmere::test
