#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace quillmere::engine {

class Decoder;
struct AssetFile;

/// A sound. It stays encoded and is decoded while it plays.
class AudioClip {
public:
    static constexpr std::string_view kExtensions[] = {".ogg", ".wav"};
    static std::shared_ptr<AudioClip> Load(AssetFile file);

    /// Throws std::runtime_error for a damaged file.
    AudioClip(std::string name, std::string file);

    const std::string& Name() const { return mName; }
    /// In seconds.
    float Length() const { return mLength; }
    std::unique_ptr<Decoder> OpenDecoder() const;

private:
    std::string mName;
    std::shared_ptr<const std::string> mFile;
    float mLength = 0;
};

}  // namespace quillmere::engine
