#pragma once

#include <map>
#include <string>

#include "engine/base/random.h"
#include "tools/drive/driver.h"

namespace quillmere::drive {

/// Taps, drags, types and presses back at random, from the driver's seed. It prefers the controls
/// that it has tried least, and starts the game again whenever it has quit.
class Monkey {
public:
    struct Tally {
        std::string Summary() const;

        int actions = 0;
        std::map<std::string, int> actionsByScene;
        /// By the control's path.
        std::map<std::string, int> presses;
    };

    explicit Monkey(Driver& driver);

    /// Throws `Failure` on a logged error, and in a scene that nothing leads out of.
    Tally Play(int actions);

private:
    void Act();
    void LookForWayOut();
    void WatchScene();

    void PressControl();
    void Read();
    void TapAnywhere();
    void Drag();
    void Type();
    void Back();
    void Wait();
    void SwitchAway();

    engine::Vec2 PointIn(const engine::Rect& area);
    engine::Vec2 PointOnScreen();

    Driver& mDriver;
    engine::Random mRandom;
    Tally mTally;
    std::string mScene;
    int mActionsInScene = 0;
};

}  // namespace quillmere::drive
