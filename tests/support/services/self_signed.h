#pragma once

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace quillmere::test {

/// An https server for 127.0.0.1, with a certificate made now that is its own authority. `pem`
/// receives the certificate, for `engine::Http::TrustOnly`.
std::unique_ptr<httplib::Server> MakeSelfSignedServer(std::string& pem);

}  // namespace quillmere::test
