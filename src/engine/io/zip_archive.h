#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace quillmere::engine {

class Stream;

/// Reads the entries of a ZIP file on demand. An archive that is damaged, names an entry outside
/// itself or announces more than the limits is refused with IoError.
class ZipArchive {
public:
    static constexpr std::uint64_t kMaxEntrySize = 128 << 20;
    static constexpr std::uint64_t kMaxTotalSize = 1 << 30;

    static ZipArchive FromFile(const std::filesystem::path& file);
    /// Keeps the stream, and reads from it only what is asked for.
    static ZipArchive FromStream(std::unique_ptr<Stream> stream);

    /// The paths of the files, in the archive's order.
    const std::vector<std::string>& Paths() const { return mPaths; }
    /// Throws IoError for an unknown path, and for bytes that fail their size or checksum.
    std::string Read(std::string_view path) const;
    /// Reads every entry through its checksum, and throws IoError for the first that fails. Once
    /// `stop` is asked, it ends early with the rest unread.
    void Verify(const std::stop_token& stop = {}) const;

private:
    struct Entry {
        std::uint64_t index;
        std::uint64_t size;
    };

    ZipArchive();
    void ReadIndex();
    const Entry& Find(std::string_view path) const;
    /// Reads the entry into `buffer`, `chunk` bytes a call: where it ends, if `buffer` holds it
    /// all, else over its start each time. Throws IoError when the bytes fail.
    void ReadWhole(std::string_view path, const Entry& entry, std::string& buffer,
                   std::size_t chunk) const;

    std::unique_ptr<zip, void (*)(zip*)> mZip;
    std::vector<std::string> mPaths;
    std::map<std::string, Entry, std::less<>> mEntries;
};

}  // namespace quillmere::engine
