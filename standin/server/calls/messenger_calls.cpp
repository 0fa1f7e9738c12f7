// The messenger's locked replies: a wait that starts when the reader first reaches it, and ends
// on the server's clock however often the client asks.

#include "standin/server/calls/common_records.h"

namespace quillmere::standin {
namespace {

constexpr std::int64_t kSecondsPerMinute = 60;

/// The "messenger" section of service.json.
struct MessengerSettings {
    int lockMinutes = 0;
};

void from_json(const Json& json, MessengerSettings& settings) {
    settings.lockMinutes = json.value("lock_minutes", 0);
}

struct TitleLocks {
    /// When each wait ends, by "chapter:id".
    std::map<std::string, std::int64_t> releases;
};

/// The player's "messenger" document.
struct Messenger {
    std::map<int, TitleLocks> titles;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TitleLocks, releases)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Messenger, titles)

std::string LockKey(int chapter, const std::string& id) {
    return std::to_string(chapter) + ":" + id;
}

/// "release_lock_date" is the end of the wait in Unix seconds, or "null" once it is over.
Json LockChapter(Call& call) {
    const Title& title = call.RequestedTitle();
    const int chapter = RequestedChapter(call, title);
    const std::string id = call.Text("id");
    // The wait's id is the item that skips it.
    Require(title.FindItem(id) != nullptr, Status::NoSuchItem);
    const auto minutes = call.Settings<MessengerSettings>("messenger").lockMinutes;
    auto& releases = call.State<Messenger>("messenger").titles[title.id].releases;
    const auto [lock, added] =
        releases.try_emplace(LockKey(chapter, id), call.now + minutes * kSecondsPerMinute);
    return {{"release_lock_date", lock->second > call.now ? Json(lock->second) : Json("null")}};
}

const Feature kMessenger({
    {"usergame/lock_chapter", LockChapter},
});

}  // namespace

bool LockIsOver(Call& call, const Title& title, int chapter, const std::string& id) {
    const auto& releases = call.State<Messenger>("messenger").titles[title.id].releases;
    const auto lock = releases.find(LockKey(chapter, id));
    return lock != releases.end() && lock->second <= call.now;
}

}  // namespace quillmere::standin
