#pragma once

namespace quillmere::engine {
class Object;
}  // namespace quillmere::engine

namespace quillmere::titlehome {

/// How far a home lowers its figures beside the open closet, for figures drawn from the knees up
/// (classic ones) and for those drawn whole (skeleton ones); each home's figures hang from a
/// parent of its own, so the distance is the home's.
struct ClosetDrop {
    float kneesUp = 0.0F;
    float whole = 0.0F;
};

/// Beside the open closet the figures stand smaller, so that what is tried on shows: skeleton
/// figures whole between the title and the closet, classic ones larger and lower, their lower
/// edge behind the closet. `moved` is what scales and moves, `figures` holds one child for each
/// figure. The speech bubbles shrink less, so that they stay readable above the smaller faces.
/// Both homes frame their figures by this one rule, in 0.3 s.
void FrameBesideCloset(engine::Object& moved, const engine::Object& figures, bool closetOpen,
                       bool kneesUp, ClosetDrop drop);

}  // namespace quillmere::titlehome
