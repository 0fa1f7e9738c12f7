// The missions: boards of tasks that count what the player does (chapters read, choices made,
// videos watched), each paying a product of the shop's catalogue once it is complete. The
// missions themselves are the data files "mission_event.json" and
// "mission_event_management.json", made from the same "missions" section of service.json
// (content/data_files.cpp). Their periods are in Korean time whatever the service.

#include "standin/server/calls/common_records.h"
#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

struct Mission {
    int tid = 0;
    int quest = 0;            ///< a `Quest`
    int value = 0;            ///< how many it takes
    std::int64_t reward = 0;  ///< a product of the "shop" section
    int earlier = 0;          ///< a mission whose reward must be taken first; 0: none
    std::int64_t from = 0;
    std::int64_t until = 0;
};

void from_json(const Json& json, Mission& mission) {
    mission.tid = json.value("tid", 0);
    mission.quest = json.value("quest", 0);
    mission.value = json.value("value", 1);
    mission.reward = json.value("reward", std::int64_t{0});
    mission.earlier = json.value("clear_mission", 0);
    mission.from = json.value("from", std::int64_t{0});
    mission.until = json.value("until", std::int64_t{0});
}

/// The "missions" section of service.json.
struct MissionSettings {
    std::vector<Mission> missions;
};

void from_json(const Json& json, MissionSettings& settings) {
    settings.missions = json.value("missions", std::vector<Mission>{});
}

struct MissionState {
    int count = 0;
    bool rewarded = false;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MissionState, count, rewarded)

/// The player's "missions" document, by mission.
struct Missions {
    std::map<int, MissionState> missions;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Missions, missions)

bool IsRunning(const Call& call, const Mission& mission) {
    return mission.from <= call.now && call.now < mission.until;
}

/// "last_mission_list": the player's state in every running mission.
Json MissionList(Call& call) {
    Missions& missions = call.State<Missions>("missions");
    Json list = Json::array();
    for (const Mission& mission : call.Settings<MissionSettings>("missions").missions) {
        if (!IsRunning(call, mission)) continue;
        const MissionState& state = missions.missions[mission.tid];
        list.push_back({{"mission_id", mission.tid},
                        {"count", std::min(state.count, mission.value)},
                        {"expired", KoreanDateText(mission.until)},
                        {"activeTime", KoreanDateText(mission.from)},
                        {"reward", state.rewarded ? 1 : 0},
                        {"vip_reward", 0}});
    }
    return {{"last_mission_list", std::move(list)}};
}

Json RefreshMissions(Call& call) {
    return MissionList(call);
}

Json RewardMission(Call& call) {
    const auto settings = call.Settings<MissionSettings>("missions");
    const int id = call.Number("mission_id");
    const auto mission = std::ranges::find(settings.missions, id, &Mission::tid);
    Require(mission != settings.missions.end() && IsRunning(call, *mission), Status::NoSuchMission);
    Missions& missions = call.State<Missions>("missions");
    MissionState& state = missions.missions[id];
    Require(!state.rewarded, Status::AlreadyRewarded);
    Require(state.count >= mission->value, Status::MissionNotComplete);
    Require(mission->earlier == 0 || missions.missions[mission->earlier].rewarded,
            Status::EarlierMissionFirst);
    state.rewarded = true;
    GiveProductReward(call, mission->reward);
    return MissionList(call);
}

/// A rewarded video watched for a mission: it counts as any other video.
Json WatchMissionVideo(Call& call) {
    Require(call.Text("whereCategory") == "PLATFORM_MISSION", Status::BadParameter);
    CountMission(call, Quest::Videos);
    return MissionList(call);
}

const Feature kMissions({
    {"usergame/mission/refresh_platform_mission", RefreshMissions},
    {"usergame/mission/reward_platform_mission", RewardMission},
    {"video/ad_watching_compleat_reward", WatchMissionVideo},
});

}  // namespace

void CountMission(Call& call, Quest quest) {
    const auto settings = call.Settings<MissionSettings>("missions");
    Missions* missions = nullptr;
    for (const Mission& mission : settings.missions) {
        if (mission.quest != static_cast<int>(quest) || !IsRunning(call, mission)) continue;
        if (!missions) missions = &call.State<Missions>("missions");
        MissionState& state = missions->missions[mission.tid];
        if (!state.rewarded && state.count < mission.value) ++state.count;
    }
}

}  // namespace quillmere::standin
