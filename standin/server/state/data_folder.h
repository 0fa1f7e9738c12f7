#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace quillmere::standin {

/// Another server already serves the data folder: two would take turns at the database's lock and
/// fail each other's requests.
struct FolderInUse : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The data folder lies on a path too long for the player database.
struct FolderPathTooLong : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Holds a server's data folder for as long as it lives. The lock is the system's, so it ends with
/// the process however that ends.
class FolderHold {
public:
    /// Throws FolderInUse when another server holds the folder. A folder in which the lock's file
    /// cannot even be made, such as one that cannot be written, is served without it, as `warn`
    /// says: no other server could write there either.
    FolderHold(const std::filesystem::path& folder,
               const std::function<void(const std::string&)>& warn);
    ~FolderHold();
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;

private:
    int mFile = -1;
};

}  // namespace quillmere::standin
