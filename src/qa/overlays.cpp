/*
 * Feeds two on-screen overlays, one for frame rate and one for memory, by rewriting their labels
 * on each update. The frame-rate overlay counts frames itself but reads its targets and run count
 * from FramerateManager, so its buttons change the manager and the next update shows the result.
 * The memory overlay keeps no figures between frames. A label that isn't set is skipped in both.
 */
#include "qa/overlays.h"

#include <fmt/format.h>

#include "core/util/framerate_manager.h"
#include "engine/gfx/device.h"
#include "engine/host/allocator.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/text/text.h"

namespace quillmere::qa {

using namespace engine;
using core::FramerateManager;

QM_COMPONENT(TestFpsController);
QM_COMPONENT(MemoryMonitor);

void TestFpsController::Describe(Schema<TestFpsController>& s) {
    QM_FIELD(mRunCount);
    QM_FIELD(mFramerate);
    QM_FIELD(mRange);
    QM_METHOD(Run);
    QM_METHOD(Idle);
    QM_METHOD(RunDown);
    QM_METHOD(RunUp);
    QM_METHOD(IdleDown);
    QM_METHOD(IdleUp);
}

// Counted in the game's time, so that at sixteen times the speed a real second holds sixteen
// of the overlay's seconds.
void TestFpsController::OnUpdate() {
    timer += GetTime().delta;
    if (timer >= 1) {
        // The frame that crosses the second opens the next count, hence the restart at 1. At a
        // steady 0.25 seconds a frame, a later second reads 4: the crossing frame and the three
        // after it.
        fps = counter;
        counter = 1;
        // Subtracting keeps the part beyond the second, so 1.1 leaves 0.1 and the seconds don't
        // drift.
        timer -= 1;
    } else {
        ++counter;
    }
    Show();
}

void TestFpsController::Show() {
    if (mRunCount) mRunCount->SetText(fmt::format("Run Count ({})", FramerateManager::runCount()));
    if (mFramerate) mFramerate->SetText(fmt::format("Current Framerate ({})", fps));
    if (mRange) {
        mRange->SetText(fmt::format("Min ({}), Max ({})", FramerateManager::idleFramerate(),
                                    FramerateManager::runFramerate()));
    }
}

void TestFpsController::RunDown() {
    FramerateManager::SetRunFramerate(FramerateManager::runFramerate() - 1);
}

void TestFpsController::RunUp() {
    FramerateManager::SetRunFramerate(FramerateManager::runFramerate() + 1);
}

void TestFpsController::IdleDown() {
    FramerateManager::SetIdleFramerate(FramerateManager::idleFramerate() - 1);
}

void TestFpsController::IdleUp() {
    FramerateManager::SetIdleFramerate(FramerateManager::idleFramerate() + 1);
}

void MemoryMonitor::Describe(Schema<MemoryMonitor>& s) {
    QM_FIELD(mAllocated);
    QM_FIELD(mReserved);
    QM_FIELD(mResident);
    QM_FIELD(mPictures);
    QM_FIELD(mUnused);
    QM_METHOD(Collect);
}

// C++ has no managed heap: the process's resident memory and the pictures on the device stand
// in its two rows.
void MemoryMonitor::OnUpdate() {
    // Read once per update, so the allocated, reserved and unused rows describe the same moment.
    const MemoryFigures figures = ReadMemoryFigures();
    const std::int64_t pictures = Device::Current().Budget().Bytes();
    const auto show = [](const Ref<Text>& label, std::string_view name, std::int64_t bytes) {
        if (label) label->SetText(fmt::format("{}{}", name, Megabytes(bytes)));
    };
    show(mAllocated, "totalAllocatedMemory : ", figures.allocated);
    show(mReserved, "totalReservedMemory : ", figures.reserved);
    show(mResident, "monoHeapMemory : ", figures.resident);
    show(mPictures, "MonoUsedMemory : ", pictures);
    // Subtracted in bytes before rounding down, so it can differ from the rows above: 3.5 MB
    // reserved and 1.75 MB allocated show as 3 and 1, with 1 unused rather than 2.
    show(mUnused, "totalUnusedReservedMemory : ", figures.reserved - figures.allocated);
}

void MemoryMonitor::Collect() {
    ReturnFreeMemory();
}

}  // namespace quillmere::qa
