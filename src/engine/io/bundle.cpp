#include "engine/io/bundle.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/strings.h"
#include "engine/io/stream.h"

namespace quillmere::engine {
namespace {

// A few milliseconds of reading and deciphering.
constexpr std::size_t kBytesPerFrame = 2 << 20;

/// Copies a stream into memory slice by slice, since the entries are read after it has closed.
class StreamCopy {
public:
    explicit StreamCopy(Stream& stream)
        : mStream(stream), mLength(static_cast<std::size_t>(stream.Length())) {
        if (mLength > ZipArchive::kMaxTotalSize) throw IoError("The file is too large");
        stream.Seek(0);
        mBytes.reserve(mLength);
    }

    /// True while more remains.
    bool ReadSlice() {
        const std::size_t start = mBytes.size();
        const std::size_t count = std::min(kBytesPerFrame, mLength - start);
        mBytes.resize(start + count);
        if (mStream.Read(std::span(mBytes).subspan(start)) != count) {
            throw IoError("The file ended early");
        }
        return mBytes.size() < mLength;
    }

    ZipArchive Open() { return ZipArchive::FromBytes(std::move(mBytes)); }

private:
    Stream& mStream;
    std::size_t mLength;
    std::vector<char> mBytes;
};

std::shared_ptr<Bundle> Refuse(std::string_view name, const IoError& error) {
    LogWarning(fmt::format("Cannot load the bundle {}: {}", name, error.what()));
    return nullptr;
}

}  // namespace

std::shared_ptr<Bundle> Bundle::LoadFromFile(const std::filesystem::path& file, std::string name) {
    try {
        return std::make_shared<Bundle>(ZipArchive::FromFile(file), name);
    } catch (const IoError& error) {
        return Refuse(name, error);
    }
}

std::shared_ptr<Bundle> Bundle::LoadFromStream(Stream& stream, std::string name) {
    try {
        StreamCopy copy(stream);
        while (copy.ReadSlice()) continue;
        return std::make_shared<Bundle>(copy.Open(), name);
    } catch (const IoError& error) {
        return Refuse(name, error);
    }
}

Task<std::shared_ptr<Bundle>> Bundle::LoadFromStreamAsync(std::unique_ptr<Stream> stream,
                                                          std::string name) {
    // A parameter would live on until the awaiting task lets go of this one.
    const std::unique_ptr<Stream> source = std::move(stream);
    try {
        StreamCopy copy(*source);
        while (copy.ReadSlice()) co_await NextFrame();
        co_return std::make_shared<Bundle>(copy.Open(), name);
    } catch (const IoError& error) {
        co_return Refuse(name, error);
    }
}

Bundle::Bundle(ZipArchive archive, std::string name)
    : mArchive(std::move(archive)), mName(std::move(name)) {
    for (const std::string& path : mArchive.Paths()) AddFile(path);
    Assets::Current().Mount(*this);
}

std::vector<std::string> Bundle::AssetNames() const {
    std::vector<std::string> names;
    for (const std::string& path : mArchive.Paths()) names.push_back(ToLower(path));
    return names;
}

}  // namespace quillmere::engine
