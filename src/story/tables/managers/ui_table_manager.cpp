/*
 * Looks up the position and colour that a table row gives to a named element. The row is found by
 * key and its text is split anew on each call, into entries at '/' and then items at ','. The rows
 * must have been read first. A missing row, text or entry leads to a default value, not to an
 * error.
 */
#include "story/tables/managers/ui_table_manager.h"

#include "core/util/ugui_util.h"
#include "engine/base/log.h"
#include "story/tables/dev_info.h"

namespace quillmere::tables {

namespace {

// Positions within one entry: "title,10,-20,FF0000" has "10" at kX and "FF0000" at kColor.
enum Item : std::size_t { kName, kX, kY, kColor };

/// The items of the element's entry; empty when there is none.
std::vector<std::string> FindEntry(const std::shared_ptr<UITable>& row, std::string_view name) {
    if (!row || !row->str) return {};
    for (const std::string& entry : engine::Split(*row->str, '/')) {
        auto items = engine::Split(entry, ',');
        if (items[kName] == name) return items;
    }
    return {};
}

}  // namespace

QM_ROW(UITable, QM_CELL(key), QM_CELL(str));

bool UITableManager::InitializeFromAssetBundle() {
    if (XmlParser::ReadFromAsset(DevInfo::UITableXmlFileName, mUIInfoList)) return true;
    engine::LogError("[초기화 오류 : UITableManager");
    return false;
}

std::shared_ptr<UITable> UITableManager::GetUIInfo(std::string_view key) const {
    return FindRow(mUIInfoList, &UITable::key, key);
}

engine::Vec2 UITableManager::Get_Pos(std::string_view key, std::string_view name) const {
    const auto items = FindEntry(GetUIInfo(key), name);
    // Three items are enough here; the colour may be left out.
    if (items.size() <= kY) return {};
    const auto x = engine::TryParseInt(items[kX]);
    const auto y = engine::TryParseInt(items[kY]);
    // One unreadable number discards both: "title,10,abc" gives (0, 0), not (10, 0).
    return x && y ? engine::Vec2(*x, *y) : engine::Vec2();
}

engine::Color UITableManager::Get_Color(std::string_view key, std::string_view name,
                                        bool zeroAlpha) const {
    const auto row = GetUIInfo(key);
    engine::Color color = engine::Color::Black();
    if (row) {
        const auto items = FindEntry(row, name);
        // An entry that stops before its colour leaves black, while an absent entry goes on to
        // white below.
        if (!row->str || (!items.empty() && items.size() <= kColor)) return color;
        color = items.empty() ? engine::Color::White() : core::UGUIUtil::HexToColor(items[kColor]);
    }
    return zeroAlpha ? color.WithAlpha(0) : color;
}

std::string UITableManager::Get_HexColor(std::string_view key, std::string_view name) const {
    const auto items = FindEntry(GetUIInfo(key), name);
    return items.size() > kColor ? items[kColor] : "C8C8C8";
}

}  // namespace quillmere::tables
