#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/decoder.h"

namespace quillmere::engine {

/// One sound on its way to the device. The main thread steers it through the atomic members;
/// everything else belongs to the device's thread.
class Voice {
public:
    Voice(std::unique_ptr<Decoder> decoder, double startSeconds, float initialGain);

    std::atomic<float> gain;
    std::atomic<bool> loop = false;
    std::atomic<bool> paused = false;
    /// Fades out within one buffer, so that stopping does not click.
    std::atomic<bool> stopped = false;

    /// Adds to `out`. False once the voice has ended.
    bool MixInto(std::span<StereoFrame> out, int outputRate);

private:
    StereoFrame NextFrame();

    std::unique_ptr<Decoder> mDecoder;
    std::array<StereoFrame, 512> mBuffer;
    std::span<const StereoFrame> mUnread;
    StereoFrame mPrevious;
    StereoFrame mNext;
    double mPhase = 2;
    float mAppliedGain;
    bool mEnded = false;
};

/// Sums the voices for the device.
class Mixer {
public:
    static constexpr int kSampleRate = 44100;

    void Add(std::shared_ptr<Voice> voice);
    /// Fills `out`. Called on the device's thread.
    void Mix(std::span<StereoFrame> out);
    /// Only while no device is calling Mix.
    void Clear();

private:
    // New voices wait here, so that the main thread never waits for decoding.
    std::mutex mArrivalsMutex;
    std::vector<std::shared_ptr<Voice>> mArrivals;
    std::vector<std::shared_ptr<Voice>> mVoices;
};

}  // namespace quillmere::engine
