/*
 * Holds the players and the push consents in memory, and reads and writes them as one JSON file.
 * The constructor loads the file, or sets it aside when it is damaged; later changes stay in
 * memory until Save is called. The lookups return pointers into the list of players, which Add may
 * move, so do not hold one across Add or Guest.
 */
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
    // The base fixes the length: 7 added gives 20'000'000'007, and even a full billion gives
    // 21'000'000'000.
    return 20'000'000'000 + engine::World::Current().GetRandom().Range(0, 1'000'000'000);
}

template <class Predicate>
Store::Player* FindIf(std::vector<Store::Player>& players, Predicate matches) {
    const auto found = std::ranges::find_if(players, matches);
    return found == players.end() ? nullptr : &*found;
}

}  // namespace

// The fresh device id stands unless Load replaces it with the stored one.
Store::Store(std::filesystem::path file) : deviceId(NewId()), mFile(std::move(file)) {
    // With an error code is_directory does not throw; on an error it returns false, and the read
    // below decides.
    if (std::error_code ignored; std::filesystem::is_directory(mFile, ignored)) {
        SetAside("a folder is in its place");
        return;
    }
    const auto text = engine::TryReadFile(mFile);
    if (!text) return;
    try {
        Load(*text);
    } catch (const std::exception& error) {
        SetAside(error.what());
    }
}

// Throws on malformed JSON, a missing field or a wrong type; the constructor catches that and sets
// the file aside.
void Store::Load(const std::string& text) {
    // Read whole before anything is taken, so that a damaged file leaves the store empty.
    const engine::Json json = engine::ParseJson(text);
    std::vector<Player> players;
    for (const engine::Json& player : json.at("players")) {
        players.push_back(
            {player.at("id").get<std::int64_t>(), player.at("providers").get<std::vector<int>>()});
    }
    const auto device = json.at("deviceId").get<std::int64_t>();
    const auto last = json.at("lastPlayerId").get<std::int64_t>();
    const bool notices = json.at("agreesToNotices").get<bool>();
    const bool night = json.at("agreesAtNight").get<bool>();
    mPlayers = std::move(players);
    deviceId = device;
    lastPlayerId = last;
    agreesToNotices = notices;
    agreesAtNight = night;
}

// A phone keeps its accounts through anything the game does, so a damaged file is never written
// over: the accounts in it may still be recovered by hand, and the player's progress with them.
void Store::SetAside(const std::string& reason) {
    const std::filesystem::path kept = engine::SetAsideName(mFile);
    std::error_code failed;
    std::filesystem::rename(mFile, kept, failed);
    engine::LogWarning(failed ? "The SDK stand-in's accounts are damaged (" + reason +
                                    "), and could not be set aside: " + failed.message()
                              : "The SDK stand-in's accounts are damaged (" + reason +
                                    "); they are kept in " + kept.string() +
                                    " and a new store is started");
    // After a failed rename the damaged file is still in place, so this store never saves and
    // lives in memory only. After a good one, the next Save makes a new file.
    mUnwritable = static_cast<bool>(failed);
}

void Store::Save() const {
    // What could not be set aside is not written over.
    if (mUnwritable) return;
    engine::Json players = engine::Json::array();
    for (const Player& player : mPlayers)
        players.push_back({{"id", player.id}, {"providers", player.providers}});
    const engine::Json json = {{"players", players},
                               {"deviceId", deviceId},
                               {"lastPlayerId", lastPlayerId},
                               {"agreesToNotices", agreesToNotices},
                               {"agreesAtNight", agreesAtNight}};
    // A failed write does not reach the caller. The whole store is written each time, so a later
    // Save makes up for it.
    engine::Contain([&] { engine::WriteFile(mFile, engine::DumpJson(json)); });
}

Store::Player* Store::Find(std::int64_t id) {
    return FindIf(mPlayers, [id](const Player& player) { return player.id == id; });
}

// Null when no player has the provider.
Store::Player* Store::OwnerOf(int provider) {
    return FindIf(mPlayers, [provider](const Player& player) {
        return std::ranges::count(player.providers, provider) > 0;
    });
}

Store::Player& Store::Guest() {
    // A guest is known only by having no providers. Once one is added, that player is no longer
    // found here, and the next call makes a new guest.
    Player* guest = FindIf(mPlayers, [](const Player& player) { return player.providers.empty(); });
    return guest ? *guest : Add({});
}

Store::Player& Store::Add(std::vector<int> providers) {
    // A taken id is raised until it is free: if the draw ends in 5 and both 5 and 6 are taken, the
    // player gets 7.
    std::int64_t id = NewId();
    while (Find(id)) ++id;
    return mPlayers.emplace_back(Player{id, std::move(providers)});
}

}  // namespace quillmere::standin::native
