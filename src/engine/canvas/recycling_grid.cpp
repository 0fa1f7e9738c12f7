/*
 * Shows a long list in a scroll view with only the cells for the rows in view and a spare row on
 * each side. ResetItems sizes the content for all items, then ShowItemsInView, repeated in each
 * late update, frees the cells that left the range and gives them to items that entered it. An
 * itemIndex of -1 marks a free cell; mFirstShown and mEndShown hold the last range, its end
 * exclusive.
 */
#include "engine/canvas/recycling_grid.h"

#include "engine/canvas/scroll_view.h"
#include "engine/scene/schema.h"

namespace quillmere::engine {

void RecyclingGrid::Describe(Schema<RecyclingGrid>& s) {
    s.Field("cell", &RecyclingGrid::mCell);
    s.Field("cellHeight", &RecyclingGrid::mCellHeight);
    s.Field("columns", &RecyclingGrid::mColumns);
    s.Field("spacing", &RecyclingGrid::mSpacing);
    s.Field("padding", &RecyclingGrid::mPadding);
}

std::unique_ptr<CellViewsHolder> RecyclingGrid::CreateCellViewsHolder() {
    return std::make_unique<CellViewsHolder>();
}

ScrollView& RecyclingGrid::View() const {
    return *GetComponent<ScrollView>();
}

float RecyclingGrid::ScrollRange() const {
    const ScrollView& view = View();
    const float hidden =
        view.Content()->GetTransform().Size().y - view.Viewport().GetTransform().Size().y;
    return std::max(hidden, 0.0f);
}

void RecyclingGrid::ResetItems(int count) {
    mItemCount = std::max(count, 0);
    // Rounds up: 10 items in 4 columns take 13 / 4 = 3 rows.
    const int rows = (mItemCount + Columns() - 1) / Columns();
    const float height = rows > 0 ? float(rows) * RowPitch() - mSpacing.y : 0;

    Transform& content = View().Content()->GetTransform();
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, height + mPadding.Total(1)});
    // Keeps the scroll position unless the list became too short for it. ScrollRange reads the
    // content's size, so that is set first.
    content.SetAnchoredPosition({0, std::min(content.AnchoredPosition().y, ScrollRange())});

    // Freeing all cells and voiding the range makes the next call fill each cell anew, even if the
    // same items are in view. With no items the range becomes 0 to 0, which still differs from -1,
    // so the old cells get hidden.
    for (const auto& cell : mCells) cell->itemIndex = -1;
    mFirstShown = mEndShown = -1;
    ShowItemsInView();
}

void RecyclingGrid::ScrollTo(int itemIndex) {
    const int row = std::max(itemIndex, 0) / Columns();
    // A glide still under way would carry the content off the chosen row.
    View().StopMovement();
    View().Content()->GetTransform().SetAnchoredPosition(
        {0, std::min(float(row) * RowPitch(), ScrollRange())});
    ShowItemsInView();
}

void RecyclingGrid::OnLateUpdate() {
    if (mItemCount > 0) ShowItemsInView();
}

void RecyclingGrid::ShowItemsInView() {
    const ScrollView& view = View();
    const float top = view.Content()->GetTransform().AnchoredPosition().y - mPadding.top;
    const float bottom = top + view.Viewport().GetTransform().Size().y;
    const auto firstItemOf = [this](float row) {
        return static_cast<int>(std::clamp(row * float(Columns()), 0.0f, float(mItemCount)));
    };
    // One spare row on each side covers a glide that runs later in this frame.
    const int first = firstItemOf(std::floor(top / RowPitch()) - 1);
    // With 3 columns, a pitch of 100 and a view from 420 to 670, rows 3 to 7 are covered: items 9
    // up to but not including 24, or 20 if there are only 20.
    const int end = firstItemOf(std::ceil(bottom / RowPitch()) + 1);
    if (first == mFirstShown && end == mEndShown) return;
    const int oldFirst = std::exchange(mFirstShown, first);
    const int oldEnd = std::exchange(mEndShown, end);

    // Cells are freed before any is handed out, so that those scrolled out are reused before new
    // ones are cloned.
    for (const auto& cell : mCells) {
        if (cell->itemIndex < first || cell->itemIndex >= end) cell->itemIndex = -1;
    }
    for (int index = first; index < end; ++index) {
        if (index >= oldFirst && index < oldEnd) continue;
        CellViewsHolder& cell = SpareCell();
        cell.itemIndex = index;
        Place(cell);
        UpdateCellViewsHolder(cell);
    }
    // Switched last, so a cell that changes items within one pass is not turned off and on again.
    for (const auto& cell : mCells) cell->root->SetActive(cell->itemIndex >= 0);
}

CellViewsHolder& RecyclingGrid::SpareCell() {
    for (const auto& cell : mCells) {
        if (cell->itemIndex < 0) return *cell;
    }
    // Clones only when no cell is free, so the pool grows to the most cells needed at once.
    std::unique_ptr<CellViewsHolder> cell = CreateCellViewsHolder();
    cell->root = mCell->Clone(View().Content());
    cell->CollectViews();
    return *mCells.emplace_back(std::move(cell));
}

void RecyclingGrid::Place(const CellViewsHolder& cell) const {
    // Columns hang on anchors, so they follow the width of the view by themselves.
    const int row = cell.itemIndex / Columns();
    const float left = float(cell.itemIndex % Columns()) / float(Columns());
    const float right = left + 1 / float(Columns());
    // The offsets spread padding and gaps evenly over the columns. At a width of 300 with 3
    // columns, 10 of padding on each side and gaps of 5, margins is 15; column 1 runs from 100 +
    // 10 - 5 = 105 to 200 + 10 - 10 - 5 = 195, and each column is 90 wide.
    const float margins = mPadding.Total(0) - mSpacing.x;
    const float top = -mPadding.top - float(row) * RowPitch();

    Transform& transform = cell.root->GetTransform();
    transform.SetAnchors({left, 1}, {right, 1});
    transform.SetOffsets({mPadding.left - margins * left, top - mCellHeight},
                         {mPadding.left - margins * right - mSpacing.x, top});
}

}  // namespace quillmere::engine
