/*
 * Works out which parts of the screen must be drawn again by comparing the steps of the last frame
 * with those of the new one. `Compare` skips what both lists share at their ends, matches the
 * steps between, and collects the areas that changed in a `Damage`, which joins them into a few
 * whole-pixel rectangles. `Spread` then enlarges the result for steps that read what lies behind
 * them. `AreaToDraw` answers the reverse question: how much must be drawn for a given area to come
 * out right.
 */
#include "engine/gfx/damage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace quillmere::engine {
namespace {

/// Joining two areas that leave at most this many pixels between them costs less than a second
/// pass over the frame's meshes.
constexpr double kSlackPixels = 64 * 64;

double PixelsOf(const Rect& rect) {
    return rect.IsEmpty() ? 0 : static_cast<double>(rect.width) * rect.height;
}

Rect Around(const Rect& a, const Rect& b) {
    return Rect::FromCorners(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

}  // namespace

bool Holds(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && inner.Max().x <= outer.Max().x &&
           inner.Max().y <= outer.Max().y;
}

namespace {

/// The pixels that joining the two would draw in vain.
double WasteOfJoining(const Rect& a, const Rect& b) {
    // The overlap is added back because it was subtracted twice. Two 10 x 10 squares with a gap of
    // 10 between them have 300 pixels around them, so joining wastes 300 - 100 - 100 + 0 = 100.
    return PixelsOf(Around(a, b)) - PixelsOf(a) - PixelsOf(b) + PixelsOf(a.Intersection(b));
}

bool IsWorthJoining(const Rect& a, const Rect& b) {
    // Kept apart, two areas draw their overlap twice, so joining also pays when it wastes no more
    // than that.
    return WasteOfJoining(a, b) <= std::max(kSlackPixels, PixelsOf(a.Intersection(b)));
}

/// The same step, though its values may differ where they show.
bool IsSameStep(const Look& a, const Look& b) {
    return a.signature == b.signature && a.area == b.area;
}

bool Alike(const Look& a, const Look& b) {
    return IsSameStep(a, b) && a.values == b.values;
}

/// Steps that filter what lies behind them show a change behind them beyond where it lies.
void Spread(Damage& damage, std::span<const Look> after) {
    // Goes in drawing order, so damage widened by one step is seen by the filtering steps after
    // it.
    for (const Look& look : after) {
        if (look.reads == Look::Reads::Nothing) continue;
        const Rect reached =
            look.reads == Look::Reads::Whole ? look.area : Widen(look.area, look.reach);
        // Gathered first and added afterwards, because `Add` changes the list that the loop walks.
        std::vector<Rect> hits;
        for (const Rect& area : damage.Areas()) {
            if (!area.Overlaps(reached)) continue;
            hits.push_back(look.reads == Look::Reads::Whole
                               ? Around(area, look.area)
                               : Widen(area, look.reach).Intersection(look.area));
        }
        for (const Rect& hit : hits) damage.Add(hit);
    }
}

}  // namespace

void Signature::Mix(std::uint64_t word) {
    mValue = std::rotl(mValue ^ word, 29) * 0x9e3779b97f4a7c15;
}

void Signature::Add(std::span<const std::byte> bytes) {
    const std::byte* next = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= 8; left -= 8, next += 8) {
        std::uint64_t word;
        std::memcpy(&word, next, 8);
        Mix(word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, next, left);
    // At most 7 bytes are left, so the top byte is free for the low 8 bits of the length. Without
    // it, data ending in zero bytes could match the same data cut shorter, as the tail is padded
    // with zeros.
    Mix(tail ^ (static_cast<std::uint64_t>(bytes.size()) << 56));
}

Rect Widen(Rect rect, float by) {
    return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

void Damage::Add(Rect area) {
    if (area.IsEmpty()) return;
    // Rounds outward so that partly covered pixels are included: 1.2 to 3.1 becomes 1 to 4.
    const Vec2 min = glm::floor(area.Min());
    Rect joined = Rect::FromCorners(min, glm::max(min, glm::ceil(area.Max())));
    if (joined.IsEmpty()) return;
    // Each join starts the search again, since the larger area may now hold or lie near one that
    // was already passed. It ends because every round removes an area from the list.
    for (bool again = true; again;) {
        again = false;
        for (auto other = mAreas.begin(); other != mAreas.end(); ++other) {
            if (Holds(*other, joined)) return;
            if (Holds(joined, *other) || IsWorthJoining(*other, joined)) {
                joined = Around(*other, joined);
                mAreas.erase(other);
                again = true;
                break;
            }
        }
    }
    mAreas.push_back(joined);
    while (mAreas.size() > kMostAreas) {
        std::size_t first = 0, second = 1;
        double least = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < mAreas.size(); ++i) {
            for (std::size_t j = i + 1; j < mAreas.size(); ++j) {
                const double waste = WasteOfJoining(mAreas[i], mAreas[j]);
                if (waste < least) std::tie(least, first, second) = std::tuple(waste, i, j);
            }
        }
        const Rect both = Around(mAreas[first], mAreas[second]);
        // The later index goes first, as erasing the earlier one would shift it. Two areas leave
        // and `Add` puts back at most one, so the list shrinks.
        mAreas.erase(mAreas.begin() + static_cast<std::ptrdiff_t>(second));
        mAreas.erase(mAreas.begin() + static_cast<std::ptrdiff_t>(first));
        Add(both);
    }
}

void Damage::Clip(Rect screen) {
    std::vector<Rect> areas = std::exchange(mAreas, {});
    // Adding afresh drops what fell outside the screen and joins pieces that clipping has made
    // worth joining.
    for (const Rect& area : areas) Add(area.Intersection(screen));
}

double Damage::Pixels() const {
    double pixels = 0;
    // Areas may still overlap, and the shared pixels count for each of them, just as they would be
    // drawn.
    for (const Rect& area : mAreas) pixels += PixelsOf(area);
    return pixels;
}

// An animated step ends the common start even when it looks the same, because its area has to be
// drawn anew.
std::size_t CommonStart(std::span<const Look> before, std::span<const Look> after) {
    std::size_t same = 0;
    while (same < before.size() && same < after.size() && Alike(before[same], after[same]) &&
           !after[same].animated) {
        ++same;
    }
    return same;
}

Damage Compare(std::span<const Look> before, std::span<const Look> after) {
    Damage damage;
    // Most frames change a few steps in place: what both begin and end with is passed over.
    const std::size_t same = CommonStart(before, after);
    std::size_t sameAtEnd = 0;
    // Leaving out the common start keeps a step from being counted at both ends. For A, A against
    // A, the start takes one and nothing remains for the end, so the second A is seen to have
    // gone.
    while (sameAtEnd < before.size() - same && sameAtEnd < after.size() - same &&
           Alike(before[before.size() - 1 - sameAtEnd], after[after.size() - 1 - sameAtEnd])) {
        ++sameAtEnd;
    }
    const std::span<const Look> was = before.subspan(same, before.size() - same - sameAtEnd);
    const std::span<const Look> is = after.subspan(same, after.size() - same - sameAtEnd);

    // Between them, a step that is found again later than the last one found is the same step;
    // any other appeared, went or changed its place in the order.
    std::unordered_multimap<std::uint64_t, std::size_t> where;
    where.reserve(was.size());
    for (std::size_t i = 0; i < was.size(); ++i) where.emplace(was[i].signature, i);
    std::vector<bool> found(was.size(), false);
    std::size_t next = 0;
    for (const Look& look : is) {
        std::size_t match = was.size();
        const auto [from, to] = where.equal_range(look.signature);
        for (auto candidate = from; candidate != to; ++candidate) {
            const std::size_t i = candidate->second;
            // Takes the earliest equal step not before `next`, so matches keep their order. From
            // A, B, C to B, A: B matches and moves `next` to 2, so A counts as new, and the old A
            // and C count as gone.
            if (i >= next && i < match && !found[i] && IsSameStep(was[i], look)) match = i;
        }
        if (match == was.size()) {
            damage.Add(look.area);
        } else {
            found[match] = true;
            next = match + 1;
            if (was[match].values != look.values) {
                // Both sets of parts are needed: the old ones to clear what was there, the new
                // ones to show what is there now.
                for (const Rect& part : was[match].parts) damage.Add(part);
                for (const Rect& part : look.parts) damage.Add(part);
            }
        }
    }
    for (std::size_t i = 0; i < was.size(); ++i) {
        if (!found[i]) damage.Add(was[i].area);
    }
    // Covers the whole frame, since the common end may have passed over animated steps.
    for (const Look& look : after) {
        if (look.animated) damage.Add(look.area);
    }
    Spread(damage, after);
    return damage;
}

// Grows the area until no step asks for more, going round again because a wider area may touch a
// step that it missed before. Each step enlarges it at most once, so the loop ends. An area of 100
// x 100 at (0, 0) under a step with a reach of 2.5 becomes 106 x 106 at (-3, -3); the result may
// therefore extend past the screen.
Rect AreaToDraw(Rect area, std::span<const Look> frame) {
    std::vector<bool> counted(frame.size(), false);
    Rect drawn = area;
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < frame.size(); ++i) {
            const Look& look = frame[i];
            if (counted[i] || look.reads == Look::Reads::Nothing) continue;
            if (look.reads == Look::Reads::Whole) {
                if (!drawn.Overlaps(look.area) || Holds(drawn, look.area)) continue;
                drawn = Around(drawn, look.area);
            } else {
                if (!(look.reach > 0) || !drawn.Overlaps(Widen(look.area, look.reach))) continue;
                drawn = Widen(drawn, std::ceil(look.reach));
            }
            counted[i] = true;
            again = true;
        }
    }
    return drawn;
}

}  // namespace quillmere::engine
