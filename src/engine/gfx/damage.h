#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/math.h"

namespace quillmere::engine {

/// One step of a frame as the next frame compares it: a mesh, a clear or a camera's post pass.
struct Look {
    enum class Reads : std::uint8_t {
        /// Draws the same pixels over anything.
        Nothing,
        /// Filters what lies behind each of its pixels up to `reach` pixels away.
        Near,
        /// Filters all of its area at once.
        Whole,
    };

    /// The whole pixels that it can touch.
    Rect area;
    /// The same for two steps that draw alike on the same pixels behind them.
    std::uint64_t signature = 0;
    Reads reads = Reads::Nothing;
    float reach = 0;
    /// It moves with the clock, so that no two frames show it alike.
    bool animated = false;
    /// It is a mask, or drawn inside one, so that the stencil holds something while it is drawn.
    bool masked = false;
    /// Of its material's values, when these show only on `parts`: two steps of the same
    /// signature and area that differ in these alone differ only there.
    std::uint64_t values = 0;
    std::vector<Rect> parts;

    bool operator==(const Look&) const = default;
};

/// Mixes what makes up a look's signature.
class Signature {
public:
    void Add(std::span<const std::byte> bytes);
    template <class T>
    void Add(const T& value) {
        Add(std::as_bytes(std::span(&value, 1)));
    }
    template <class T>
    void AddAll(const std::vector<T>& values) {
        Add(std::as_bytes(std::span(values)));
    }
    std::uint64_t Value() const { return mValue; }

private:
    void Mix(std::uint64_t word);

    std::uint64_t mValue = 0x243f6a8885a308d3;
};

/// The whole pixels, as upright rectangles, that must be drawn again. Each can be drawn on its own.
class Damage {
public:
    /// More than this many are joined, those with the least room between them first.
    static constexpr std::size_t kMostAreas = 8;

    /// Grows out to whole pixels. Areas that overlap much are joined.
    void Add(Rect area);
    /// Drops all that lies outside `screen`.
    void Clip(Rect screen);

    bool IsEmpty() const { return mAreas.empty(); }
    const std::vector<Rect>& Areas() const { return mAreas; }
    /// The sum of the areas' pixels.
    double Pixels() const;

private:
    std::vector<Rect> mAreas;
};

/// What must be drawn again to turn the frame that `before` describes, back to front, into the one
/// that `after` does: what is in one and not the other, and whatever moves with the clock. Steps
/// that filter what lies behind them widen the damage by their reach.
Damage Compare(std::span<const Look> before, std::span<const Look> after);

/// How many steps both frames begin with that are drawn alike, none that moves with the clock
/// among them: what they draw is the same in both.
std::size_t CommonStart(std::span<const Look> before, std::span<const Look> after);

/// Where a frame must be drawn so that every filter of `frame` over `area` reads pixels of that
/// frame; beyond `area` the picture is then put back as it was.
Rect AreaToDraw(Rect area, std::span<const Look> frame);

/// Whether `inner` lies wholly within `outer`.
bool Holds(const Rect& outer, const Rect& inner);

/// Grows `rect` out by `by` on every side.
Rect Widen(Rect rect, float by);

}  // namespace quillmere::engine
