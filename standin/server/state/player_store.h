#pragma once

#include <functional>

#include <optional>

#include "standin/server/content/wording.h"
#include "standin/server/state/database.h"
#include "standin/server/state/progress.h"

namespace quillmere::standin {

struct Player {
    std::int64_t id = 0;
    std::string account;
    Language language = Language::English;
    bool consented = false;
    /// The service on which the account was made, whose days count out its daily grants whatever
    /// the language of a later login: a day of one service is never paid again in the other's.
    Language service = Language::English;
};

/// A stock of one kind of goods.
struct Holding {
    int count = 0;
    std::int64_t chargingSince = 0;
};

/// Every player's state. Session ids and tokens are kept only as digests.
class PlayerStore {
public:
    explicit PlayerStore(const std::filesystem::path& file);
    /// A damaged file is set aside as NAME.damaged (NAME.2.damaged and on when an earlier copy lies
    /// there), with `warn` told, and a new one started, which records it for `TellKeptAside`. One
    /// that is sound but cannot be written yet, on a full disk, is kept: `warn` is told, and each
    /// request fails until the store can be made ready.
    static PlayerStore OpenOrSetAside(const std::filesystem::path& file,
                                      const std::function<void(const std::string&)>& warn);

    /// Throws while the store cannot be made ready.
    Database::Transaction Begin();

    /// Whether an earlier database was set aside for damage and nobody has been told yet; true
    /// once, for the first to ask.
    bool TellKeptAside();

    /// Makes the account on its first login, on the service of `language`, and ends its previous
    /// session.
    Player LogIn(const std::string& account, const std::string& token, const std::string& sessionId,
                 Language language);
    std::optional<Player> FindBySession(const std::string& sessionId);
    /// Only with the token of the account's latest login.
    std::optional<Player> FindByToken(const std::string& account, const std::string& token);
    std::optional<Player> LatestLogin();
    void Save(const Player& player);
    void Delete(const Player& player);

    std::optional<Holding> LoadHolding(const Player& player, int goods);
    void SaveHolding(const Player& player, int goods, Holding holding);

    std::optional<Progress> LoadProgress(const Player& player, int title);
    void SaveProgress(const Player& player, int title, const Progress& progress);

    /// A feature's own state of the player, as it was stored under that name.
    std::optional<nlohmann::json> LoadDocument(const Player& player, const std::string& name);
    void SaveDocument(const Player& player, const std::string& name, const nlohmann::json& state);

    /// The answers to the player's latest requests, kept for when one is sent again, in this
    /// session or a later one: the answer to `subject` under that key, none for another request.
    std::optional<Json> FindAnswer(const Player& player, std::int64_t seq, const std::string& path,
                                   const std::string& subject);
    void RememberAnswer(const Player& player, std::int64_t seq, const std::string& path,
                        const std::string& subject, const Json& answer);

private:
    struct Unprepared {};
    PlayerStore(const std::filesystem::path& file, Unprepared) : mDatabase(file) {}
    /// Makes the tables, and brings an older file up to date.
    void Prepare();
    void RecordKeptAside(const std::string& file);

    Database mDatabase;
    bool mPrepared = false;
};

}  // namespace quillmere::standin
