#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace quillmere::test {

/// An https server on a loopback port in front of a plain one: it passes every request on, and
/// names itself in place of the plain server in the game server's answers, so that the whole road
/// stays on https. Told to, it sends some paths back to the plain server with a redirect instead.
class TlsFront {
public:
    TlsFront();
    ~TlsFront();

    std::string Url() const;
    /// The certificate, as PEM, for `engine::Http::TrustOnly`.
    const std::string& Certificate() const;

    /// Where the requests go on to, "http://127.0.0.1:PORT"; until it is known they wait. The
    /// answers are read with the body cipher of the current world's settings.
    void PassTo(std::string plain);
    /// Answers each request whose path holds `path` with a redirect (307) to the plain server's
    /// same address, from now on; empty ends it.
    void RedirectToPlain(std::string path);
    int Redirects() const;
    /// How many requests were asked of it whose address holds `path`.
    int Asked(std::string_view path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace quillmere::test
