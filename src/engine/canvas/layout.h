#pragma once

#include <string_view>

#include "engine/base/enum_names.h"
#include "engine/base/math.h"
#include "engine/scene/fwd.h"

namespace quillmere::engine {

// A layout pass runs for axis 0 (horizontal) and then for axis 1: sources are calculated from the
// leaves up, and controllers then set sizes from the root down.

QM_ENUM(Alignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight);

/// 0 at the left or the top, 1 at the right or the bottom.
float AlignmentFraction(Alignment alignment, int axis);

struct Padding {
    float left = 0, top = 0, right = 0, bottom = 0;

    float Leading(int axis) const { return axis == 0 ? left : top; }
    float Total(int axis) const { return axis == 0 ? left + right : top + bottom; }
    bool operator==(const Padding&) const = default;
};

/// "left,top,right,bottom", or one number for all.
void ParseValue(std::string_view text, Padding& value);

/// What a rectangle asks for on one axis. A negative value is no opinion.
struct LayoutSizes {
    float min = -1;
    float preferred = -1;
    /// Its share of the space that is left over.
    float flexible = -1;
};

/// A component with an opinion on its object's size. Of those on an object, the highest priority
/// decides, and among equals the largest value.
struct LayoutSource {
    virtual ~LayoutSource() = default;
    virtual void CalculateLayout(int axis) {}
    /// The width is final by the time the height is asked for.
    virtual LayoutSizes GetLayoutSizes(int axis) = 0;
    virtual int LayoutPriority() const { return 0; }
    /// Whether the parent's group should leave the object alone.
    virtual bool IgnoresLayout() const { return false; }
};

/// A component that sizes its own object (a fitter) or places the children (a group).
struct LayoutController {
    virtual ~LayoutController() = default;
    virtual void SetLayout(int axis) = 0;
    /// Fitters run before the groups of their object.
    virtual bool ControlsChildren() const { return false; }
};

/// A component that can ask to be called around the next layout pass.
struct LayoutObserver {
    virtual ~LayoutObserver() = default;
    virtual void OnPreLayout() {}
    virtual void OnPostLayout() {}
};

/// Lays rectangles out, once a frame and only where something has changed.
class Layout {
public:
    /// Has the object, and the groups that it is part of, laid out before the next drawing.
    static void MarkDirty(Object& object);
    /// The same for `OnRectChanged`: it ignores the changes that the layout itself is making.
    static void MarkResized(Object& object);
    /// Calls the component, which is a `LayoutObserver`, around the next pass.
    static void Observe(Component& observer);

    /// Lays out everything at and under the object now, even while that is inactive.
    static void RebuildNow(Object& object);
    /// Runs the pending pass now; nothing happens from inside a pass.
    static void Flush();
    static bool IsRebuilding();

    /// What the object asks for, as last calculated. Nothing is negative, and the preferred size
    /// is at least the minimum.
    static LayoutSizes SizesOf(const Object& object, int axis);
    static float PreferredWidth(const Object& object) { return SizesOf(object, 0).preferred; }
    static float PreferredHeight(const Object& object) { return SizesOf(object, 1).preferred; }
    /// Hidden, or told to ignore its parent's group.
    static bool IsLeftOut(const Object& object);
};

}  // namespace quillmere::engine
