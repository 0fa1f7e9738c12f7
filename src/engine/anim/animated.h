#pragma once

#include "engine/base/ref.h"

namespace quillmere::engine {

class Component;

/// The part of a component that runs in the frame's animation phase.
class Animated {
public:
    virtual ~Animated() = default;

protected:
    /// From now until `self` is disabled or `Animate` returns false.
    void StartAnimating(Component& self);
    virtual bool Animate(float seconds) = 0;

    bool mUnscaled = false;

private:
    friend class AnimationRunner;
    bool mListed = false;
};

}  // namespace quillmere::engine
