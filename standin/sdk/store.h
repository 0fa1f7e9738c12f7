#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quillmere::standin::native {

/// What the publisher remembers between runs, in one file. The phone is taken to hold one identity
/// with each provider, so a provider belongs to at most one player.
class Store {
public:
    struct Player {
        std::int64_t id = 0;
        /// None for a guest.
        std::vector<int> providers;
    };

    /// A missing file starts an empty store, and so does a damaged one, which is first set aside
    /// beside it as NAME.damaged.
    explicit Store(std::filesystem::path file);
    void Save() const;

    Player* Find(std::int64_t id);
    Player* OwnerOf(int provider);
    /// The guest of this phone, made when there is none.
    Player& Guest();
    Player& Add(std::vector<int> providers);

    std::int64_t deviceId = 0;
    /// Whom the implicit sign-in finds; 0 for nobody.
    std::int64_t lastPlayerId = 0;
    bool agreesToNotices = false;
    bool agreesAtNight = false;

private:
    void Load(const std::string& text);
    void SetAside(const std::string& reason);

    std::filesystem::path mFile;
    /// A damaged file that could not be set aside, and so must not be written over.
    bool mUnwritable = false;
    std::vector<Player> mPlayers;
};

}  // namespace quillmere::standin::native
