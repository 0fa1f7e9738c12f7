#pragma once

#include "engine/scene/component.h"

namespace quillmere::ui {

/// A marquee: while its rectangle is wider than the parent, it slides to its far end, rests, and
/// starts over.
class ScrollPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<ScrollPanel>& s);

    void reset();

private:
    void OnCreate() override;
    void OnUpdate() override;

    /// Units a second.
    float mScrollSpeedPerPixel = 10;
    float mLoopInterval = 2;

    engine::Vec2 mPrimalPivot{0};
    engine::Vec2 mPrimalAnchorMin{0};
    engine::Vec2 mPrimalAnchorMax{0};
    /// From 0 to 1.
    float mCurrentX = 0;
    float mDelay = 0;
};

}  // namespace quillmere::ui
