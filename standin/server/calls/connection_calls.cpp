// The connection-time event: windows of the day, in Korean time whatever the service, each of
// which rewards a player who is in the game while it is open, once a day.

#include "standin/server/calls/common_records.h"
#include "standin/server/calls/periods.h"
#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

struct Window {
    int id = 0;
    std::string start;  ///< "HH:mm", Korean time
    std::string end;
    int gems = 0;
    bool showTime = true;
};

void from_json(const Json& json, Window& window) {
    window.id = json.value("id", 0);
    window.start = json.value("start", "00:00");
    window.end = json.value("end", "00:00");
    window.gems = json.value("gems", 0);
    window.showTime = json.value("show_time", true);
}

/// The "connection" section of service.json. No windows: no event runs.
struct ConnectionSettings {
    std::string from = "2000-01-01";
    std::string until = "2100-01-01";
    std::string comment;
    std::string image;
    std::vector<Window> windows;
};

void from_json(const Json& json, ConnectionSettings& settings) {
    settings.from = json.value("from", "2000-01-01");
    settings.until = json.value("until", "2100-01-01");
    settings.comment = json.value("comment", "");
    settings.image = json.value("image", "");
    settings.windows = json.value("windows", std::vector<Window>{});
}

/// The player's "connection" document: the windows taken on a Korean day.
struct Taken {
    std::int64_t day = 0;
    std::vector<int> ids;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Taken, day, ids)

int Minutes(const std::string& clock) {
    const auto fields = SplitFields(clock, ":");
    const int hours = fields.empty() ? 0 : ParseNumber(fields[0]).value_or(0);
    const int minutes = fields.size() < 2 ? 0 : ParseNumber(fields[1]).value_or(0);
    return hours * 60 + minutes;
}

/// The windows taken today, begun afresh on a later Korean day; with a clock moved back, those of
/// the latest day reached.
Taken& TakenToday(Call& call) {
    Taken& taken = call.State<Taken>("connection");
    if (MoveOn(taken.day, Calendar::Korean().Day(call.now))) taken.ids.clear();
    return taken;
}

std::string IdList(const std::vector<int>& ids) {
    std::string list = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) list += (i ? "," : "") + std::to_string(ids[i]);
    return list + "]";
}

Json ShowSchedule(Call& call) {
    const auto settings = call.Settings<ConnectionSettings>("connection");
    Json schedules = Json::array();
    Json windows = Json::array();
    if (!settings.windows.empty()) {
        std::vector<int> ids, views;
        for (const Window& window : settings.windows) {
            ids.push_back(window.id);
            views.push_back(window.showTime ? 1 : 0);
            windows.push_back({{"seq_conn_gift", window.id},
                               {"start_date", settings.from},
                               {"end_date", settings.until},
                               {"start_time", window.start + ":00"},
                               {"end_time", window.end + ":00"},
                               {"items", "GEM/0/@" + std::to_string(window.gems)}});
        }
        schedules.push_back({{"seq", 1},
                             {"start_date", settings.from},
                             {"end_date", settings.until},
                             {"connection_event_array", IdList(ids)},
                             {"enable", 1},
                             {"image_url", settings.image},
                             {"view_option_array", IdList(views)},
                             {"comment", settings.comment}});
    }
    Json completed = Json::array();
    for (const int id : TakenToday(call).ids) completed.push_back({{"seq_event", id}});
    return {
        {"connection_event", {{"schedule_list", schedules}, {"connection_event_list", windows}}},
        {"complete_event_list", completed}};
}

Json TakeWindow(Call& call) {
    const auto settings = call.Settings<ConnectionSettings>("connection");
    const int id = call.Number("event_id");
    const auto window = std::ranges::find(settings.windows, id, &Window::id);
    Require(window != settings.windows.end(), Status::NoSuchItem);
    // The windows exist only on the days of the schedule, from its first day to before its last.
    const std::string today = KoreanDateText(call.now);
    Require(settings.from <= today && today < settings.until, Status::ConditionNotMet);
    const int now = static_cast<int>(Calendar::Korean().TimeOfDay(call.now) / 60);
    Require(Minutes(window->start) <= now && now < Minutes(window->end), Status::ConditionNotMet);
    Taken& taken = TakenToday(call);
    // A clock moved back before the latest day reached pays nothing until it is there again.
    RequireReached(taken.day, Calendar::Korean().Day(call.now));
    Require(std::ranges::find(taken.ids, id) == taken.ids.end(), Status::AlreadyRewarded);
    taken.ids.push_back(id);
    call.GetWallet().Add(kGem, window->gems);
    return Json::object();
}

const Feature kConnection({
    {"event/event_schedule", ShowSchedule},
    {"event/event_reward", TakeWindow},
});

}  // namespace
}  // namespace quillmere::standin
