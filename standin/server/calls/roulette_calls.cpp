// The roulette: a free spin that comes back after a while, or a ticket, turns a wheel whose
// prizes each have their weight. The server draws; the client only shows where the wheel stops.

#include <random>

#include "standin/server/calls/common_records.h"

namespace quillmere::standin {
namespace {

constexpr std::string_view kFreeSpin = "roulette";
constexpr std::string_view kTicket = "roulette_ticket";

struct Prize {
    std::string type = "GEM";
    std::string desc;  ///< a text id of service.json
    int value = 0;
    int weight = 0;
};

void from_json(const Json& json, Prize& prize) {
    prize.type = json.value("type", "GEM");
    prize.desc = json.value("desc", "");
    prize.value = json.value("value", 0);
    prize.weight = std::max(json.value("weight", 0), 0);
}

/// The "roulette" section of service.json: the wheel's slots, in order.
struct RouletteSettings {
    std::vector<Prize> prizes;
};

void from_json(const Json& json, RouletteSettings& settings) {
    settings.prizes = json.value("prizes", std::vector<Prize>{});
}

/// The player's "roulette" document.
struct Spins {
    int count = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Spins, count)

Json SlotRecord(const Prize& prize, int index) {
    return {{"reward_index", index},
            {"reward_type", prize.type},
            {"reward_desc", prize.desc},
            {"reward_value", prize.value}};
}

Json ShowWheel(Call& call) {
    const auto settings = call.Settings<RouletteSettings>("roulette");
    Json list = Json::array();
    for (int i = 0; i < std::ssize(settings.prizes); ++i)
        list.push_back(SlotRecord(settings.prizes[i], i));
    return {{"list", list}};
}

/// The same player's same spin always draws the same slot, so that a run can be repeated.
int Draw(std::int64_t player, const std::vector<Prize>& prizes, int spin) {
    std::vector<int> weights;
    for (const Prize& prize : prizes) weights.push_back(prize.weight);
    std::mt19937 random(static_cast<std::uint32_t>(player * 7919 + spin));
    return std::discrete_distribution<int>(weights.begin(), weights.end())(random);
}

Json Spin(Call& call) {
    const auto settings = call.Settings<RouletteSettings>("roulette");
    const bool anyWeight =
        std::ranges::any_of(settings.prizes, [](const Prize& p) { return p.weight > 0; });
    Require(anyWeight, Status::ConditionNotMet);
    Wallet& wallet = call.GetWallet();
    // The free spin goes first; a ticket only when it is still coming back. Either is spun for a
    // video, which counts as any other.
    wallet.Spend(wallet.Count(kFreeSpin) > 0 ? kFreeSpin : kTicket, 1);
    CountMission(call, Quest::Videos);

    Spins& spins = call.State<Spins>("roulette");
    const int slot = Draw(call.GetPlayer().id, settings.prizes, spins.count++);
    const Prize& prize = settings.prizes[slot];
    if (prize.type == "GEM") wallet.Add(kGem, prize.value);
    return SlotRecord(prize, slot);
}

const Feature kRoulette({
    {"game/roulette", ShowWheel},
    {"usergame/roulette_obtain", Spin},
});

}  // namespace
}  // namespace quillmere::standin
