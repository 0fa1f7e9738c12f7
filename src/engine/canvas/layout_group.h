#pragma once

#include <array>
#include <vector>

#include "engine/canvas/layout_element.h"

namespace quillmere::engine {

/// Base of the groups, which place the shown children of their object. A placed child is anchored
/// to the top-left corner.
class LayoutGroup : public LayoutComponent, public LayoutSource, public LayoutController {
public:
    static void Describe(Schema<LayoutGroup>& s);

    const Padding& GetPadding() const { return mPadding; }
    void SetPadding(const Padding& padding) { Change(mPadding, padding); }
    Alignment ChildAlignment() const { return mAlignment; }
    void SetChildAlignment(Alignment alignment) { Change(mAlignment, alignment); }

    void CalculateLayout(int axis) override;
    LayoutSizes GetLayoutSizes(int axis) override { return mSizes.at(axis); }
    bool ControlsChildren() const override { return true; }

protected:
    /// What the children need together, without the padding.
    virtual LayoutSizes MeasureChildren(int axis) const = 0;

    std::vector<Object*> PlacedChildren() const;
    /// The size inside the padding.
    float InnerSize(int axis) const;
    /// Where something of that size starts by the alignment, from the left or the top edge.
    float AlignedStart(int axis, float size) const;
    static void Place(Object& child, int axis, float start, float size);

    void OnChildrenChanged() override { SetDirty(); }

private:
    Padding mPadding;
    Alignment mAlignment = Alignment::UpperLeft;
    std::array<LayoutSizes, 2> mSizes;
};

/// Base of the row and the column.
class LinearLayoutGroup : public LayoutGroup {
public:
    static void Describe(Schema<LinearLayoutGroup>& s);

    float Spacing() const { return mSpacing; }
    void SetSpacing(float spacing) { Change(mSpacing, spacing); }
    /// Whether it sizes the children by what they ask for; if not, they keep their size.
    void SetControlsSize(bool width, bool height);
    /// Whether every child takes a share of the space that is left over.
    void SetForceExpand(bool width, bool height);
    void SetReverse(bool reverse) { Change(mReverse, reverse); }

    void SetLayout(int axis) override;

protected:
    explicit LinearLayoutGroup(int mainAxis) : mMainAxis(mainAxis) {}

private:
    LayoutSizes MeasureChildren(int axis) const override;
    LayoutSizes ChildSizes(const Object& child, int axis) const;
    bool Controls(int axis) const { return axis == 0 ? mControlWidth : mControlHeight; }
    void PlaceAlong(int axis);
    void PlaceAcross(int axis);
    void PlaceInSlot(Object& child, int axis, float start, float slot,
                     const LayoutSizes& sizes) const;

    int mMainAxis;
    float mSpacing = 0;
    bool mControlWidth = false;
    bool mControlHeight = false;
    bool mExpandWidth = false;
    bool mExpandHeight = false;
    bool mReverse = false;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

/// Cells of one size, row by row from the top left. With a fixed number of rows it fills column by
/// column; with neither count set, a row holds as many cells as fit.
class GridLayoutGroup : public LayoutGroup {
public:
    static void Describe(Schema<GridLayoutGroup>& s);

    Vec2 CellSize() const { return mCellSize; }
    void SetCellSize(Vec2 size) { Change(mCellSize, size); }
    Vec2 Spacing() const { return mSpacing; }
    void SetSpacing(Vec2 spacing) { Change(mSpacing, spacing); }
    int Columns() const { return mColumns; }
    void SetColumns(int columns) { Change(mColumns, columns); }
    int Rows() const { return mRows; }
    void SetRows(int rows) { Change(mRows, rows); }
    /// How many columns `count` cells take up at the group's present width.
    int ColumnsFor(int count) const { return Shape(count).x; }

    void SetLayout(int axis) override;

private:
    LayoutSizes MeasureChildren(int axis) const override;
    bool FillsByColumn() const { return mColumns <= 0 && mRows > 0; }
    /// The columns and the rows that `count` cells take up.
    glm::ivec2 Shape(int count) const;
    float Extent(int axis, int cells) const;

    Vec2 mCellSize{100};
    Vec2 mSpacing{0};
    int mColumns = 0;
    int mRows = 0;
};

}  // namespace quillmere::engine
