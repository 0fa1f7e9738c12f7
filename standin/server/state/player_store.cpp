#include "standin/server/state/player_store.h"

#include <fmt/format.h>

#include "standin/server/crypto.h"

namespace quillmere::standin {
namespace {

constexpr std::int64_t kAnswersKept = 64;

// The write-ahead log keeps a commit from waiting for the disk.
constexpr const char* kSchema = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    PRAGMA foreign_keys = ON;
    BEGIN;
    CREATE TABLE IF NOT EXISTS players (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        account TEXT NOT NULL UNIQUE,
        language INTEGER NOT NULL DEFAULT 2,
        consented INTEGER NOT NULL DEFAULT 0,
        token_digest TEXT NOT NULL,
        session_digest TEXT NOT NULL UNIQUE,
        login_order INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS holdings (
        player INTEGER NOT NULL REFERENCES players ON DELETE CASCADE,
        goods INTEGER NOT NULL,
        count INTEGER NOT NULL,
        charging_since INTEGER NOT NULL,
        PRIMARY KEY (player, goods));
    CREATE TABLE IF NOT EXISTS progress (
        player INTEGER NOT NULL REFERENCES players ON DELETE CASCADE,
        title INTEGER NOT NULL,
        state TEXT NOT NULL,
        PRIMARY KEY (player, title));
    CREATE TABLE IF NOT EXISTS documents (
        player INTEGER NOT NULL REFERENCES players ON DELETE CASCADE,
        name TEXT NOT NULL,
        state TEXT NOT NULL,
        PRIMARY KEY (player, name));
    CREATE TABLE IF NOT EXISTS answers (
        id INTEGER PRIMARY KEY,
        player INTEGER NOT NULL REFERENCES players ON DELETE CASCADE,
        seq INTEGER NOT NULL,
        path TEXT NOT NULL,
        answer TEXT NOT NULL,
        UNIQUE (player, seq, path));
    CREATE TABLE IF NOT EXISTS kept_aside (
        id INTEGER PRIMARY KEY,
        file TEXT NOT NULL,
        told INTEGER NOT NULL DEFAULT 0);
    COMMIT;
)";

// What brings a database of an earlier version up to date, each step in its own transaction;
// "PRAGMA user_version" counts the steps taken.
constexpr const char* kMigrations[] = {
    // The video counts of each title move out of its progress into the "videos" document.
    R"(
    INSERT OR REPLACE INTO documents (player, name, state)
        SELECT player, 'videos', json_object('titles', json_group_array(json_array(title,
            json_object('rewardChapter', IFNULL(json_extract(state, '$.videoRewardChapter'), 0),
                        'waited', IFNULL(json_extract(state, '$.waitVideos'), 0),
                        'waitDay', IFNULL(json_extract(state, '$.waitVideoDay'), 0)))))
        FROM progress GROUP BY player;
    UPDATE progress
        SET state = json_remove(state, '$.videoRewardChapter', '$.waitVideos', '$.waitVideoDay');
    )",
    // The costumes owned and worn in each title move into the "dress" document. A costume's key
    // names it a dress, as the story's own rule for dress tickets has it.
    R"(
    INSERT OR REPLACE INTO documents (player, name, state)
        SELECT player, 'dress', json_object('titles', json_group_array(json_array(title,
            json_object(
                'owned', json((SELECT json_group_array(item.value)
                               FROM json_each(progress.state, '$.items') AS item
                               WHERE item.value LIKE '%Dress%')),
                'worn', json((SELECT json_group_array(json_array(
                                  json_extract(member.value, '$[0]'),
                                  json_extract(member.value, '$[1].dress')))
                              FROM json_each(progress.state, '$.characters') AS member
                              WHERE IFNULL(json_extract(member.value, '$[1].dress'), '') != ''))))))
        FROM progress GROUP BY player;
    )",
    // Each player keeps one service for their daily grants: that of the latest login so far, in
    // whose days the grants already paid were most likely counted.
    R"(
    ALTER TABLE players ADD COLUMN service INTEGER NOT NULL DEFAULT 2;
    UPDATE players SET service = language;
    )",
    // A kept answer remembers what was asked, so that a key drawn again for another request is
    // not taken for a resend; the answers kept before say nothing of it and are let go.
    R"(
    DELETE FROM answers;
    ALTER TABLE answers ADD COLUMN subject TEXT NOT NULL DEFAULT '';
    )",
};

/// The first "NAME.damaged", then "NAME.2.damaged" and on, so that no earlier copy is replaced.
std::string FreeDamagedName(const std::filesystem::path& file) {
    for (int number = 1;; ++number) {
        const std::string name = number == 1 ? file.string() + ".damaged"
                                             : fmt::format("{}.{}.damaged", file.string(), number);
        if (std::error_code ignored; !std::filesystem::exists(name, ignored)) return name;
    }
}

std::optional<Player> FirstPlayer(const std::vector<Database::Row>& rows) {
    if (rows.empty()) {
        return std::nullopt;
    }
    const Database::Row& row = rows.front();
    return Player{row.Number(0), row.Text(1), static_cast<Language>(row.Number(2)),
                  row.Number(3) != 0, static_cast<Language>(row.Number(4))};
}

}  // namespace

PlayerStore::PlayerStore(const std::filesystem::path& file) : mDatabase(file) {
    Prepare();
}

void PlayerStore::Prepare() {
    try {
        mDatabase.RunScript(kSchema);
        const auto version = mDatabase.Run("PRAGMA user_version").front().Number(0);
        for (auto step = version; step < std::ssize(kMigrations); ++step) {
            Database::Transaction transaction(mDatabase);
            mDatabase.RunScript(kMigrations[step]);
            mDatabase.RunScript(fmt::format("PRAGMA user_version = {}", step + 1).c_str());
            transaction.Commit();
        }
    } catch (const std::runtime_error&) {
        // The schema's own transaction, should it have begun, so that a later attempt can begin.
        try {
            mDatabase.RunScript("ROLLBACK");
        } catch (const std::runtime_error&) {
        }
        throw;
    }
    mPrepared = true;
}

Database::Transaction PlayerStore::Begin() {
    if (!mPrepared) Prepare();
    return Database::Transaction(mDatabase);
}

PlayerStore PlayerStore::OpenOrSetAside(const std::filesystem::path& file,
                                        const std::function<void(const std::string&)>& warn) {
    // A full disk leaves the file sound, and what it holds is the players' progress: it is neither
    // set aside nor allowed to stop the server, whose requests fail until there is room.
    const auto open = [&] {
        PlayerStore store(file, Unprepared{});
        try {
            store.Prepare();
        } catch (const DatabaseDamaged&) {
            throw;
        } catch (const std::runtime_error& error) {
            warn(fmt::format("{} ({}); requests fail until it can be written", error.what(),
                             file.string()));
        }
        return store;
    };
    try {
        // A folder in its place could never be opened, and would stop the server at every start.
        if (std::error_code ignored; std::filesystem::is_directory(file, ignored)) {
            throw DatabaseDamaged("player database: a folder is in its place");
        }
        return open();
    } catch (const DatabaseDamaged& damage) {
        // Kept, with its journal, so that the players in it may still be recovered by hand.
        const std::string aside = FreeDamagedName(file);
        const std::string stem = aside.substr(file.string().size());
        for (const char* journal : {"", "-wal", "-shm"}) {
            std::filesystem::path from = file;
            from += journal;
            std::error_code missing;
            std::filesystem::rename(from, file.string() + journal + stem, missing);
        }
        warn(fmt::format("{} ({}); it is kept as {} and a new database is started", damage.what(),
                         file.string(), aside));
        PlayerStore store = open();
        store.RecordKeptAside(aside);
        return store;
    }
}

void PlayerStore::RecordKeptAside(const std::string& file) {
    // On a disk that cannot be written yet, the player goes untold rather than the server down.
    try {
        mDatabase.Run("INSERT INTO kept_aside (file) VALUES (?)", {file});
    } catch (const std::runtime_error&) {
    }
}

bool PlayerStore::TellKeptAside() {
    const auto untold = mDatabase.Run("SELECT id FROM kept_aside WHERE told = 0");
    if (untold.empty()) return false;
    mDatabase.Run("UPDATE kept_aside SET told = 1");
    return true;
}

Player PlayerStore::LogIn(const std::string& account, const std::string& token,
                          const std::string& sessionId, Language language) {
    // The service is the first login's only.
    mDatabase.Run(
        "INSERT INTO players (account, token_digest, session_digest, login_order, service)"
        " VALUES (?, ?, ?, (SELECT IFNULL(MAX(login_order), 0) + 1 FROM players), ?)"
        " ON CONFLICT (account) DO UPDATE SET token_digest = excluded.token_digest,"
        " session_digest = excluded.session_digest, login_order = excluded.login_order",
        {account, SecretDigest(token), SecretDigest(sessionId), static_cast<int>(language)});
    const Player player = FindBySession(sessionId).value();
    return player;
}

std::optional<Player> PlayerStore::FindBySession(const std::string& sessionId) {
    return FirstPlayer(mDatabase.Run(
        "SELECT id, account, language, consented, service FROM players WHERE session_digest = ?",
        {SecretDigest(sessionId)}));
}

std::optional<Player> PlayerStore::FindByToken(const std::string& account,
                                               const std::string& token) {
    return FirstPlayer(
        mDatabase.Run("SELECT id, account, language, consented, service FROM players"
                      " WHERE account = ? AND token_digest = ?",
                      {account, SecretDigest(token)}));
}

std::optional<Player> PlayerStore::LatestLogin() {
    return FirstPlayer(
        mDatabase.Run("SELECT id, account, language, consented, service FROM players ORDER BY "
                      "login_order DESC LIMIT 1"));
}

void PlayerStore::Save(const Player& player) {
    mDatabase.Run("UPDATE players SET language = ?, consented = ? WHERE id = ?",
                  {static_cast<int>(player.language), player.consented ? 1 : 0, player.id});
}

void PlayerStore::Delete(const Player& player) {
    mDatabase.Run("DELETE FROM players WHERE id = ?", {player.id});
}

std::optional<Holding> PlayerStore::LoadHolding(const Player& player, int goods) {
    const auto rows =
        mDatabase.Run("SELECT count, charging_since FROM holdings WHERE player = ? AND goods = ?",
                      {player.id, goods});
    if (rows.empty()) {
        return std::nullopt;
    }
    return Holding{static_cast<int>(rows.front().Number(0)), rows.front().Number(1)};
}

void PlayerStore::SaveHolding(const Player& player, int goods, Holding holding) {
    mDatabase.Run("REPLACE INTO holdings VALUES (?, ?, ?, ?)",
                  {player.id, goods, holding.count, holding.chargingSince});
}

std::optional<Progress> PlayerStore::LoadProgress(const Player& player, int title) {
    const auto rows = mDatabase.Run("SELECT state FROM progress WHERE player = ? AND title = ?",
                                    {player.id, title});
    if (rows.empty()) {
        return std::nullopt;
    }
    return nlohmann::json::parse(rows.front().Text(0)).get<Progress>();
}

void PlayerStore::SaveProgress(const Player& player, int title, const Progress& progress) {
    mDatabase.Run("REPLACE INTO progress VALUES (?, ?, ?)",
                  {player.id, title, nlohmann::json(progress).dump()});
}

std::optional<nlohmann::json> PlayerStore::LoadDocument(const Player& player,
                                                        const std::string& name) {
    const auto rows = mDatabase.Run("SELECT state FROM documents WHERE player = ? AND name = ?",
                                    {player.id, name});
    if (rows.empty()) {
        return std::nullopt;
    }
    return nlohmann::json::parse(rows.front().Text(0));
}

void PlayerStore::SaveDocument(const Player& player, const std::string& name,
                               const nlohmann::json& state) {
    mDatabase.Run("REPLACE INTO documents VALUES (?, ?, ?)", {player.id, name, state.dump()});
}

std::optional<Json> PlayerStore::FindAnswer(const Player& player, std::int64_t seq,
                                            const std::string& path, const std::string& subject) {
    const auto rows = mDatabase.Run(
        "SELECT answer FROM answers WHERE player = ? AND seq = ? AND path = ? AND subject = ?",
        {player.id, seq, path, subject});
    if (rows.empty()) {
        return std::nullopt;
    }
    return Json::parse(rows.front().Text(0));
}

void PlayerStore::RememberAnswer(const Player& player, std::int64_t seq, const std::string& path,
                                 const std::string& subject, const Json& answer) {
    // Through the players table, because the request may have deleted its own account. A key
    // taken before by another request now stands for this one.
    mDatabase.Run(
        "REPLACE INTO answers (player, seq, path, answer, subject)"
        " SELECT id, ?, ?, ?, ? FROM players WHERE id = ?",
        {seq, path, answer.dump(), subject, player.id});
    mDatabase.Run(
        "DELETE FROM answers WHERE player = ?1 AND id NOT IN"
        " (SELECT id FROM answers WHERE player = ?1 ORDER BY id DESC LIMIT ?2)",
        {player.id, kAnswersKept});
}

}  // namespace quillmere::standin
