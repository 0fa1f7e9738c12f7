#pragma once

#include <cstdint>

#include "core/singleton.h"

namespace quillmere::engine {
class Text;
}

namespace quillmere::qa {

/// Counts the frames of each second of game time, and lets a tester change the frame-rate
/// targets that the frame-rate manager keeps.
class TestFpsController final : public core::Singleton<TestFpsController> {
public:
    static void Describe(engine::Schema<TestFpsController>& s);

    int Fps() const { return fps; }

    void Run() {}
    void Idle() {}
    void RunDown();
    void RunUp();
    void IdleDown();
    void IdleUp();

private:
    void OnUpdate() override;
    void Show();

    float timer = 0;
    int counter = 0;
    int fps = 0;

    engine::Ref<engine::Text> mRunCount;
    engine::Ref<engine::Text> mFramerate;
    engine::Ref<engine::Text> mRange;
};

/// Five memory figures of this process, in whole megabytes, and a button that gives free memory
/// back to the system.
class MemoryMonitor final : public engine::Component {
public:
    static void Describe(engine::Schema<MemoryMonitor>& s);

    /// Bytes as whole megabytes, the remainder dropped.
    static std::int64_t Megabytes(std::int64_t bytes) { return bytes / 1'048'576; }
    void Collect();

private:
    void OnUpdate() override;

    engine::Ref<engine::Text> mAllocated;
    engine::Ref<engine::Text> mReserved;
    engine::Ref<engine::Text> mResident;
    engine::Ref<engine::Text> mPictures;
    engine::Ref<engine::Text> mUnused;
};

}  // namespace quillmere::qa
