#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/singleton.h"
#include "engine/base/event.h"
#include "story/tables/factors/story_factor_table.h"
#include "story/tables/xml_parser.h"

namespace quillmere::tables {

/// The factors of the loaded title. Their values travel to and from the server as a factor list:
/// "10,0,5", one number for each index in ascending order, with gaps in the table filled in.
class StoryFactorTableManager final : public core::Singleton<StoryFactorTableManager> {
public:
    /// A row was loaded (there is no old one), or given a value (old and new are the same row).
    struct Replacement {
        int key;
        std::shared_ptr<StoryFactorTable> oldRow;
        std::shared_ptr<StoryFactorTable> newRow;
    };

    /// Loads the table once for a title. After a failure no title is loaded.
    bool InitializeFromAssetBundle();
    /// Forgets the title, its rows and any pending list.
    void FactorReset();
    /// The title whose table is loaded, or -1.
    int recentTitle() const { return mStoryFactorTableTitle; }

    /// Applies a factor list. Factors beyond its end become 0; nothing is clamped.
    void SetFactorData(std::string_view factors);
    /// The same when that title's table is loaded; otherwise the list waits until it is.
    void SetFactorDataOfTitle(int title, std::string factors);
    std::string GetFactorData() const;

    /// The factor list that an equation would give, or "" for a bad one. Nothing is stored, so of
    /// two terms on one factor only the later counts.
    std::string ParseEquation(std::string_view equation) const;
    /// Whether an equation changes a factor that is not hidden.
    bool HasVisibleChange(std::string_view equation) const;

    std::shared_ptr<StoryFactorTable> GetStoryFactorTable(int idx) const;
    const Rows<StoryFactorTable>& storyFactorTableList() const { return mStoryFactorTableList; }

    engine::Subscription Subscribe(const engine::Tracked& owner,
                                   engine::Event<Replacement>::Handler factorObserver);

private:
    static constexpr int kNoTitle = -1;

    struct PendingFactors {
        int title;
        std::string factors;
    };

    void Unload();
    void Register(const Rows<StoryFactorTable>& rows);

    Rows<StoryFactorTable> mStoryFactorTableList;
    std::unordered_map<int, std::size_t> mKeyToIndexMapper;
    std::optional<PendingFactors> mOnInitFactors;
    int mStoryFactorTableTitle = kNoTitle;
    engine::Event<Replacement> mReplaced;
};

}  // namespace quillmere::tables
