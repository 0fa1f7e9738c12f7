/*
 * Lists the gems charged and the gems used in a popup with one grid for each, filled from server
 * answers. The popup watches the gem count: that callback marks both lists as stale and requests
 * the one on show, while TabToggle requests a list when the player turns to it and it is not
 * loaded. An answer goes to its grid's RetrieveDataAndUpdate, whose task turns the records into
 * finished text through GemHistoryRow and hands them to SetItems. Cells are drawn from Data alone,
 * so each change to Data has to end in ShowRows.
 */
#include "lobby/shop/gem_history.h"

#include "core/util/ugui_util.h"
#include "engine/base/format.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "popups/main_popup.h"
#include "records/content/title_data.h"
#include "records/service_time.h"
#include "session/cache_data_manager.h"
#include "session/older/server_data_manager.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::lobby {

using namespace engine;
using Enums::GemHistoryType;
using session::CacheDataManager;
using ui::TextTranslator;

namespace {

/// Expiry notes are written only for gems that expire within this.
constexpr double kExpiryNoticeSeconds = 2'592'000;

std::string ServiceDate(DateTime utc, std::string_view pattern) {
    return UGUIUtil::CountryFromDateTime(utc).ToString(pattern);
}

}  // namespace

// The description is the action's name, with the title's name put in front when the entry has one.
// If log_type matches no action it stays empty, even for an entry with a title.
MyGridItemModel GemHistoryRow(const records::GemHistoryData& entry, GemHistoryType type,
                              double now) {
    const CacheDataManager& store = CacheDataManager::Instance();
    MyGridItemModel row;
    row.date = ServiceDate(entry.registDate, "yyyy-MM-dd HH:mm:ss");
    row.title = Format(
        "{0} {1}", entry.gem,
        TextTranslator::Translate(type == GemHistoryType::USE ? "{Text_mes_70}" : "{Text_mes_69}"));
    if (const auto action =
            records::FindBy(store.logdefData, &records::LogdefData::action_id, entry.log_type)) {
        row.desc = store.GetLocalizationData(action->platform_action_name);
        if (const auto title =
                entry.seq_title != 0 ? store.GetTitleData(entry.seq_title) : nullptr) {
            row.desc =
                Format("{0} {1}", store.GetLocalizationData(title->localization_name), row.desc);
        }
    }
    // MinValue marks an entry without an expiry date. With `now` at 1,000,000, an end of 1,000,000
    // counts as expired, 1,500,000 is 500,000 seconds away and gets the second note, and 4,000,000
    // lies beyond the 30 days and gets none.
    if (entry.endDate != DateTime::MinValue()) {
        const auto end = static_cast<double>(UGUIUtil::ToUnixTimestamp(entry.endDate));
        const std::string day = ServiceDate(entry.endDate, "yyyy-MM-dd");
        if (end <= now) {
            row.EndDate = ui::Phrase("{Text_mes_expiration1}", day);
        } else if (end - now <= kExpiryNoticeSeconds) {
            row.EndDate = ui::Phrase("{Text_mes_expiration2}", day);
        }
    }
    return row;
}

// A child that is not found gives a null text, and UpdateCellViewsHolder uses all four texts
// without a check. The cell must therefore hold them under exactly these names, Text_EnnDate
// included.
void MyGridItemViewsHolder::CollectViews() {
    const auto text = [this](std::string_view path) {
        const Ref<Object> found = root->Find(path);
        return found ? found->GetComponent<Text>() : nullptr;
    };
    Text_date = text("Text_date");
    Text_title = text("Text_title");
    Text_desc = text("Text_desc");
    Text_EndDesc = text("Text_EnnDate");
    views = root->Find("Views");
}

// ---- The grid

QM_COMPONENT(GemHistoryGridAdapter);

void GemHistoryGridAdapter::Describe(Schema<GemHistoryGridAdapter>& s) {
    s.Base<RecyclingGrid>();
}

std::unique_ptr<CellViewsHolder> GemHistoryGridAdapter::CreateCellViewsHolder() {
    return std::make_unique<MyGridItemViewsHolder>();
}

// All four texts are set, blank ones too, so that a cell which showed another row before keeps
// nothing of it.
void GemHistoryGridAdapter::UpdateCellViewsHolder(CellViewsHolder& cell) {
    auto& holder = static_cast<MyGridItemViewsHolder&>(cell);
    const MyGridItemModel& row = Data.at(static_cast<std::size_t>(cell.itemIndex));
    holder.Text_date->SetText(row.date);
    holder.Text_title->SetText(row.title);
    holder.Text_desc->SetText(row.desc);
    holder.Text_EndDesc->SetText(row.EndDate);
}

void GemHistoryGridAdapter::RetrieveDataAndUpdate(records::Ptr<records::GemHistoryGroupData> data,
                                                  GemHistoryType type) {
    StartAsync(Build(std::move(data), type));
}

// Takes `data` by value so that the coroutine owns it across the wait; a reference could dangle by
// then.
Task<> GemHistoryGridAdapter::Build(records::Ptr<records::GemHistoryGroupData> data,
                                    GemHistoryType type) {
    mGemHistoryData = data;
    mType = type;
    co_await Seconds(0.5);
    // Read after the wait, and once for the whole list, so that all rows are judged against the
    // same moment.
    const double now = CacheDataManager::Instance().serverTimestamp();
    std::vector<MyGridItemModel> rows;
    rows.reserve(data->list.size());
    for (const auto& entry : data->list) rows.push_back(GemHistoryRow(*entry, type, now));
    SetItems(std::move(rows));
}

void GemHistoryGridAdapter::SetItems(std::vector<MyGridItemModel> items) {
    Data = std::move(items);
    ShowRows();
}

// The index is clamped: with 5 rows, 9 appends and -1 inserts at the front.
void GemHistoryGridAdapter::AddItemsAt(int index, std::vector<MyGridItemModel> items) {
    const auto at = Data.begin() + std::clamp<std::ptrdiff_t>(index, 0, Data.size());
    Data.insert(at, std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    ShowRows();
}

// The start is clamped first and the end is counted from it. With 5 rows, index 3 and count 10
// erase rows 3 and 4; a negative count erases nothing.
void GemHistoryGridAdapter::RemoveItemsFrom(int index, int count) {
    const auto first = std::clamp<std::ptrdiff_t>(index, 0, Data.size());
    const auto last = std::clamp<std::ptrdiff_t>(first + count, first, Data.size());
    Data.erase(Data.begin() + first, Data.begin() + last);
    ShowRows();
}

void GemHistoryGridAdapter::ShowRows() {
    ResetItems(static_cast<int>(Data.size()));
    if (const Ref<Object> empty = GetObject().Find("Empty")) empty->SetActive(Data.empty());
}

void GemHistoryGridAdapter::OnDataRetrieved(std::vector<MyGridItemModel> items) {
    AddItemsAt(static_cast<int>(Data.size()), std::move(items));
}

// ---- The popup

QM_COMPONENT(PopupGemHistory);
QM_POPUP(PopupGemHistory, "Popup_GemHistory", "shop/GemHistory", Panel::Lobby);

void PopupGemHistory::Describe(Schema<PopupGemHistory>& s) {
    s.Base<UILayer>();
    QM_FIELD(mGemHistoryAdapter);
    QM_FIELD(mGemHistoryUseAdapter);
    QM_FIELD(mToggleGroup);
    QM_FIELD(mMyGemText);
    QM_FIELD(mClockText);
    QM_METHOD(TabToggle);
}

GemHistoryGridAdapter& PopupGemHistory::AdapterOf(GemHistoryType type) const {
    return type == GemHistoryType::CHARGE ? *mGemHistoryAdapter : *mGemHistoryUseAdapter;
}

// Returned by reference because GetServerData sets the flag through it.
bool& PopupGemHistory::LoadedFlag(GemHistoryType type) {
    return type == GemHistoryType::CHARGE ? mChargeReset : mUseReset;
}

void PopupGemHistory::ShowList() {
    mGemHistoryAdapter->SetActive(mType == GemHistoryType::CHARGE);
    mGemHistoryUseAdapter->SetActive(mType == GemHistoryType::USE);
}

void PopupGemHistory::OnEnable() {
    UILayer::OnEnable();
    if (mClockText)
        mClockText->SetText(TextTranslator::Translate(CacheDataManager::Instance().isGlobal()
                                                          ? "{gem_history_clock_global}"
                                                          : "{gem_history_clock_korea}"));
    ShowList();
    for (const auto type : {GemHistoryType::CHARGE, GemHistoryType::USE}) {
        // An empty grid has no row 0 to scroll to.
        if (AdapterOf(type).GetItemSize() > 0) AdapterOf(type).ScrollTo(0);
    }
    // Nothing else in OnEnable requests data, so the first load also depends on this callback.
    mGemWatch = session::ServerDataManager::Instance().inventory.SubscribeMiscs(
        *this, {.gem = [this](int gems) {
            mChargeReset = mUseReset = false;
            mMyGemText->SetText(ui::AmountText(gems));
            GetServerData();
        }});
}

void PopupGemHistory::OnDisable() {
    mChargeReset = mUseReset = false;
    // OnEnable subscribes anew each time, so the watch must end here or a later change would be
    // handled twice.
    mGemWatch.Dispose();
    UILayer::OnDisable();
}

void PopupGemHistory::TabToggle(bool flag) {
    // The toggle being switched off is ignored, so only the one switched on can start a load.
    if (!flag) return;
    const Ref<Toggle> on = mToggleGroup->ActiveToggle();
    if (!on) return;
    mType = on->Name() == "Charge" ? GemHistoryType::CHARGE : GemHistoryType::USE;
    ShowList();
    if (!LoadedFlag(mType)) GetServerData();
}

void PopupGemHistory::GetServerData() {
    // Kept for the answer, because the player may change tabs before it comes; reading mType then
    // could put used gems into the charge grid.
    const GemHistoryType type = mType;
    net::NetworkManager::Instance().GemHistoryData(
        type,
        Guard([this, type](const net::Result<records::Ptr<records::GemHistoryGroupData>>& answer) {
            // A failed answer leaves the flag false, so turning to that tab again repeats the
            // request.
            if (!answer) return;
            AdapterOf(type).RetrieveDataAndUpdate(answer.value, type);
            LoadedFlag(type) = true;
        }));
}

}  // namespace quillmere::lobby

namespace quillmere::popups {

// The side menu's btn_GemHistory calls this, and MenuScript passes the returned layer on to
// StandAside.
engine::Ref<core::UILayer> MainPopup::OpenGemHistoryPopup() {
    return OpenPopup(Provide<lobby::PopupGemHistory>()->GetObject());
}

}  // namespace quillmere::popups
