/*
 * Measures and places the children of a row, a column or a grid, one axis at a time: 0 for width,
 * 1 for height. CalculateLayout takes the subclass's MeasureChildren, adds the padding and stores
 * the result in mSizes for GetLayoutSizes. SetLayout works from the size the group really has and
 * ends in Place for each child. A grid with neither count set derives its rows from its present
 * width, so the width has to be settled before axis 1 is measured.
 */
#include "engine/canvas/layout_group.h"

#include <algorithm>

#include "engine/scene/schema.h"

namespace quillmere::engine {

namespace {

// Counts the lines that hold all items: 7 items at 3 per line give (7 + 2) / 3 = 3. perLine must
// be above zero, which Shape ensures.
int DivideRoundingUp(int count, int perLine) {
    return (count + perLine - 1) / perLine;
}

}  // namespace

void LayoutGroup::Describe(Schema<LayoutGroup>& s) {
    s.Field("padding", &LayoutGroup::mPadding);
    s.Field("align", &LayoutGroup::mAlignment);
}

void LayoutGroup::CalculateLayout(int axis) {
    LayoutSizes sizes = MeasureChildren(axis);
    // Padding is a length, so it goes on both sizes; flexible is a weight for sharing space and
    // stays as measured.
    sizes.min += mPadding.Total(axis);
    sizes.preferred += mPadding.Total(axis);
    mSizes.at(axis) = sizes;
}

std::vector<Object*> LayoutGroup::PlacedChildren() const {
    std::vector<Object*> children;
    for (const auto& child : GetObject().RawChildren()) {
        if (!Layout::IsLeftOut(*child)) children.push_back(child.get());
    }
    return children;
}

float LayoutGroup::InnerSize(int axis) const {
    return GetTransform().Size()[axis] - mPadding.Total(axis);
}

// Puts the alignment's fraction of the free space before the item: 200 inside, a size of 50, a
// leading padding of 10 and a fraction of 0.5 give 10 + 75 = 85. If the size exceeds the inner
// size, the free space is negative and the start moves back.
float LayoutGroup::AlignedStart(int axis, float size) const {
    return mPadding.Leading(axis) + (InnerSize(axis) - size) * AlignmentFraction(mAlignment, axis);
}

void LayoutGroup::Place(Object& child, int axis, float start, float size) {
    Transform& transform = child.GetTransform();
    // The other axis keeps its size. That is read before the anchors meet in one point, where the
    // size delta is the whole size.
    Vec2 wanted = transform.Size();
    wanted[axis] = size;
    transform.SetAnchors({0, 1}, {0, 1});
    transform.SetSizeDelta(wanted);

    Vec2 position = transform.AnchoredPosition();
    const float pivot = transform.Pivot()[axis];
    // A start of 10, a size of 40 and a pivot of 0.25 give x = 20 but y = -10 - 30 = -40, since y
    // points up and the pivot counts from the bottom.
    position[axis] = axis == 0 ? start + size * pivot : -start - size * (1 - pivot);
    transform.SetAnchoredPosition(position);
}

QM_COMPONENT(HorizontalLayoutGroup);
QM_COMPONENT(VerticalLayoutGroup);

void LinearLayoutGroup::Describe(Schema<LinearLayoutGroup>& s) {
    s.Base<LayoutGroup>();
    s.Field("spacing", &LinearLayoutGroup::mSpacing);
    s.Field("controlWidth", &LinearLayoutGroup::mControlWidth);
    s.Field("controlHeight", &LinearLayoutGroup::mControlHeight);
    s.Field("expandWidth", &LinearLayoutGroup::mExpandWidth);
    s.Field("expandHeight", &LinearLayoutGroup::mExpandHeight);
    s.Field("reverse", &LinearLayoutGroup::mReverse);
}

void LinearLayoutGroup::SetControlsSize(bool width, bool height) {
    Change(mControlWidth, width);
    Change(mControlHeight, height);
}

void LinearLayoutGroup::SetForceExpand(bool width, bool height) {
    Change(mExpandWidth, width);
    Change(mExpandHeight, height);
}

LayoutSizes LinearLayoutGroup::ChildSizes(const Object& child, int axis) const {
    const float own = child.GetTransform().Size()[axis];
    LayoutSizes sizes = Controls(axis) ? Layout::SizesOf(child, axis) : LayoutSizes{own, own, 0};
    if (!Controls(axis)) {
        // The child's fitter runs after this group has placed it, so its result is taken now.
        const auto fitter = child.GetComponent<ContentSizeFitter>();
        if (fitter && fitter->IsEnabled()) {
            sizes.min = sizes.preferred = fitter->SizeAfterFitting(axis);
        }
    }
    // A child that asks for more than one share keeps it. If the group does not control the
    // child's size, the share widens only its slot.
    if (axis == 0 ? mExpandWidth : mExpandHeight) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes LinearLayoutGroup::MeasureChildren(int axis) const {
    const std::vector<Object*> children = PlacedChildren();
    const bool along = axis == mMainAxis;
    // Needs add up along the main axis, while across it the largest counts: 30 and 50 with a
    // spacing of 10 give 90 or 50.
    const auto combine = [along](float a, float b) { return along ? a + b : std::max(a, b); };
    // The child count is unsigned, so with no children the subtraction would wrap to a huge
    // number.
    const float gaps = along && !children.empty() ? mSpacing * float(children.size() - 1) : 0;

    LayoutSizes total{gaps, gaps, 0};
    for (const Object* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        total = {combine(total.min, sizes.min), combine(total.preferred, sizes.preferred),
                 combine(total.flexible, sizes.flexible)};
    }
    return total;
}

void LinearLayoutGroup::SetLayout(int axis) {
    axis == mMainAxis ? PlaceAlong(axis) : PlaceAcross(axis);
}

void LinearLayoutGroup::PlaceAlong(int axis) {
    const LayoutSizes total = MeasureChildren(axis);
    const float room = InnerSize(axis);
    // In a room between the two totals, each child gets the same fraction of the way from its
    // minimum to its preferred size: totals of 100 and 200 in a room of 150 give 0.5.
    const float towardsPreferred = InverseLerp(total.min, total.preferred, room);
    const float surplus = std::max(room - total.preferred, 0.0f);
    // A surplus of 60 over shares of 1 and 2 adds 20 and 40.
    const float perShare = total.flexible > 0 ? surplus / total.flexible : 0;
    // Alignment matters only for surplus that no child takes; otherwise the run starts right at
    // the padding.
    float start = surplus > 0 && total.flexible <= 0 ? AlignedStart(axis, total.preferred)
                                                     : GetPadding().Leading(axis);

    std::vector<Object*> children = PlacedChildren();
    if (mReverse) std::ranges::reverse(children);
    for (Object* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        const float slot =
            Lerp(sizes.min, sizes.preferred, towardsPreferred) + sizes.flexible * perShare;
        PlaceInSlot(*child, axis, start, slot, sizes);
        start += slot + mSpacing;
    }
}

void LinearLayoutGroup::PlaceAcross(int axis) {
    const float room = InnerSize(axis);
    for (Object* child : PlacedChildren()) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        // Each child is fitted on its own. In a room of 100, a preferred 150 is cut to 100, but a
        // minimum of 120 stays 120 and sticks out.
        const float slot =
            std::max(sizes.min, sizes.flexible > 0 ? room : std::min(room, sizes.preferred));
        PlaceInSlot(*child, axis, AlignedStart(axis, slot), slot, sizes);
    }
}

void LinearLayoutGroup::PlaceInSlot(Object& child, int axis, float start, float slot,
                                    const LayoutSizes& sizes) const {
    // A child that keeps its size is aligned within its slot: 40 in a slot of 100 at a fraction of
    // 0.5 starts 30 further on.
    const float size = Controls(axis) ? slot : sizes.preferred;
    Place(child, axis, start + (slot - size) * AlignmentFraction(ChildAlignment(), axis), size);
}

QM_COMPONENT(GridLayoutGroup);

void GridLayoutGroup::Describe(Schema<GridLayoutGroup>& s) {
    s.Base<LayoutGroup>();
    s.Field("cellSize", &GridLayoutGroup::mCellSize);
    s.Field("spacing", &GridLayoutGroup::mSpacing);
    s.Field("columns", &GridLayoutGroup::mColumns);
    s.Field("rows", &GridLayoutGroup::mRows);
}

glm::ivec2 GridLayoutGroup::Shape(int count) const {
    if (count == 0) return {0, 0};
    if (FillsByColumn()) return {DivideRoundingUp(count, mRows), std::min(mRows, count)};
    int columns = std::min(mColumns, count);
    if (mColumns <= 0) {
        // n cells have n - 1 gaps, so one more gap is added before dividing: a width of 320 with
        // cells of 100 and gaps of 10 gives 330.01 / 110, thus 3. The 0.01 keeps a rounding error
        // from losing a column that just fits.
        const float fitting = (InnerSize(0) + mSpacing.x + 0.01f) / (mCellSize.x + mSpacing.x);
        // The cap is applied before the cast, so that a huge quotient never becomes an int. A
        // group too narrow for one cell still gets one column.
        columns = fitting >= 1 ? static_cast<int>(std::min(fitting, float(count))) : 1;
    }
    return {columns, DivideRoundingUp(count, columns)};
}

float GridLayoutGroup::Extent(int axis, int cells) const {
    return cells > 0 ? (mCellSize[axis] + mSpacing[axis]) * float(cells) - mSpacing[axis] : 0;
}

LayoutSizes GridLayoutGroup::MeasureChildren(int axis) const {
    const int count = static_cast<int>(PlacedChildren().size());
    // This width must not depend on the present one: at least one column, preferably all cells in
    // one row.
    if (axis == 0 && mColumns <= 0 && mRows <= 0) {
        return {Extent(0, std::min(count, 1)), Extent(0, count), -1};
    }
    const float size = Extent(axis, Shape(count)[axis]);
    return {size, size, -1};
}

void GridLayoutGroup::SetLayout(int axis) {
    const std::vector<Object*> children = PlacedChildren();
    const int count = static_cast<int>(children.size());
    const glm::ivec2 shape = Shape(count);
    const float start = AlignedStart(axis, Extent(axis, shape[axis]));
    for (int i = 0; i < count; ++i) {
        // Cell 5 lands in column 1, row 2 when filling columns of 3, and in column 2, row 1 when
        // filling rows of 3.
        const glm::ivec2 cell = FillsByColumn() ? glm::ivec2(i / shape.y, i % shape.y)
                                                : glm::ivec2(i % shape.x, i / shape.x);
        const float offset = (mCellSize[axis] + mSpacing[axis]) * float(cell[axis]);
        Place(*children[i], axis, start + offset, mCellSize[axis]);
    }
}

}  // namespace quillmere::engine
