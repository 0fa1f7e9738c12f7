#pragma once

#include <algorithm>

#include "core/singleton.h"

namespace quillmere::core {

/// The frame rates that the developer panel shows and steps. Neither goes below 10.
class FramerateManager final : public Singleton<FramerateManager> {
public:
    static int runFramerate() { return Instance()._runFramerate; }
    static int idleFramerate() { return Instance()._idleFramerate; }
    static int runCount() { return Instance()._runCount; }
    static void SetRunFramerate(int rate) { Instance()._runFramerate = std::max(rate, kLowest); }
    static void SetIdleFramerate(int rate) { Instance()._idleFramerate = std::max(rate, kLowest); }

private:
    static constexpr int kLowest = 10;

    int _runFramerate = 60;
    int _idleFramerate = kLowest;
    int _runCount = 0;
};

}  // namespace quillmere::core
