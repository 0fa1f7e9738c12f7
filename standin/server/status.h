#pragma once

#include <exception>

namespace quillmere::standin {

/// The "status" of an answer.
enum class Status {
    Error = -1,
    Ok = 1,
    BadParameter = 100,
    NoSuchUser = 101,
    NoSession = 103,
    UnknownPath = 105,
    NoMoreVideos = 501,
    AlreadyRewarded = 507,
    /// The clock is before the day of the grant's last payment.
    ClockBehind = 508,
    NoSuchTitle = 701,
    NoSuchChapter = 702,
    CannotPurchase = 1001,
    NotEnoughGems = 1002,
    NotEnoughTickets = 1003,
    AlreadyOwned = 1004,
    StillRented = 1005,
    ConditionNotMet = 1007,
    FreeChapter = 1012,
    NotTheCurrentChapter = 1013,
    NoSuchIllustration = 1014,
    NoSuchItem = 1101,
    /// What a purchase gives would pass a holding limit.
    GoodsFull = 1103,
    NoSuchResource = 3001,
    NoSuchChoice = 3101,
    NotPurchased = 3102,
    NoSuchMission = 30003,
    MissionNotComplete = 30004,
    EarlierMissionFirst = 30005,
};

/// Ends a request with a status and undoes whatever it had changed.
struct Refusal : std::exception {
    explicit Refusal(Status reason) : status(reason) {}
    const char* what() const noexcept override { return "the request was refused"; }

    Status status;
};

inline void Require(bool condition, Status otherwise) {
    if (!condition) {
        throw Refusal(otherwise);
    }
}

}  // namespace quillmere::standin
