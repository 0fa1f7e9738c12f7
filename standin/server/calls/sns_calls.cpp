// The social-network events: a visit to one of our pages elsewhere brings gems once, and a post
// once a day of the player's service. The events themselves are the data file
// "sns_event_info.json", from the same "sns" section of service.json (content/data_files.cpp).

#include "standin/server/calls/common_records.h"
#include "standin/server/calls/periods.h"

namespace quillmere::standin {
namespace {

constexpr int kPosting = 1;

struct SnsEvent {
    std::int64_t tid = 0;
    int contents = 2;  ///< 0 a title's, 1 an illustration's, 2 the general ones
    int title = 0;
    int network = 0;
    int action = 0;  ///< 1 posting, 2 likes, 3 follow, 4 news
    int gems = 0;
    int order = 0;
    std::string link;
    std::string name;  ///< text ids of service.json
    std::string reward;
    std::string tip;
};

void from_json(const Json& json, SnsEvent& event) {
    event.tid = json.value("tid", std::int64_t{0});
    event.contents = json.value("contents", 2);
    event.title = json.value("title", 0);
    event.network = json.value("network", 0);
    event.action = json.value("action", 0);
    event.gems = json.value("gems", 0);
    event.order = json.value("order", 0);
    event.link = json.value("link", "");
    event.name = json.value("name", "");
    event.reward = json.value("reward", "");
    event.tip = json.value("tip", "");
}

struct SnsSettings {
    std::vector<SnsEvent> events;
};

void from_json(const Json& json, SnsSettings& settings) {
    settings.events = json.value("events", std::vector<SnsEvent>{});
}

/// The player's "sns" document: the events that have ever paid, and when each post last paid.
struct Claimed {
    std::vector<std::int64_t> tids;
    std::map<std::int64_t, std::int64_t> postedAt;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Claimed, tids, postedAt)

Json ClaimSns(Call& call) {
    const auto events = call.Settings<SnsSettings>("sns").events;
    const std::int64_t tid = call.Number("sns_event_tid");
    const auto event = std::ranges::find(events, tid, &SnsEvent::tid);
    Require(event != events.end(), Status::NoSuchItem);
    Claimed& claimed = call.State<Claimed>("sns");
    const bool before = std::ranges::find(claimed.tids, tid) != claimed.tids.end();
    // A post pays once a day, though the client claims it on every tap; a follow, a like or news
    // only once.
    if (event->action == kPosting) {
        std::int64_t& posted = claimed.postedAt[tid];
        Calendar::OfService(call).RequireLaterDay(posted, call.now);
        posted = call.now;
    } else {
        Require(!before, Status::AlreadyRewarded);
    }
    if (!before) claimed.tids.push_back(tid);
    call.GetWallet().Add(kGem, event->gems);
    return Json::object();
}

const Feature kSns({
    {"usergame/sns_reward", ClaimSns},
});

}  // namespace

Json SnsClaimed(Call& call) {
    return call.State<Claimed>("sns").tids;
}

}  // namespace quillmere::standin
