#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace quillmere::test {

/// An https server for 127.0.0.1, with a certificate made now that is its own authority. `pem`
/// receives the certificate, for `engine::Http::TrustOnly`.
std::unique_ptr<httplib::Server> MakeSelfSignedServer(std::string& pem);

/// Has `server` answer every GET and POST with `serve`, one request to a connection, on a free port
/// of 127.0.0.1 from `thread`, and gives its address once it listens.
std::string ServeOnLoopback(httplib::Server& server, bool https,
                            std::function<void(const httplib::Request&, httplib::Response&)> serve,
                            std::thread& thread);
/// Stops a server that `ServeOnLoopback` started, and waits for its thread.
void StopServing(httplib::Server& server, std::thread& thread);

}  // namespace quillmere::test
