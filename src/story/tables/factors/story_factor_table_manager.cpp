/*
 * Keeps the loaded title's factor rows in index order, so that a bare list of numbers can be
 * matched to them by position. Loading sorts the table and fills its gaps, registers the rows, and
 * then applies a list that came early for the same title. The row list and the index map are
 * filled and cleared together, which is why lookups can trust a mapped position. Values change
 * inside the shared rows, so whoever holds a row sees the new value.
 */
#include "story/tables/factors/story_factor_table_manager.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "session/cache_data_manager.h"
#include "story/tables/dev_info.h"
#include "story/tables/factors/factor_equation.h"

namespace quillmere::tables {

namespace {

/// Every index up to the largest gets a row, so a mistyped one must not be believed.
constexpr int kMaxFactorIndex = 10'000;

/// The rows in ascending order with a placeholder in each gap; none for an unusable table.
Rows<StoryFactorTable> SortAndFillGaps(const Rows<StoryFactorTable>& rows) {
    // The map sorts the rows, and its emplace reveals a repeated index, which makes the whole
    // table unusable. Rows 1, 2 and 5 come back as 1 to 5, with placeholders of value 0 at 3 and
    // 4.
    std::map<int, std::shared_ptr<StoryFactorTable>> byIndex;
    int largest = 0;
    for (const auto& row : rows) {
        if (row->idx > kMaxFactorIndex || !byIndex.emplace(row->idx, row).second) return {};
        largest = std::max(largest, row->idx);
    }
    // Filling starts at 1: an index of 0 or below is kept when the table has it, but is never made
    // up. An existing row is left alone by try_emplace.
    for (int idx = 1; idx < largest; ++idx) {
        byIndex.try_emplace(idx, std::make_shared<StoryFactorTable>(
                                     StoryFactorTable{.idx = idx, .name = "삭제된 팩터"}));
    }
    Rows<StoryFactorTable> sorted;
    for (const auto& [idx, row] : byIndex) sorted.push_back(row);
    return sorted;
}

std::vector<int> ValuesOf(const Rows<StoryFactorTable>& rows) {
    std::vector<int> values;
    for (const auto& row : rows) values.push_back(row->value);
    return values;
}

}  // namespace

bool StoryFactorTableManager::InitializeFromAssetBundle() {
    const int title = session::CacheDataManager::Instance().seqTitle;
    if (title == mStoryFactorTableTitle && !mStoryFactorTableList.empty()) return true;
    // Not FactorReset, because a pending list has to survive until the rows exist.
    Unload();

    Rows<StoryFactorTable> rows;
    XmlParser::ReadFromAsset(DevInfo::StoryFactorFileName, rows);
    rows = SortAndFillGaps(rows);
    if (rows.empty()) {
        engine::LogError("[초기화 오류 : StoryFactorTableManager");
        return false;
    }
    // Set before Register, whose observers may already ask which title is loaded.
    mStoryFactorTableTitle = title;
    Register(rows);
    // A list for another title goes on waiting. This one is taken out before it is applied, and
    // the temporary that holds its text lives until the call returns.
    if (mOnInitFactors && mOnInitFactors->title == title) {
        SetFactorData(std::exchange(mOnInitFactors, std::nullopt)->factors);
    }
    return true;
}

void StoryFactorTableManager::Register(const Rows<StoryFactorTable>& rows) {
    std::string listing = "**** 로컬 팩터 테이블 리스트 ****";
    for (const auto& row : rows) {
        // The size before the push is the position that the row is about to get. Both containers
        // know the row before its observers run.
        mKeyToIndexMapper[row->idx] = mStoryFactorTableList.size();
        mStoryFactorTableList.push_back(row);
        mReplaced.Invoke({row->idx, nullptr, row});
        listing += engine::Format(
            "\n인덱스 : {0}, 이름 : {1}, 현재값 : {2}, 최댓값 : {3}, 표시여부 : {4}, 표시 타입 : "
            "{5}",
            row->idx, row->name, row->value, row->maxValue, row->isVisible, row->visibleType);
    }
    engine::LogInfo(listing);
}

void StoryFactorTableManager::Unload() {
    mStoryFactorTableTitle = kNoTitle;
    mStoryFactorTableList.clear();
    mKeyToIndexMapper.clear();
}

void StoryFactorTableManager::FactorReset() {
    mOnInitFactors.reset();
    Unload();
}

void StoryFactorTableManager::SetFactorData(std::string_view factors) {
    if (factors.empty()) return;
    const auto items = engine::Split(factors, ',');
    const Rows<StoryFactorTable> rows = mStoryFactorTableList;  // An observer may reload them.
    std::string listing = "** 팩터 정보 최신화 ** ";
    for (std::size_t position = 0; position < rows.size(); ++position) {
        // With rows 1 to 4, the list "10,x,5" sets row 1 to 10, leaves row 2 as it was, sets row 3
        // to 5 and row 4 to 0. Numbers past the last row are ignored.
        StoryFactorTable& row = *rows[position];
        if (position >= items.size()) {
            engine::LogWarning(engine::Format(
                "팩터 수가 다릅니다: Factors in packet ({0} - {1}) StoryFactorTableList ({2})",
                items.size(), factors, rows.size()));
            row.value = 0;
        } else if (const auto value = engine::TryParseInt(items[position])) {
            row.value = *value;
            listing += engine::Format("\n{0}) {1}, ({2})/({3})", row.idx, row.name, row.value,
                                      row.maxValue);
        } else {
            engine::LogError(engine::Format("Factor {0} keeps its value: '{1}' is not an integer",
                                            row.idx, items[position]));
        }
        // Sent for every row, changed or not. Rows further down still hold their former values at
        // this moment.
        mReplaced.Invoke({row.idx, rows[position], rows[position]});
    }
    // In the form of the action engine's developer log, on its system channel.
    engine::LogInfo("<color=white>[System]:</color>" + listing);
}

void StoryFactorTableManager::SetFactorDataOfTitle(int title, std::string factors) {
    if (title == mStoryFactorTableTitle) {
        SetFactorData(factors);
    } else {
        // Only one list can wait, so this replaces an earlier one whatever its title.
        mOnInitFactors = PendingFactors{title, std::move(factors)};
    }
}

std::string StoryFactorTableManager::GetFactorData() const {
    return engine::Join(",", ValuesOf(mStoryFactorTableList));
}

std::string StoryFactorTableManager::ParseEquation(std::string_view equation) const {
    // Starts from the current values, so factors that the equation does not name keep theirs. With
    // 10,0,5 in rows 1 to 3, "3+10[!]1-2" gives "8,0,15".
    std::vector<int> values = ValuesOf(mStoryFactorTableList);
    for (const FactorTerm& term : ReadFactorEquation(equation)) {
        const auto change = term.Change();
        if (!term.index || !change) {
            engine::LogError(engine::Format("'{0}' is not a factor equation", equation));
            return "";
        }
        const auto row = GetStoryFactorTable(*term.index);
        if (!row) {
            engine::LogError("StoryFactorTableManager : 팩터 인덱스가 없습니다. - " +
                             std::to_string(*term.index));
            return "";
        }
        // Adds to the row's stored value and not to the entry in `values`: with row 3 at 5,
        // "3+10[!]3-2" leaves 3 there.
        values[mKeyToIndexMapper.at(row->idx)] =
            static_cast<int>(std::int64_t{row->value} + *change);
    }
    return engine::Join(",", values);
}

bool StoryFactorTableManager::HasVisibleChange(std::string_view equation) const {
    return std::ranges::any_of(ReadFactorEquation(equation), [this](const FactorTerm& term) {
        // An amount that is not an integer has no change, which is not equal to 0, so such a term
        // can still count here although ParseEquation refuses it.
        if (term.pieces < 2 || !term.index || term.Change() == 0) return false;
        const auto row = GetStoryFactorTable(*term.index);
        return row && row->isVisible != 0 && row->isVisible != 3;
    });
}

std::shared_ptr<StoryFactorTable> StoryFactorTableManager::GetStoryFactorTable(int idx) const {
    const auto position = mKeyToIndexMapper.find(idx);
    return position == mKeyToIndexMapper.end() ? nullptr : mStoryFactorTableList[position->second];
}

engine::Subscription StoryFactorTableManager::Subscribe(
    const engine::Tracked& owner, engine::Event<Replacement>::Handler factorObserver) {
    if (!factorObserver) return {};
    return mReplaced.Add(owner, std::move(factorObserver));
}

}  // namespace quillmere::tables
