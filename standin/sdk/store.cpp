#include "standin/sdk/store.h"

#include <algorithm>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/scene/world.h"

namespace quillmere::standin::native {
namespace {

/// Eleven digits.
std::int64_t NewId() {
    return 20'000'000'000 + engine::World::Current().GetRandom().Range(0, 1'000'000'000);
}

template <class Predicate>
Store::Player* FindIf(std::vector<Store::Player>& players, Predicate matches) {
    const auto found = std::ranges::find_if(players, matches);
    return found == players.end() ? nullptr : &*found;
}

}  // namespace

Store::Store(std::filesystem::path file) : deviceId(NewId()), mFile(std::move(file)) {
    try {
        if (const auto text = engine::TryReadFile(mFile)) Load(*text);
    } catch (const std::exception& error) {
        engine::LogWarning(std::string("The SDK stand-in's accounts are damaged: ") + error.what());
    }
}

void Store::Load(const std::string& text) {
    const engine::Json json = engine::ParseJson(text);
    for (const engine::Json& player : json.at("players")) {
        mPlayers.push_back(
            {player.at("id").get<std::int64_t>(), player.at("providers").get<std::vector<int>>()});
    }
    json.at("deviceId").get_to(deviceId);
    json.at("lastPlayerId").get_to(lastPlayerId);
    json.at("agreesToNotices").get_to(agreesToNotices);
    json.at("agreesAtNight").get_to(agreesAtNight);
}

void Store::Save() const {
    engine::Json players = engine::Json::array();
    for (const Player& player : mPlayers)
        players.push_back({{"id", player.id}, {"providers", player.providers}});
    const engine::Json json = {{"players", players},
                               {"deviceId", deviceId},
                               {"lastPlayerId", lastPlayerId},
                               {"agreesToNotices", agreesToNotices},
                               {"agreesAtNight", agreesAtNight}};
    engine::Contain([&] { engine::WriteFile(mFile, engine::DumpJson(json)); });
}

Store::Player* Store::Find(std::int64_t id) {
    return FindIf(mPlayers, [id](const Player& player) { return player.id == id; });
}

Store::Player* Store::OwnerOf(int provider) {
    return FindIf(mPlayers, [provider](const Player& player) {
        return std::ranges::count(player.providers, provider) > 0;
    });
}

Store::Player& Store::Guest() {
    Player* guest = FindIf(mPlayers, [](const Player& player) { return player.providers.empty(); });
    return guest ? *guest : Add({});
}

Store::Player& Store::Add(std::vector<int> providers) {
    std::int64_t id = NewId();
    while (Find(id)) ++id;
    return mPlayers.emplace_back(Player{id, std::move(providers)});
}

}  // namespace quillmere::standin::native
