/*
 * Gives the server's state code a small interface to SQLite in which values are either 64-bit
 * integers or text. Queries return rows that stay valid after their statement is gone, and a
 * scoped transaction groups several calls on one connection.
 */
#pragma once

#include <stdexcept>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace quillmere::standin {

/// What a file that is not a database, or a damaged one, throws.
struct DatabaseDamaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// An SQLite connection. Failures throw std::runtime_error.
class Database {
public:
    using Value = std::variant<std::int64_t, std::string>;

    class Row {
    public:
        explicit Row(std::vector<Value> values) : mValues(std::move(values)) {}
        // Throws std::bad_variant_access if the column holds text, and std::out_of_range if there
        // is no such column. The index 0 follows the order of the types in Value.
        std::int64_t Number(std::size_t column) const { return std::get<0>(mValues.at(column)); }
        const std::string& Text(std::size_t column) const {
            return std::get<1>(mValues.at(column));
        }

    private:
        std::vector<Value> mValues;
    };

    /// Rolls back unless committed. Transactions nest.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // For a nested transaction this only hands the changes to the outer one, which can still
        // undo them.
        void Commit();

    private:
        Database& mDatabase;
        bool mCommitted = false;
    };

    explicit Database(const std::filesystem::path& file);

    void RunScript(const char* statements);
    std::vector<Row> Run(const char* statement, std::initializer_list<Value> parameters = {});

private:
    [[noreturn]] void Fail() const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> mConnection;
};

}  // namespace quillmere::standin
