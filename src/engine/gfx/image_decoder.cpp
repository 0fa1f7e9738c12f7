#include "engine/gfx/image_decoder.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "engine/gfx/renderer.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

// A job's last owner may be a worker or the poll. Its destructor takes the lock, so those let go
// of their jobs only after unlocking.
struct DecodeJob::Shared {
    struct Entry {
        std::weak_ptr<DecodeJob> job;
        std::int64_t bytes;
    };

    /// Whether the job at the front may begin. Under the lock.
    bool CanStart() {
        while (!queue.empty() && queue.front().job.expired()) queue.pop_front();
        if (queue.empty()) return false;
        return heldBytes == 0 || heldBytes + queue.front().bytes <= ImageDecoder::kHeldBytes;
    }

    void Work();

    std::mutex mutex;
    /// For the workers: a job may begin, or they are to stop.
    std::condition_variable wake;
    /// For those that wait on the workers: one has finished or passed over a job.
    std::condition_variable idle;
    std::deque<Entry> queue;
    /// Decoded and not yet taken.
    std::vector<std::weak_ptr<DecodeJob>> done;
    /// By jobs that run or wait to be taken.
    std::int64_t heldBytes = 0;
    int running = 0;
    bool stopping = false;
};

namespace {

/// Frames really drawn; reading the screen back does not count.
std::int64_t FramesDrawn() {
    const Renderer* renderer = World::Current().Find<Renderer>();
    return renderer ? renderer->FramesDrawn() : 0;
}

/// A decode that throws after all would end the program on a worker.
DecodedPixels RunSafely(const std::function<DecodedPixels()>& decode) {
    try {
        return decode();
    } catch (const std::exception& error) {
        return {.error = error.what()};
    }
}

}  // namespace

DecodeJob::DecodeJob(std::shared_ptr<Shared> shared, std::function<DecodedPixels()> decode,
                     std::int64_t bytes)
    : mShared(std::move(shared)), mDecode(std::move(decode)), mBytes(bytes) {}

DecodeJob::~DecodeJob() {
    const std::lock_guard lock(mShared->mutex);
    Release();
    // A job that waited at the front of the queue may have been holding back the next.
    mShared->wake.notify_all();
}

void DecodeJob::Release() {
    if (!std::exchange(mHeld, false)) return;
    mShared->heldBytes -= mBytes;
    mShared->wake.notify_all();
}

std::optional<DecodedPixels> DecodeJob::Take() {
    const std::lock_guard lock(mShared->mutex);
    if (mState == State::Dropped) {
        mState = State::Queued;
        mShared->queue.push_back({weak_from_this(), mBytes});
        mShared->wake.notify_one();
    }
    if (mState != State::Done || !mHandedOverAt) return std::nullopt;
    mState = State::Taken;
    Release();
    return std::move(mResult);
}

DecodedPixels DecodeJob::TakeNow() {
    std::unique_lock lock(mShared->mutex);
    mShared->idle.wait(lock, [this] { return mState != State::Running; });
    if (mState == State::Done) {
        mState = State::Taken;
        Release();
        return std::move(mResult);
    }
    // Queued (a worker that comes to it passes it over), dropped or taken before.
    mState = State::Taken;
    lock.unlock();
    return RunSafely(mDecode);
}

void DecodeJob::Shared::Work() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || CanStart(); });
        if (stopping) return;
        std::shared_ptr<DecodeJob> job = queue.front().job.lock();
        queue.pop_front();
        if (job && job->mState == State::Queued) {
            job->mState = State::Running;
            job->mHeld = true;
            heldBytes += job->mBytes;
            ++running;
            lock.unlock();
            DecodedPixels result = RunSafely(job->mDecode);
            lock.lock();
            job->mResult = std::move(result);
            job->mState = State::Done;
            done.push_back(job);
            --running;
            // A texture that went while it was decoded gives its room back now, before anyone
            // that waits for the workers judges what may start next.
            if (job.use_count() == 1) job->Release();
        }
        idle.notify_all();
        lock.unlock();
        job.reset();
        lock.lock();
    }
}

ImageDecoder* ImageDecoder::Current() {
    if (!World::Exists() || World::Current().IsEnding()) return nullptr;
    return &World::Current().Get<ImageDecoder>();
}

ImageDecoder::ImageDecoder() : mShared(std::make_shared<DecodeJob::Shared>()) {
    for (int i = 0; i < kThreads; ++i) {
        mThreads.emplace_back([shared = mShared] { shared->Work(); });
        pthread_setname_np(mThreads.back().native_handle(), "decode");
    }
    // Before the frame is drawn, so that a picture that became ready shows in it.
    World::Current().On(Phase::LateUpdate).Add(*this, [this] { HandOver(true); });
}

ImageDecoder::~ImageDecoder() {
    {
        const std::lock_guard lock(mShared->mutex);
        mShared->stopping = true;
        mShared->wake.notify_all();
    }
    for (std::thread& thread : mThreads) thread.join();
}

std::shared_ptr<DecodeJob> ImageDecoder::Start(std::function<DecodedPixels()> decode,
                                               std::int64_t bytes) {
    std::shared_ptr<DecodeJob> job(new DecodeJob(mShared, std::move(decode), bytes));
    const std::lock_guard lock(mShared->mutex);
    mShared->queue.push_back({job, bytes});
    mShared->wake.notify_one();
    return job;
}

bool ImageDecoder::Settle() {
    {
        std::unique_lock lock(mShared->mutex);
        mShared->wake.notify_all();
        mShared->idle.wait(lock, [this] { return mShared->running == 0 && !mShared->CanStart(); });
    }
    return HandOver(false);
}

bool ImageDecoder::HandOver(bool dropPassedOver) {
    std::vector<std::shared_ptr<DecodeJob>> looked;
    const std::int64_t drawn = FramesDrawn();
    bool ready = false;
    {
        const std::lock_guard lock(mShared->mutex);
        std::erase_if(mShared->done, [&](const std::weak_ptr<DecodeJob>& entry) {
            std::shared_ptr<DecodeJob> job = entry.lock();
            if (!job) return true;
            looked.push_back(std::move(job));
            DecodeJob& seen = *looked.back();
            if (seen.mState != DecodeJob::State::Done) return true;
            if (!seen.mHandedOverAt) {
                seen.mHandedOverAt = drawn;
                ready = true;
                return false;
            }
            if (!dropPassedOver || *seen.mHandedOverAt == drawn) return false;
            seen.mState = DecodeJob::State::Dropped;
            seen.mHandedOverAt.reset();
            seen.mResult = {};
            seen.Release();
            return true;
        });
    }
    if (ready) World::MarkChanged();
    return ready;
}

}  // namespace quillmere::engine
