#pragma once

#include <string>
#include <vector>

#include "core/enums.h"
#include "core/scene/ui_layer.h"
#include "engine/base/composite_disposables.h"
#include "engine/canvas/recycling_grid.h"
#include "records/events/gift_data.h"

namespace quillmere::engine {
class Text;
class ToggleGroup;
}  // namespace quillmere::engine

namespace quillmere::lobby {

/// One row of the gem history, as it is shown.
struct MyGridItemModel {
    std::string date;
    std::string title;
    std::string desc;
    std::string EndDate;
};

/// The row of one entry of the server's history, at the server clock `now` (Unix seconds).
MyGridItemModel GemHistoryRow(const records::GemHistoryData& entry, Enums::GemHistoryType type,
                              double now);

/// A cell of the history's grid.
struct MyGridItemViewsHolder final : engine::CellViewsHolder {
    void CollectViews() override;

    engine::Ref<engine::Text> Text_date;
    engine::Ref<engine::Text> Text_title;
    engine::Ref<engine::Text> Text_desc;
    engine::Ref<engine::Text> Text_EndDesc;
    engine::Ref<engine::Object> views;
};

/// One list of the gem history, of which only the rows in view have cells.
class GemHistoryGridAdapter final : public engine::RecyclingGrid {
public:
    static void Describe(engine::Schema<GemHistoryGridAdapter>& s);

    /// Builds the rows of the answer half a second later.
    void RetrieveDataAndUpdate(records::Ptr<records::GemHistoryGroupData> data,
                               Enums::GemHistoryType type);
    void SetItems(std::vector<MyGridItemModel> items);
    void AddItemsAt(int index, std::vector<MyGridItemModel> items);
    void RemoveItemsFrom(int index, int count);
    void OnDataRetrieved(std::vector<MyGridItemModel> items);
    /// 0 before the adapter has started.
    int GetItemSize() const { return mStarted ? static_cast<int>(Data.size()) : 0; }
    const std::vector<MyGridItemModel>& Items() const { return Data; }

protected:
    std::unique_ptr<engine::CellViewsHolder> CreateCellViewsHolder() override;
    void UpdateCellViewsHolder(engine::CellViewsHolder& cell) override;

private:
    void OnStart() override { mStarted = true; }
    /// Shows the rows anew, and the list's "Empty" note when it has none.
    void ShowRows();
    engine::Task<> Build(records::Ptr<records::GemHistoryGroupData> data,
                         Enums::GemHistoryType type);

    std::vector<MyGridItemModel> Data;
    Enums::GemHistoryType mType = Enums::GemHistoryType::CHARGE;
    records::Ptr<records::GemHistoryGroupData> mGemHistoryData;
    bool mStarted = false;
};

/// The player's gems, and what they received and spent, on two tabs.
class PopupGemHistory final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopupGemHistory>& s);

    void TabToggle(bool flag);
    void GetServerData();

private:
    void OnEnable() override;
    void OnDisable() override;
    GemHistoryGridAdapter& AdapterOf(Enums::GemHistoryType type) const;
    /// The list of the chosen tab is the one shown.
    void ShowList();
    bool& LoadedFlag(Enums::GemHistoryType type);

    engine::Ref<GemHistoryGridAdapter> mGemHistoryAdapter;
    engine::Ref<GemHistoryGridAdapter> mGemHistoryUseAdapter;
    engine::Ref<engine::ToggleGroup> mToggleGroup;
    engine::Ref<engine::Text> mMyGemText;
    /// Says which clock the rows' times are on: the service's, not the device's.
    engine::Ref<engine::Text> mClockText;
    Enums::GemHistoryType mType = Enums::GemHistoryType::CHARGE;
    bool mChargeReset = false;
    bool mUseReset = false;
    engine::CompositeDisposables mGemWatch;
};

}  // namespace quillmere::lobby
