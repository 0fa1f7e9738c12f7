/*
 * Wraps one SQLite connection: statements are prepared, bound, stepped to the end and returned as
 * rows that own their values. Every failed call outside a rollback goes through one function,
 * which turns the connection's last error into an exception. Transactions are savepoints on the
 * same connection, so they can be opened inside each other.
 */
#include "standin/server/state/database.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string_view>

#include "standin/server/state/data_folder.h"

namespace quillmere::standin {
namespace {

/// How long a request waits for another connection's lock on the file, well within the time that
/// the game waits for an answer, before it fails.
constexpr int kBusyTimeoutMs = 2000;

/// SQLite refuses a longer name, keeping room after it for its journal's, and says only that it
/// cannot open the file. It counts the name with its links followed.
bool FitsSqlite(const std::filesystem::path& file) {
    // These 8 bytes count against the limit too: with a limit of 512, a name of 504 bytes fits and
    // one of 505 does not.
    constexpr std::size_t kJournalSuffix = std::string_view("-journal").size();
    std::error_code error;
    std::filesystem::path full = std::filesystem::weakly_canonical(file, error);
    if (error) full = std::filesystem::absolute(file, error);
    return full.native().size() + kJournalSuffix <=
           static_cast<std::size_t>(sqlite3_vfs_find(nullptr)->mxPathname);
}

int Bind(sqlite3_stmt* statement, int index, const Database::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must stay alive
        // until the statement is done. Run's parameters do.
        return sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }
    return sqlite3_bind_int64(statement, index, std::get<std::int64_t>(value));
}

Database::Row ReadRow(sqlite3_stmt* statement) {
    std::vector<Database::Value> values;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        if (sqlite3_column_type(statement, column) == SQLITE_TEXT) {
            values.emplace_back(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
        } else {
            // Whatever is not text is read as an integer, so a NULL column gives 0.
            values.emplace_back(std::int64_t{sqlite3_column_int64(statement, column)});
        }
    }
    return Database::Row(std::move(values));
}

}  // namespace

Database::Database(const std::filesystem::path& file) : mConnection(nullptr, sqlite3_close) {
    if (!FitsSqlite(file)) {
        throw FolderPathTooLong(
            fmt::format("player database: the path {} is too long", file.string()));
    }
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(file.c_str(), &connection);
    // Owned before the result is looked at, because a failed open usually still yields a handle,
    // which holds the error message and must be closed.
    mConnection.reset(connection);
    if (result != SQLITE_OK) {
        Fail();
    }
    sqlite3_busy_timeout(connection, kBusyTimeoutMs);
}

void Database::RunScript(const char* statements) {
    if (sqlite3_exec(mConnection.get(), statements, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail();
    }
}

std::vector<Database::Row> Database::Run(const char* statement,
                                         std::initializer_list<Value> parameters) {
    sqlite3_stmt* prepared = nullptr;
    // Only the first statement in the string is compiled; several at once need RunScript.
    if (sqlite3_prepare_v2(mConnection.get(), statement, -1, &prepared, nullptr) != SQLITE_OK) {
        Fail();
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(prepared, sqlite3_finalize);
    int index = 0;
    for (const Value& parameter : parameters) {
        // SQLite numbers parameters from 1, hence the increment before use.
        if (Bind(prepared, ++index, parameter) != SQLITE_OK) {
            Fail();
        }
    }
    std::vector<Row> rows;
    // Stepping is what executes the statement, so one that returns no rows still needs this first
    // call.
    int result = sqlite3_step(prepared);
    for (; result == SQLITE_ROW; result = sqlite3_step(prepared)) {
        rows.push_back(ReadRow(prepared));
    }
    if (result != SQLITE_DONE) {
        Fail();
    }
    return rows;
}

void Database::Fail() const {
    const std::string message =
        std::string("player database: ") + sqlite3_errmsg(mConnection.get());
    // The low byte is the primary code, whatever detail an extended code adds above it: 267 & 0xFF
    // is 11, SQLITE_CORRUPT.
    const int code = sqlite3_errcode(mConnection.get()) & 0xFF;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) throw DatabaseDamaged(message);
    throw std::runtime_error(message);
}

Database::Transaction::Transaction(Database& database) : mDatabase(database) {
    // The outermost savepoint starts a real transaction. Inner ones may share the name, since
    // SQLite picks the newest match.
    mDatabase.RunScript("SAVEPOINT request");
}

Database::Transaction::~Transaction() {
    if (!mCommitted) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow.
        // RunScript is avoided because it can throw, which a destructor must not do.
        sqlite3_exec(mDatabase.mConnection.get(), "ROLLBACK TO request; RELEASE request", nullptr,
                     nullptr, nullptr);
    }
}

void Database::Transaction::Commit() {
    mDatabase.RunScript("RELEASE request");
    // Set only after the release succeeds, so a failed commit is still rolled back by the
    // destructor.
    mCommitted = true;
}

}  // namespace quillmere::standin
