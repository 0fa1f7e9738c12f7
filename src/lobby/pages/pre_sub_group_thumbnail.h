#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/enums.h"
#include "engine/scene/component.h"
#include "records/content/lobby_data.h"
#include "records/content/title_data.h"

namespace quillmere::engine {
class Text;
}

namespace quillmere::lobby {

/// How a group of titles looks: its template, its posters' template, and the picture they show.
struct GroupStyle {
    Enums::DisplayType type;
    std::string_view group;
    std::string_view poster;
    std::string records::TitleData::* image;

    /// Null for a display type that this client does not know.
    static const GroupStyle* Find(std::string_view displayType);
};

/// A named row, grid or ranking of posters. It fills one title a frame.
class PreSubGroupThumbnail final : public engine::Component {
public:
    static void Describe(engine::Schema<PreSubGroupThumbnail>& s);

    void ThumbnailSetting(const records::SubGroupData& group, const GroupStyle& style);
    void OnClick_Detail();
    void OnClick_Fold();

private:
    void OnRectChanged() override { FitPages(); }
    void FillRanking(const GroupStyle& style);
    /// Makes each page of a ranking as wide as its view, less the gap and the edge of the next.
    void FitPages();
    engine::Task<> FillRecentlyPlayed(GroupStyle style);
    engine::Task<> FillList(GroupStyle style);
    /// Folded, a grid shows only its romances.
    void PosterFold();

    engine::Ref<engine::Text> Text_Name;
    /// Holds the posters; in a ranking, the columns.
    engine::Ref<engine::Object> mContent;
    /// In a ranking, the strip that shows one page at a time.
    engine::Ref<engine::Object> mPageView;
    engine::Ref<engine::Object> mBtnGrid;
    /// The icon while unfolded, then the one while folded.
    std::vector<engine::Ref<engine::Object>> mBtnGrid_Icon;
    engine::Ref<engine::Text> Text_Fold;

    records::List<records::TitleListData> mTitleList;
    std::string mGroupName;
    bool mRecontry = false;
    bool mUnFold = false;
};

}  // namespace quillmere::lobby
