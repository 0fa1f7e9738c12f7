#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/event.h"

namespace quillmere::engine {

class Mixer;
class Voice;

/// The sound device. A World service that stays silent until the host calls `OpenDevice`.
class AudioOutput final : public Tracked {
public:
    AudioOutput();
    ~AudioOutput() override;
    static AudioOutput& Current();

    /// False, with a warning, when the machine has no device.
    bool OpenDevice();
    bool HasDevice() const { return mDevice != 0; }
    void Add(std::shared_ptr<Voice> voice);

    /// The output has changed; the argument tells whether it is another device now. A device that
    /// goes away is noticed here and replaced by the default one.
    Event<bool> onConfigurationChanged;

private:
    void CloseDevice();
    void ReplaceLostDevice();

    std::unique_ptr<Mixer> mMixer;
    std::uint32_t mDevice = 0;
};

}  // namespace quillmere::engine
