#include "engine/io/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <thread>

namespace quillmere::engine {
namespace {

namespace fs = std::filesystem;

// Leaves room for the suffix of a partial file within the usual limit of 255 bytes.
constexpr std::size_t kMaxFileName = 230;
constexpr std::uintmax_t kLargeFile = 4 << 20;

/// Two writers of one target must not share a partial file, so each claims its own by creating
/// it: a name that another writer made first is taken. Any other failure is left to the opening
/// of the file, which says it.
fs::path PreparePartial(const fs::path& target) {
    if (target.has_parent_path()) CreateFolder(target.parent_path());
    for (int number = 0;; ++number) {
        fs::path partial = fmt::format("{}.{}.partial", target.string(), number);
        const int claim = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (claim >= 0) ::close(claim);
        if (claim >= 0 || errno != EEXIST) return partial;
    }
}

}  // namespace

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxFileName || name == "." || name == "..") return false;
    return std::ranges::none_of(
        name, [](unsigned char c) { return c < ' ' || c == 0x7f || c == '/' || c == '\\'; });
}

fs::path FileIn(const fs::path& folder, std::string_view name) {
    if (!IsSafeFileName(name)) throw IoError(fmt::format("\"{}\" is not a plain file name", name));
    return folder / name;
}

bool FileExists(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

bool FolderExists(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error);
}

std::string ReadFile(const fs::path& file) {
    if (FolderExists(file)) throw IoError(fmt::format("{} is a folder", file.string()));
    FileStream stream(file);
    std::string bytes(static_cast<std::size_t>(stream.Length()), '\0');
    bytes.resize(stream.Read(bytes));
    return bytes;
}

std::optional<std::string> TryReadFile(const fs::path& file) {
    try {
        return ReadFile(file);
    } catch (const IoError&) {
        return std::nullopt;
    }
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    AtomicFile output(file);
    output.Append(bytes);
    output.Commit();
}

void CreateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw IoError(fmt::format("Cannot create {}: {}", folder.string(), error.message()));
}

fs::path SetAsideName(const fs::path& file) {
    for (int number = 1;; ++number) {
        fs::path name = number == 1 ? fmt::format("{}.damaged", file.string())
                                    : fmt::format("{}.{}.damaged", file.string(), number);
        if (std::error_code ignored; !fs::exists(fs::symlink_status(name, ignored))) return name;
    }
}

bool RemoveFile(const fs::path& file) {
    std::error_code error;
    if (!FileExists(file)) return false;
    if (fs::file_size(file, error) < kLargeFile) return fs::remove(file, error);

    // Freeing a large file's space takes longer than a frame, and falls to whoever closes it last.
    std::ifstream lastHandle(file);
    const bool removed = fs::remove(file, error);
    std::thread([handle = std::move(lastHandle)]() mutable { handle.close(); }).detach();
    return removed;
}

bool RemoveFolder(const fs::path& folder) {
    if (!FolderExists(folder)) return false;
    std::error_code error;
    fs::remove_all(folder, error);
    return !error;
}

AtomicFile::AtomicFile(fs::path target)
    : mTarget(std::move(target)),
      mPartial(PreparePartial(mTarget)),
      mStream(mPartial, FileStream::Mode::Create) {}

AtomicFile::~AtomicFile() {
    if (!mCommitted) RemoveFile(mPartial);
}

void AtomicFile::Append(std::string_view bytes) {
    mFlushed = false;
    mStream.WriteBytes(bytes);
}

void AtomicFile::Flush() {
    if (!mFlushed) mStream.Flush();
    mFlushed = true;
}

void AtomicFile::Commit() {
    Flush();
    std::error_code error;
    fs::rename(mPartial, mTarget, error);
    if (error) throw IoError(fmt::format("Cannot write {}: {}", mTarget.string(), error.message()));
    mCommitted = true;
}

}  // namespace quillmere::engine
