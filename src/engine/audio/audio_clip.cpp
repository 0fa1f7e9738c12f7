/*
 * Keeps a whole audio file in memory and opens decoders over the shared bytes on request.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/decoder.h"
#include "engine/scene/assets.h"

namespace quillmere::engine {

std::shared_ptr<AudioClip> AudioClip::Load(AssetFile file) {
    return std::make_shared<AudioClip>(std::move(file.name), std::move(file.bytes));
}

AudioClip::AudioClip(std::string name, std::string file)
    : mName(std::move(name)), mFile(std::make_shared<const std::string>(std::move(file))) {
    const std::unique_ptr<Decoder> decoder = OpenDecoder();
    // Divided as doubles, since a float holds whole numbers exactly only up to 16,777,216; 441,000
    // frames at 44,100 Hz make 10 s.
    mLength =
        static_cast<float>(static_cast<double>(decoder->FrameCount()) / decoder->SampleRate());
}

std::unique_ptr<Decoder> AudioClip::OpenDecoder() const {
    return Decoder::Open(mFile);
}

}  // namespace quillmere::engine
