/*
 * Turns ZIP archives into mounted asset sources, either at once or after a full check on a worker
 * thread. The checked loads share OpenAndCheck, where the worker opens and verifies the archive
 * while the coroutine waits frame by frame, or blocks when frames are held. Either way a Bundle is
 * built only on the calling side, since its constructor mounts it in the current Assets.
 * Afterwards a failed read marks the bundle as damaged for good and removes its downloaded file,
 * if it was given one.
 */
#include "engine/io/bundle.h"

#include <fmt/format.h>

#include <atomic>
#include <exception>
#include <optional>
#include <thread>

#include "engine/base/strings.h"
#include "engine/io/files.h"
#include "engine/scene/world.h"

namespace quillmere::engine {
namespace {

std::shared_ptr<Bundle> Refuse(std::string_view name, const IoError& error) {
    LogWarning(fmt::format("Cannot load the bundle {}: {}", name, error.what()));
    return nullptr;
}

/// What the checking thread found. Only it writes, and only until it sets `done`.
struct Checked {
    std::optional<ZipArchive> archive;
    std::exception_ptr error;
    bool opened = false;
    std::atomic<bool> done = false;
};

/// Whether checks end within the frame that waits for them; see `HoldFramesForChecks`.
WorldLocal<bool> sHoldFrames{false};

/// `open` makes the archive on the checking thread, and must touch nothing of the World.
template <class Open>
Task<CheckedBundle> OpenAndCheck(Open open, std::string name) {
    const auto checked = std::make_shared<Checked>();
    {
        // Should the task end first, the thread stops after the entry it is reading.
        const std::jthread worker(
            [checked, open = std::move(open)](const std::stop_token& stop) mutable {
                // An exception that left the thread's function would end the process, so it is
                // carried over to the coroutine.
                try {
                    ZipArchive archive = open();
                    // Set between opening and verifying, this tells the two failures apart: an
                    // error before it means that this is no bundle, one after it that the bundle
                    // is damaged.
                    checked->opened = true;
                    archive.Verify(stop);
                    checked->archive.emplace(std::move(archive));
                } catch (...) {
                    checked->error = std::current_exception();
                }
                // The release pairs with the acquire in the waiting loop, so whoever sees `done`
                // also sees the archive, the error and `opened`.
                checked->done.store(true, std::memory_order_release);
                checked->done.notify_all();
            });
        while (!checked->done.load(std::memory_order_acquire)) {
            if (*sHoldFrames) {
                checked->done.wait(false, std::memory_order_acquire);
            } else {
                co_await NextFrame();
            }
        }
    }
    // Only an IoError becomes an answer; anything else leaves the coroutine as an exception.
    try {
        if (checked->error) std::rethrow_exception(checked->error);
    } catch (const IoError& error) {
        if (!checked->opened) co_return CheckedBundle{Refuse(name, error)};
        LogWarning(fmt::format("The bundle {} is damaged: {}", name, error.what()));
        co_return CheckedBundle{.damaged = true};
    }
    co_return CheckedBundle{
        std::make_shared<Bundle>(std::move(*checked->archive), std::move(name))};
}

}  // namespace

std::shared_ptr<Bundle> Bundle::LoadFromFile(const std::filesystem::path& file, std::string name) {
    try {
        // `name` is copied, not moved, because the warning below still needs it when opening
        // fails.
        return std::make_shared<Bundle>(ZipArchive::FromFile(file), name);
    } catch (const IoError& error) {
        return Refuse(name, error);
    }
}

std::shared_ptr<Bundle> Bundle::LoadFromStream(std::unique_ptr<Stream> stream, std::string name) {
    try {
        return std::make_shared<Bundle>(ZipArchive::FromStream(std::move(stream)), name);
    } catch (const IoError& error) {
        return Refuse(name, error);
    }
}

Task<CheckedBundle> Bundle::LoadCheckedFromFile(std::filesystem::path file, std::string name) {
    return OpenAndCheck([file = std::move(file)] { return ZipArchive::FromFile(file); },
                        std::move(name));
}

Task<CheckedBundle> Bundle::LoadCheckedFromStream(std::unique_ptr<Stream> stream,
                                                  std::string name) {
    return OpenAndCheck(
        [stream = std::move(stream)]() mutable {
            return ZipArchive::FromStream(std::move(stream));
        },
        std::move(name));
}

void Bundle::HoldFramesForChecks(bool hold) {
    *sHoldFrames = hold;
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

// Only reports: unlike CheckEntries, it neither marks the bundle as damaged nor removes its file.
bool Bundle::IsSound() const {
    try {
        mArchive.Verify();
        return true;
    } catch (const IoError& error) {
        LogWarning(fmt::format("The bundle {} is damaged: {}", mName, error.what()));
        return false;
    }
}

bool Bundle::CheckEntries() {
    if (mDamaged) return false;
    if (IsSound()) return true;
    mDamaged = true;
    // Emptying the path makes this happen once, so a fresh download stored under the same path is
    // not deleted by this old bundle.
    if (!mDownloadedFile.empty()) RemoveFile(std::exchange(mDownloadedFile, {}));
    return false;
}

std::string Bundle::Read(const std::string& path) {
    try {
        return mArchive.Read(path);
    } catch (const IoError&) {
        // Any IoError counts as damage, and the caller still receives it.
        mDamaged = true;
        if (!mDownloadedFile.empty()) RemoveFile(std::exchange(mDownloadedFile, {}));
        throw;
    }
}

}  // namespace quillmere::engine
