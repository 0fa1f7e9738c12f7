#pragma once

#include <memory>
#include <vector>

#include "engine/canvas/layout.h"
#include "engine/scene/component.h"

namespace quillmere::engine {

class ScrollView;

/// One cell of a recycling grid. A subclass keeps the parts that it fills.
struct CellViewsHolder {
    virtual ~CellViewsHolder() = default;
    /// Called once, when `root` has been made.
    virtual void CollectViews() {}

    Ref<Object> root;
    /// The item that it shows, or -1 while it is spare.
    int itemIndex = -1;
};

/// Shows any number of items in the vertical scroll view on its object, with only as many cells as
/// are in view. A subclass fills the cells.
class RecyclingGrid : public Component {
public:
    static void Describe(Schema<RecyclingGrid>& s);

    int ItemCount() const { return mItemCount; }
    /// The items have changed: fills every cell in view anew. The scroll position stays as far as
    /// it can, and so does the velocity.
    void ResetItems(int count);
    /// Brings the item's row to the top, or as near as the list's end allows.
    void ScrollTo(int itemIndex);

protected:
    virtual std::unique_ptr<CellViewsHolder> CreateCellViewsHolder();
    virtual void UpdateCellViewsHolder(CellViewsHolder& cell) = 0;

private:
    void OnLateUpdate() override;

    ScrollView& View() const;
    float RowPitch() const { return std::max(mCellHeight + mSpacing.y, 1.0f); }
    int Columns() const { return std::max(mColumns, 1); }
    float ScrollRange() const;
    void ShowItemsInView();
    CellViewsHolder& SpareCell();
    void Place(const CellViewsHolder& cell) const;

    Ref<Object> mCell;
    float mCellHeight = 100;
    int mColumns = 1;
    Vec2 mSpacing{0};
    Padding mPadding;

    int mItemCount = 0;
    /// The items that have a cell: from the first, up to but without the end.
    int mFirstShown = 0;
    int mEndShown = 0;
    std::vector<std::unique_ptr<CellViewsHolder>> mCells;
};

}  // namespace quillmere::engine
