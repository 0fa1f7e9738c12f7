/*
 * Resamples every playing voice to the output rate and sums them into the device's buffer. Mix
 * first takes in new arrivals, then lets each voice pull frames from its decoder and add them, and
 * drops those that report their end. Gain changes are spread over a buffer.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/numbers.h"

namespace quillmere::engine {
namespace {

float Limit(float sample) {
    return std::isnan(sample) ? 0 : std::clamp(sample, -1.0f, 1.0f);
}

}  // namespace

Voice::Voice(std::unique_ptr<Decoder> decoder, double startSeconds, float initialGain)
    : gain(initialGain),
      mDecoder(std::move(decoder)),
      mAppliedGain(startSeconds > 0 ? 0 : initialGain) {
    if (startSeconds > 0) mDecoder->Seek(TruncateToLong(startSeconds * mDecoder->SampleRate()));
}

bool Voice::MixInto(std::span<StereoFrame> out, int outputRate) {
    // Read once, so that a stop arriving during this call still gets its fade in the next one.
    const bool isStopped = stopped;
    const bool isHalted = isStopped || paused;
    if (isHalted && mAppliedGain == 0) return !isStopped;

    const float target = isHalted ? 0 : gain.load();
    const float gainStep = (target - mAppliedGain) / static_cast<float>(out.size());
    const double phaseStep = static_cast<double>(mDecoder->SampleRate()) / outputRate;
    for (StereoFrame& frame : out) {
        // The phase starts at 2, so the first pass loads both frames. A 22050 Hz sound then
        // advances by 0.5 per output frame, every second one being halfway between two neighbours.
        for (; mPhase >= 1; mPhase -= 1) mPrevious = std::exchange(mNext, NextFrame());
        const auto phase = static_cast<float>(mPhase);
        frame.left += mAppliedGain * (mPrevious.left + (mNext.left - mPrevious.left) * phase);
        frame.right += mAppliedGain * (mPrevious.right + (mNext.right - mPrevious.right) * phase);
        mPhase += phaseStep;
        mAppliedGain += gainStep;
    }
    // Removes the rounding error of the steps, so that the test for exactly 0 above works.
    mAppliedGain = target;
    return !isStopped && !mEnded;
}

StereoFrame Voice::NextFrame() {
    if (mUnread.empty() && !mEnded) {
        std::size_t count = mDecoder->Read(mBuffer);
        // Tried only once: if the start yields nothing either, the voice ends instead of seeking
        // forever.
        if (count == 0 && loop) {
            mDecoder->Seek(0);
            count = mDecoder->Read(mBuffer);
        }
        mUnread = std::span(mBuffer).first(count);
        mEnded = count == 0;
    }
    if (mEnded) return {};
    const StereoFrame frame = mUnread.front();
    mUnread = mUnread.subspan(1);
    return frame;
}

void Mixer::Add(std::shared_ptr<Voice> voice) {
    const std::lock_guard lock(mArrivalsMutex);
    mArrivals.push_back(std::move(voice));
}

void Mixer::Mix(std::span<StereoFrame> out) {
    {
        const std::lock_guard lock(mArrivalsMutex);
        mVoices.insert(mVoices.end(), mArrivals.begin(), mArrivals.end());
        mArrivals.clear();
    }
    std::ranges::fill(out, StereoFrame{});
    std::erase_if(mVoices, [&](const auto& voice) { return !voice->MixInto(out, kSampleRate); });
    for (StereoFrame& frame : out) frame = {Limit(frame.left), Limit(frame.right)};
}

void Mixer::Clear() {
    mArrivals.clear();
    mVoices.clear();
}

}  // namespace quillmere::engine
