/*
 * Fills one group of the lobby with posters in the look its GroupStyle names. ThumbnailSetting
 * keeps the group's name and titles for later clicks and then takes one of three ways: a ranking
 * is filled at once, while recently played titles and plain lists arrive over several frames. A
 * poster grid is folded once its last poster is in, and the fold button then switches between two
 * rows and all. A ranking's pages are also fitted again whenever the group's rectangle changes.
 */
#include "lobby/pages/pre_sub_group_thumbnail.h"

#include <algorithm>

#include "engine/canvas/layout_group.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "lobby/pages/listing.h"
#include "lobby/pages/pre_poster.h"
#include "lobby/shell/scene_main.h"
#include "popups/main_popup.h"
#include "session/store.h"

namespace quillmere::lobby {

using namespace engine;
using records::TitleData;
using session::Store;
using enum Enums::DisplayType;

namespace {

constexpr std::size_t kMostRecentTitles = 10;
constexpr float kRecentSpacing = 15;
constexpr int kFoldedRows = 2;
/// What a ranking's view shows beside its page: the gap between pages, then the edge of the next
/// page, which tells that the strip turns.
constexpr float kBesidePage = 128;

// Each entry ties a server display type to templates and to the TitleData member that holds the
// picture's address. RECENTLY shares the group template of CIRCLE and differs in its posters.
constexpr GroupStyle kStyles[] = {
    {CIRCLE, "Prefab_SubGroup_Circle", "Prefab_PosterCircle", &TitleData::new_image_url},
    {RECENTLY, "Prefab_SubGroup_Circle", "Prefab_PosterRecently", &TitleData::new_image_url},
    {RANKING, "Prefab_SubGroup_Ranking", "Prefab_PosterRanking", &TitleData::ranking_image_url},
    {SQUARE, "Prefab_SubGroup_Square", "Prefab_PosterSquare", &TitleData::square_image_url},
    {SQUARE_GRID, "Prefab_SubGroup_SquareGrid", "Prefab_PosterSquareGrid",
     &TitleData::square_image_url},
    {POSTER, "Prefab_SubGroup_Poster", "Prefab_PosterBasic", &TitleData::thumb},
    {POSTER_GRID, "Prefab_SubGroup_PosterGrid", "Prefab_PosterGrid", &TitleData::thumb},
    {POSTER_SUMMARY, "Prefab_SubGroup_Summary", "Prefab_PosterSummary", &TitleData::thumb},
};

void AddPoster(Ref<Object> parent, const GroupStyle& style, const TitleData& title,
               int rank = PrePoster::kUnranked) {
    const auto poster = CreatePoster(style.poster, std::move(parent));
    // Filled before it is shown, because showing it is what starts the picture's download.
    poster->PosterSetting(title, title.*style.image, rank);
    poster->SetActive(true);
}

}  // namespace

const GroupStyle* GroupStyle::Find(std::string_view displayType) {
    // Compares the enum's name with the server's text, so the spelling must match exactly. The
    // result points into the constant table and stays valid for the whole run.
    const auto style = std::ranges::find(
        kStyles, displayType, [](const GroupStyle& each) { return EnumName(each.type); });
    return style == std::end(kStyles) ? nullptr : style;
}

QM_COMPONENT(PreSubGroupThumbnail);

void PreSubGroupThumbnail::Describe(Schema<PreSubGroupThumbnail>& s) {
    QM_FIELD(Text_Name);
    QM_FIELD(mContent);
    QM_FIELD(mPageView);
    QM_FIELD(mBtnGrid);
    QM_FIELD(mBtnGrid_Icon);
    QM_FIELD(Text_Fold);
    QM_METHOD(OnClick_Detail);
    QM_METHOD(OnClick_Fold);
}

void PreSubGroupThumbnail::ThumbnailSetting(const records::SubGroupData& group,
                                            const GroupStyle& style) {
    mGroupName = group.long_desc;
    mTitleList = group.title_list;
    mRecontry = style.type == RECENTLY;
    if (Text_Name) Text_Name->SetText(Store().GetLocalizationData(mGroupName));
    if (Text_Fold) Text_Fold->SetLocalizedText("{Text_poster_unfold}");

    // Leaves before any task is started: the ranking is complete when this call returns.
    if (style.type == RANKING) return FillRanking(style);
    if (mRecontry) mContent->GetComponent<HorizontalLayoutGroup>()->SetSpacing(kRecentSpacing);
    // A page is built only once, so the filling must outlast a change of tab.
    StartAsync(mRecontry ? FillRecentlyPlayed(style) : FillList(style));
}

// The ranking is the server's word: it also lists titles that other groups would not.
void PreSubGroupThumbnail::FitPages() {
    if (!mPageView || !mContent) return;
    // A view 1080 wide gives pages of 952. A view narrower than the reserved part gives 0 instead
    // of a negative width.
    const float width = std::max(mPageView->GetTransform().Size().x - kBesidePage, 0.0f);
    for (const auto& page : mContent->Children()) {
        // Pages that already have the width are left alone, so repeated calls change nothing.
        if (page->GetTransform().Size().x != width) page->GetTransform().SetSize(0, width);
    }
}

void PreSubGroupThumbnail::FillRanking(const GroupStyle& style) {
    FitPages();
    // The template's column count also serves as the number of ranks in each column: with 3
    // columns, column 1 holds ranks 3 to 5, and ranks from 9 on are not shown.
    const int columns = mContent->ChildCount();
    const int ranks = static_cast<int>(mTitleList.size());
    for (int index = 0; index < columns; ++index) {
        const Ref<Object> column = mContent->Child(index);
        const int first = index * columns;
        // A column whose first rank lies past the end is hidden, so a short ranking has no blank
        // pages.
        column->SetActive(first < ranks);
        for (int rank = first; rank < std::min(first + columns, ranks); ++rank) {
            const auto title = Store().GetTitleData(mTitleList[rank]->seq_title);
            // An unknown title leaves its place out, and those after it keep their own rank
            // numbers.
            if (title) AddPoster(column, style, *title, rank);
        }
    }
}

// The style is taken by value because the task runs on after its caller has returned.
Task<> PreSubGroupThumbnail::FillRecentlyPlayed(GroupStyle style) {
    auto titles = StartedTitles();
    // Only ever shortens the list: 14 titles become 10, and 4 stay 4.
    titles.resize(std::min(titles.size(), kMostRecentTitles));
    // With nothing played yet, the whole group is hidden, its name included.
    if (titles.empty()) SetActive(false);
    for (const auto& title : titles) {
        AddPoster(mContent, style, *title);
        co_await EndOfFrame();
    }
}

Task<> PreSubGroupThumbnail::FillList(GroupStyle style) {
    // The loop walks the member itself over many frames, so mTitleList must not be replaced before
    // it ends.
    for (const auto& entry : mTitleList) {
        if (const auto title = ListedTitle(entry->seq_title)) AddPoster(mContent, style, *title);
        // Waits after skipped titles too, so the filling takes one frame for each entry, not for
        // each poster.
        co_await EndOfFrame();
    }
    // Comes after the loop because folding counts the posters that exist; until then they all
    // show.
    if (style.type == POSTER_GRID) PosterFold();
}

// Folded, the grid shows its first two rows, whatever their genres. Showing only the titles
// marked as romances left every other genre out of "every story" until the player unfolded it.
void PreSubGroupThumbnail::PosterFold() {
    const auto posters = mContent->Children();
    const auto grid = mContent->GetComponent<GridLayoutGroup>();
    const int count = static_cast<int>(posters.size());
    // With three columns the first 6 posters stay. At least one column is assumed, so two posters
    // are kept even when the grid reports none or there is no grid.
    const int folded = kFoldedRows * (grid ? std::max(grid->ColumnsFor(count), 1) : 1);
    bool allShown = true;
    for (int index = 0; index < count; ++index) {
        const bool shown = mUnFold || index < folded;
        posters[index]->SetActive(shown);
        allShown = allShown && shown;
    }
    // The button is hidden when folding hides nothing, but stays while unfolded so that the player
    // can fold again.
    mBtnGrid->SetActive(mUnFold || !allShown);
    Layout::RebuildNow(*mContent);
}

void PreSubGroupThumbnail::OnClick_Fold() {
    mUnFold = !mUnFold;
    mBtnGrid_Icon.at(0)->SetActive(mUnFold);
    // The second icon is optional, while the first one must exist, since at() throws without it.
    if (mBtnGrid_Icon.size() > 1) mBtnGrid_Icon[1]->SetActive(!mUnFold);
    if (Text_Fold) {
        Text_Fold->SetLocalizedText(mUnFold ? "{Text_poster_fold}" : "{Text_poster_unfold}");
    }
    PosterFold();
}

void PreSubGroupThumbnail::OnClick_Detail() {
    const auto lobby = SceneMain::Find();
    if (!lobby) return;
    // The recently played group has no server list to open, so it leads to the stash instead.
    if (mRecontry) return lobby->OpenStash();
    lobby->mMainPopup->OpenTitleDetailPopup(mGroupName, mTitleList);
}

}  // namespace quillmere::lobby
