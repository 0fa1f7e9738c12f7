#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/stream.h"

namespace quillmere::engine {

/// Whether a name from outside (a server answer, a bundle) is one plain file name, so that it can
/// be joined to a folder without leaving it.
bool IsSafeFileName(std::string_view name);
/// `folder` / `name`; throws IoError when the name is not safe.
std::filesystem::path FileIn(const std::filesystem::path& folder, std::string_view name);

bool FileExists(const std::filesystem::path& file);
bool FolderExists(const std::filesystem::path& folder);

/// The bytes of a file; throws IoError.
std::string ReadFile(const std::filesystem::path& file);
std::optional<std::string> TryReadFile(const std::filesystem::path& file);
/// Replaces the file atomically, making its folder when needed; throws IoError.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
/// Makes the folder and its parents; throws IoError.
void CreateFolder(const std::filesystem::path& folder);

/// Where a damaged file is kept beside itself: NAME.damaged, or NAME.2.damaged and on when an
/// earlier copy lies there already, so that none is ever written over.
std::filesystem::path SetAsideName(const std::filesystem::path& file);

/// Both tell whether anything was removed.
bool RemoveFile(const std::filesystem::path& file);
bool RemoveFolder(const std::filesystem::path& folder);

/// A file written bit by bit beside its target, which it replaces only on Commit.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();

    void Append(std::string_view bytes);
    /// Waits until the bytes are safely stored: the slow part of Commit, which may be done ahead
    /// of it on another thread.
    void Flush();
    void Commit();

private:
    std::filesystem::path mTarget;
    std::filesystem::path mPartial;
    FileStream mStream;
    bool mFlushed = false;
    bool mCommitted = false;
};

}  // namespace quillmere::engine
