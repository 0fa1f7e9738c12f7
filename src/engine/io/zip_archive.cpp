#include "engine/io/zip_archive.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>

#include "engine/base/strings.h"
#include "engine/io/files.h"

namespace quillmere::engine {
namespace {

/// Takes over the source, which is null when making it has filled in `error`.
zip_t* OpenSource(zip_source_t* source, zip_error_t& error) {
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (archive) return archive;
    zip_source_free(source);
    throw IoError(reason);
}

}  // namespace

ZipArchive::ZipArchive() : mZip(nullptr, &zip_discard) {}

ZipArchive ZipArchive::FromFile(const std::filesystem::path& file) {
    zip_error_t error;
    zip_error_init(&error);
    ZipArchive archive;
    archive.mZip.reset(OpenSource(zip_source_file_create(file.c_str(), 0, -1, &error), error));
    archive.ReadIndex();
    return archive;
}

ZipArchive ZipArchive::FromBytes(std::vector<char> bytes) {
    ZipArchive archive;
    archive.mBytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(archive.mBytes.data(), archive.mBytes.size(), 0, &error);
    archive.mZip.reset(OpenSource(source, error));
    archive.ReadIndex();
    return archive;
}

void ZipArchive::ReadIndex() {
    const auto count = static_cast<std::uint64_t>(zip_get_num_entries(mZip.get(), 0));
    std::uint64_t total = 0;
    for (std::uint64_t index = 0; index < count; ++index) {
        zip_stat_t entry;
        if (zip_stat_index(mZip.get(), index, 0, &entry) != 0)
            throw IoError(zip_strerror(mZip.get()));

        const std::string path = entry.name;
        if (path.ends_with('/')) continue;
        if (!std::ranges::all_of(Split(path, '/'), IsSafeFileName)) {
            throw IoError(fmt::format("The entry \"{}\" leaves the archive", path));
        }
        total += entry.size;
        if (entry.size > kMaxEntrySize || total > kMaxTotalSize) {
            throw IoError(fmt::format("The entry \"{}\" is too large", path));
        }
        if (mEntries.try_emplace(path, Entry{index, entry.size}).second) mPaths.push_back(path);
    }
    if (mPaths.empty()) throw IoError("The archive is empty");
}

std::string ZipArchive::Read(std::string_view path) const {
    const auto found = mEntries.find(path);
    if (found == mEntries.end()) throw IoError(fmt::format("There is no entry \"{}\"", path));
    const Entry& entry = found->second;

    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
        zip_fopen_index(mZip.get(), entry.index, 0), &zip_fclose);
    std::string bytes(entry.size, '\0');
    // Reading on past the end runs the checksum, and catches an entry that lied about its size.
    char extra = 0;
    if (!file || zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes) ||
        zip_fread(file.get(), &extra, 1) != 0) {
        throw IoError(fmt::format("The entry \"{}\" is damaged", path));
    }
    return bytes;
}

}  // namespace quillmere::engine
