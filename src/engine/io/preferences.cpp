/*
 * Keeps preferences as strings in memory and mirrors them in a SQLite table. Getters and setters
 * touch only the map; each change notes its key, and `Save` writes the noted keys in one
 * transaction. A damaged file is renamed out of the way and a new one made. A file that cannot be
 * opened for another reason is only read, and changes wait until a `Save` manages to connect.
 * `Preferences` puts such a store in the World's root folder and ties its saves to pausing and
 * destruction.
 */
#include "engine/io/preferences.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <stdexcept>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
namespace {

// How long SQLite keeps trying for a lock that another connection holds, before it fails with an
// error that does not count as damage.
constexpr int kBusyTimeoutMs = 200;

// Copies the message and the code at once, as the next call on the same database may replace both.
struct DatabaseError : std::runtime_error {
    explicit DatabaseError(sqlite3* database)
        : std::runtime_error(sqlite3_errmsg(database)), code(sqlite3_errcode(database)) {}

    /// As opposed to a full disk, a lock or a missing right, which leave the file sound.
    bool IsDamage() const {
        // `SQLITE_ERROR` is also what a sound database gives when its table lacks the columns
        // named here, so such a file is set aside too.
        return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR;
    }

    int code;
};

void Execute(sqlite3* database, const char* sql) {
    if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw DatabaseError(database);
    }
}

class Statement {
public:
    Statement(sqlite3* database, const char* sql) : mDatabase(database) {
        if (sqlite3_prepare_v2(database, sql, -1, &mStatement, nullptr) != SQLITE_OK) {
            throw DatabaseError(database);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(mStatement); }

    /// True while there is a row.
    bool Step() {
        const int result = sqlite3_step(mStatement);
        if (result != SQLITE_ROW && result != SQLITE_DONE) throw DatabaseError(mDatabase);
        return result == SQLITE_ROW;
    }

    // Resets first, so that one statement serves many keys. `SQLITE_STATIC` makes SQLite read the
    // texts in place: they must live until `Step` returns. Parameters count from 1, hence the
    // increment before use.
    void Run(std::initializer_list<std::string_view> arguments) {
        sqlite3_reset(mStatement);
        int index = 0;
        for (const std::string_view text : arguments) {
            sqlite3_bind_text64(mStatement, ++index, text.data(), text.size(), SQLITE_STATIC,
                                SQLITE_UTF8);
        }
        Step();
    }

    // The text is asked for before its length, since fetching it may convert the value. It is
    // copied because the next step ends the pointer's life; a NULL gives an empty string.
    std::string Column(int index) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mStatement, index));
        return text ? std::string(text, sqlite3_column_bytes(mStatement, index)) : std::string();
    }

private:
    sqlite3* mDatabase;
    sqlite3_stmt* mStatement = nullptr;
};

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file)
    : mFile(std::move(file)), mDatabase(nullptr, &sqlite3_close) {
    // A folder in its place can never be opened, and would leave the store unsaved for good.
    if (std::error_code ignored; std::filesystem::is_directory(mFile, ignored)) {
        LogWarning("The preferences are damaged (a folder is in their place) and were set aside");
        SetAside();
        mWasSetAside = true;
    }
    try {
        // The inner try answers damage with a new file; the outer one takes every other failure,
        // and also a failure of that new file.
        try {
            Open();
        } catch (const DatabaseError& error) {
            if (!error.IsDamage()) throw;
            LogWarning(
                fmt::format("The preferences are damaged ({}) and were set aside", error.what()));
            SetAside();
            mWasSetAside = true;
            // `Open` may have read some rows before it met the damage.
            mValues.clear();
            Open();
        }
    } catch (const DatabaseError& error) {
        // A full disk or a missing right leaves the file sound: what it holds is still read, and
        // nothing is set aside. Changes wait in memory until a Save can write them.
        mDatabase.reset();
        ReadOnly();
        CannotSaveFor(fmt::format("Cannot open {} for writing ({})", mFile.string(), error.what()));
    }
}

PreferenceStore::~PreferenceStore() {
    Save();
}

void PreferenceStore::Open() {
    Connect();
    Statement rows(mDatabase.get(), "SELECT key, value FROM preferences");
    while (rows.Step()) mValues[rows.Column(0)] = rows.Column(1);
}

void PreferenceStore::Connect() {
    sqlite3* database = nullptr;
    const int result = sqlite3_open(mFile.c_str(), &database);
    // Kept before the result is tested: SQLite usually gives a handle even on failure, and it
    // holds the reason and must be closed.
    mDatabase.reset(database);
    if (result != SQLITE_OK) throw DatabaseError(database);

    // With a write-ahead log a commit survives a kill without making the frame wait for the disk.
    sqlite3_busy_timeout(database, kBusyTimeoutMs);
    Execute(database,
            "PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL;"
            "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY, value TEXT NOT NULL) "
            "WITHOUT ROWID");
}

void PreferenceStore::ReadOnly() {
    // Held alone, a database in write-ahead mode is read with its log but without the shared
    // memory file, which a full disk may leave unmade.
    const std::string ways[] = {mFile.string(), "file:" + mFile.string() + "?immutable=1"};
    for (const std::string& way : ways) {
        sqlite3* opened = nullptr;
        const int result =
            sqlite3_open_v2(way.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> database(opened, &sqlite3_close);
        if (result != SQLITE_OK) continue;
        try {
            Execute(database.get(), "PRAGMA locking_mode = EXCLUSIVE");
            Statement rows(database.get(), "SELECT key, value FROM preferences");
            // Filled aside, so that a read that breaks off halfway leaves `mValues` as it was and
            // the next way can be tried.
            std::map<std::string, std::string, std::less<>> read;
            while (rows.Step()) read[rows.Column(0)] = rows.Column(1);
            mValues = std::move(read);
            return;
        } catch (const DatabaseError&) {
        }
    }
}

// The database is closed before its files move. The log and the shared memory file go along under
// the same new name, as a log left behind could be taken for the new database's. A rename that
// fails, as for a file that is not there, is passed over.
void PreferenceStore::SetAside() {
    mDatabase.reset();
    const std::string name = mFile.string();
    const std::string aside = SetAsideName(mFile).string();
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::rename(name + suffix, aside + suffix, ignored);
    }
}

// Speaks once for a run of failures: the flag stays set until a `Save` writes its changes
// normally.
void PreferenceStore::CannotSaveFor(const std::string& reason) {
    if (std::exchange(mSaidCannotSave, true)) return;
    LogError(reason + ": changes are kept until they can be saved");
    Tell(CannotSave::NoRoom);
}

// The constructor can fail before there is anyone to tell, so the latest reason waits here for
// `SetOnCannotSave`.
void PreferenceStore::Tell(CannotSave why) {
    if (!mOnCannotSave) {
        mUntold = why;
        return;
    }
    mUntold.reset();
    mOnCannotSave(why);
}

void PreferenceStore::SetOnCannotSave(std::function<void(CannotSave)> tell) {
    mOnCannotSave = std::move(tell);
    if (const auto untold = mUntold; mOnCannotSave && untold) Tell(*untold);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return mValues.contains(key);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = mValues.find(key);
    return found == mValues.end() ? std::string(defaultValue) : found->second;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return TryParseInt(GetString(key)).value_or(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
    const auto [entry, isNew] = mValues.try_emplace(std::string(key));
    // A new key is marked even when its value is empty: `try_emplace` has just made an empty
    // entry, which would compare as equal.
    if (!isNew && entry->second == value) return;
    entry->second = std::move(value);
    MarkChanged(key);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    SetString(key, std::to_string(value));
}

// The key stays in `mChanged` though it has left the map, and `WriteChanges` takes that as a
// deletion.
void PreferenceStore::DeleteKey(std::string_view key) {
    if (mValues.erase(std::string(key)) > 0) MarkChanged(key);
}

void PreferenceStore::DeleteAll() {
    for (const auto& [key, value] : mValues) MarkChanged(key);
    mValues.clear();
}

// `mChanged` holds what is not yet on disk; `mHasFreshChanges` tells only whether something
// changed since the last `Save`. After a failed one the first is still filled and the second is
// false.
void PreferenceStore::MarkChanged(std::string_view key) {
    mChanged.emplace(key);
    mHasFreshChanges = true;
}

void PreferenceStore::Save() {
    mHasFreshChanges = false;
    if (mChanged.empty()) return;
    try {
        if (!mDatabase) Reconnect();
        WriteChanges();
        mChanged.clear();
        mSaidCannotSave = false;
    } catch (const DatabaseError& error) {
        // Without an open transaction this fails and changes nothing. `error` has its own copy of
        // the code, so the test below still sees the first failure.
        if (mDatabase) sqlite3_exec(mDatabase.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        if (error.IsDamage()) return Recreate(error.what());
        // Without a database the next `Save` connects anew.
        mDatabase.reset();
        CannotSaveFor(fmt::format("Cannot save the preferences ({})", error.what()));
    }
}

// Keys deleted in the meantime are in `mChanged` already, so they leave the file as well.
void PreferenceStore::Reconnect() {
    Connect();
    // What the file holds may be older than any value in memory.
    for (const auto& [key, value] : mValues) mChanged.insert(key);
}

// A file that opened but cannot take a write is damaged like one that cannot be opened: it is set
// aside, and a new one is made of every value still in memory.
void PreferenceStore::Recreate(const std::string& damage) {
    LogWarning(fmt::format("The preferences are damaged ({}) and were set aside", damage));
    SetAside();
    // Tried once: if the new file fails too, `mChanged` stays filled for a later `Save`.
    try {
        Reconnect();
        WriteChanges();
        mChanged.clear();
        // Nothing known is lost, but what the file alone held may be.
        if (!std::exchange(mSaidCannotSave, true)) Tell(CannotSave::Damaged);
    } catch (const DatabaseError& error) {
        mDatabase.reset();
        CannotSaveFor(fmt::format("Cannot save the preferences ({})", error.what()));
    }
}

// `BEGIN IMMEDIATE` asks for the write lock at once, so a busy database fails before a row is
// written. With "a" set and "b" deleted, one REPLACE and one DELETE are committed together.
void PreferenceStore::WriteChanges() {
    Statement put(mDatabase.get(), "REPLACE INTO preferences VALUES(?, ?)");
    Statement erase(mDatabase.get(), "DELETE FROM preferences WHERE key = ?");
    Execute(mDatabase.get(), "BEGIN IMMEDIATE");
    for (const std::string& key : mChanged) {
        if (const auto found = mValues.find(key); found != mValues.end()) {
            put.Run({key, found->second});
        } else {
            erase.Run({key});
        }
    }
    Execute(mDatabase.get(), "COMMIT");
}

Preferences::Preferences() : PreferenceStore(File()) {
    World& world = World::Current();
    // Only fresh changes are saved here, so a `Save` that has just failed is not repeated in this
    // phase. The pause handler saves whatever its flag says.
    world.On(Phase::Destruction).Add(*this, [this] {
        if (HasFreshChanges()) Save();
    });
    world.onPause.Add(*this, [this](bool) { Save(); });
}

Preferences& Preferences::Current() {
    return World::Current().Get<Preferences>();
}

std::filesystem::path Preferences::File() {
    return World::Current().Get<Folders>().Root() / "preferences.db";
}

}  // namespace quillmere::engine
