#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillmere::standin {

namespace native {
class NativeSdk;
}

/// Stands in for the phone's side of the publisher SDK and of the ad mediation. Its members are for
/// tests: they bring about what a player could not, and tell what the game has asked for.
class Sdk {
public:
    /// Gives the current world both stand-ins. Call it once the world's folders and settings are
    /// set, and before the game first uses the SDK.
    static Sdk& Install();
    static Sdk& Current();

    /// Answers the next `count` requests for an operation ("AuthV4.setup", "AuthV4Helper.signIn")
    /// with these codes, in place of serving them.
    void Fail(const std::string& operation, int errorCode, int code, int count = 1);
    /// Signs the lasting guest in, so that the implicit sign-in succeeds without the view.
    void SignInAsGuest();
    /// The next implicit sign-in or re-synchronisation meets another player's account.
    void MeetConflict();

    bool underMaintenance = false;
    bool playerIsBarred = false;
    /// How many of the next ad loads, and of the next shows, fail.
    int failingAdLoads = 0;
    int failingAdShows = 0;

    /// By operation, named as for `Fail`.
    std::map<std::string, int> requestCounts;
    std::vector<std::string> analyticsEvents;
    /// The delay in seconds of each scheduled notification, by its id.
    std::map<int, std::int64_t> localPushes;
    int adLoads = 0;

private:
    std::shared_ptr<native::NativeSdk> mNative;
};

}  // namespace quillmere::standin
