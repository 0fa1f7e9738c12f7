#pragma once

#include "core/singleton.h"

namespace quillmere::core {

/// Every change of the game's time scale goes through here.
class TimeScaleManager final : public Singleton<TimeScaleManager> {
public:
    void ChangeTimeScale(float scale) { engine::World::Current().SetTimeScale(scale); }
    void CheatTimeScale(float scale) { ChangeTimeScale(scale); }
    void ResetTimeScale() { ChangeTimeScale(1); }
};

}  // namespace quillmere::core
