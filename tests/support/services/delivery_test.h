#pragma once

#include <map>
#include <mutex>
#include <thread>

#include "support/services/fake_popups.h"
#include "support/services/store_test.h"

namespace httplib {
class Server;
}

namespace quillmere::test {

enum class Fault { None, NotFound, CutConnection, Stall, FullDisk };

/// A world whose content host is a real HTTP server on loopback, which can be told to fail.
class DeliveryTest : public StoreTest {
protected:
    /// A download of this size does not fit on the full disk.
    static constexpr std::size_t kLargeFile = 2 << 20;

    DeliveryTest();
    ~DeliveryTest() override;

    void Serve(const std::string& path, std::string body);
    /// Serves a bundle of these files, encrypted if its name says so, and gives its address.
    std::string ServeBundle(const std::string& name,
                            const std::vector<std::pair<std::string, std::string>>& files);
    int Requests(const std::string& path);
    /// Holds for every request until it is changed.
    void SetFault(Fault fault);

    /// Steps until `done`, letting the server answer between frames.
    [[nodiscard]] bool Await(const std::function<bool()>& done);
    [[nodiscard]] bool AwaitPopup();
    /// Starts the game again with the same files and server.
    void Restart();

    std::shared_ptr<FakePopups> mPopups = std::make_shared<FakePopups>();

private:
    void Connect();

    std::mutex mMutex;
    std::map<std::string, std::string> mServed;
    std::map<std::string, int> mRequests;
    std::atomic<Fault> mFault = Fault::None;
    std::unique_ptr<httplib::Server> mServer;
    std::string mHost;
    std::thread mThread;
};

}  // namespace quillmere::test
