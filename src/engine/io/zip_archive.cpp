#include "engine/io/zip_archive.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>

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

/// A Stream as libzip's seekable source, which owns it.
class StreamSource {
public:
    static zip_source_t* Create(std::unique_ptr<Stream> stream, zip_error_t& error) {
        std::unique_ptr<StreamSource> self(new StreamSource(std::move(stream)));
        zip_source_t* source = zip_source_function_create(&Callback, self.get(), &error);
        if (source) static_cast<void>(self.release());
        return source;
    }

    ~StreamSource() { zip_error_fini(&mError); }

private:
    explicit StreamSource(std::unique_ptr<Stream> stream)
        : mStream(std::move(stream)), mLength(static_cast<zip_uint64_t>(mStream->Length())) {
        zip_error_init(&mError);
    }

    static zip_int64_t Callback(void* state, void* data, zip_uint64_t size,
                                zip_source_cmd_t command) {
        auto* self = static_cast<StreamSource*>(state);
        if (command == ZIP_SOURCE_FREE) {
            delete self;
            return 0;
        }
        // No exception may pass through the library.
        try {
            return self->Run(command, data, size);
        } catch (const std::exception&) {
            zip_error_set(&self->mError, ZIP_ER_READ, EIO);
            return -1;
        }
    }

    zip_int64_t Run(zip_source_cmd_t command, void* data, zip_uint64_t size) {
        switch (command) {
            case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_SEEKABLE;
            case ZIP_SOURCE_OPEN: mStream->Seek(0); return 0;
            case ZIP_SOURCE_CLOSE: return 0;
            case ZIP_SOURCE_READ:
                return static_cast<zip_int64_t>(mStream->Read({static_cast<char*>(data), size}));
            case ZIP_SOURCE_TELL: return mStream->Position();
            case ZIP_SOURCE_SEEK: {
                const zip_int64_t position = zip_source_seek_compute_offset(
                    static_cast<zip_uint64_t>(mStream->Position()), mLength, data, size, &mError);
                if (position < 0) return -1;
                mStream->Seek(position);
                return 0;
            }
            case ZIP_SOURCE_STAT: {
                auto* status = static_cast<zip_stat_t*>(data);
                zip_stat_init(status);
                status->size = mLength;
                status->valid = ZIP_STAT_SIZE;
                return sizeof(zip_stat_t);
            }
            case ZIP_SOURCE_ERROR: return zip_error_to_data(&mError, data, size);
            default: zip_error_set(&mError, ZIP_ER_OPNOTSUPP, 0); return -1;
        }
    }

    std::unique_ptr<Stream> mStream;
    zip_uint64_t mLength;
    zip_error_t mError;
};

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

ZipArchive ZipArchive::FromStream(std::unique_ptr<Stream> stream) {
    zip_error_t error;
    zip_error_init(&error);
    ZipArchive archive;
    archive.mZip.reset(OpenSource(StreamSource::Create(std::move(stream), error), error));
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
    const Entry& entry = Find(path);
    std::string bytes(entry.size, '\0');
    ReadWhole(path, entry, bytes, bytes.size());
    return bytes;
}

void ZipArchive::Verify(const std::stop_token& stop) const {
    // Through one small buffer, so that a large entry costs no room of its size.
    constexpr std::size_t kChunk = 64 << 10;
    std::string buffer(kChunk, '\0');
    for (const std::string& path : mPaths) {
        if (stop.stop_requested()) return;
        ReadWhole(path, mEntries.find(path)->second, buffer, kChunk);
    }
}

const ZipArchive::Entry& ZipArchive::Find(std::string_view path) const {
    const auto found = mEntries.find(path);
    if (found == mEntries.end()) throw IoError(fmt::format("There is no entry \"{}\"", path));
    return found->second;
}

void ZipArchive::ReadWhole(std::string_view path, const Entry& entry, std::string& buffer,
                           std::size_t chunk) const {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
        zip_fopen_index(mZip.get(), entry.index, 0), &zip_fclose);
    bool sound = file != nullptr;
    // `buffer` takes the entry whole, or a chunk of it at a time.
    for (std::uint64_t left = entry.size; sound && left > 0;) {
        const std::size_t count = std::min<std::uint64_t>(left, chunk);
        const std::uint64_t at = buffer.size() >= entry.size ? entry.size - left : 0;
        sound = zip_fread(file.get(), buffer.data() + at, count) == static_cast<zip_int64_t>(count);
        left -= count;
    }
    // Reading on past the end runs the checksum, and catches an entry that lied about its size.
    char extra = 0;
    if (!sound || zip_fread(file.get(), &extra, 1) != 0) {
        throw IoError(fmt::format("The entry \"{}\" is damaged", path));
    }
}

}  // namespace quillmere::engine
