/*
 * Keeps the story routes of the open title, indexed by chapter and then by route index, and tracks
 * which one the player is on. Loading a route list rebuilds both indexes and then selects the
 * route at the player's saved position. The selected route is published through mCurrentRouteData,
 * which observers follow, while the plain getters read the map directly. The remaining methods
 * answer questions about the current chapter: its data, its opening date and its popup.
 */
#include <fmt/format.h>

#include "core/debug.h"
#include "engine/base/numbers.h"
#include "records/content/chapter_data.h"
#include "records/content/title_data.h"
#include "records/service_time.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"

namespace quillmere::session {

using namespace records;

void CacheDataManager::SetChapterRouteDataList(const List<ChapterRouteData>& routes) {
    ClearChapterRouteData();
    for (const auto& route : routes) {
        // If a chapter lists the same route index twice, the first route received stays.
        mRouteDataMap[route->seqChapter].try_emplace(route->seqRouteIndex, route);
        mChapterIndices.insert(route->seqChapter);
    }
    // Has to follow the loop, because the selection looks the route up in the map just filled.
    SelectPlayersRoute();
}

// The published current route is not touched here; SetChapterRouteDataList refreshes it through
// SelectPlayersRoute after refilling the map.
void CacheDataManager::ClearChapterRouteData() {
    mRouteDataMap.clear();
    mChapterIndices.clear();
}

void CacheDataManager::SelectPlayersRoute() {
    if (const auto position = mUserData->userTitleInfoNewData) {
        SetCurrentChapterRouteData(position->seq_chapter, position->routeIndex);
    } else {
        mCurrentRouteData.Set(nullptr);
    }
}

// Publishes the exact route when it exists and otherwise route 0 of the same chapter. If that is
// absent as well, the current route ends up null.
void CacheDataManager::SetCurrentChapterRouteData(int chapter, int routeIndex) {
    if (auto route = GetChapterRouteData(chapter, routeIndex)) {
        // Set before the route is published, so an observer that reads seq_chapter finds the
        // matching chapter.
        seq_chapter = chapter;
        mCurrentRouteData.Set(std::move(route));
        Debug::Log(fmt::format("{0} :  루트 데이터 있음. - ({1}챕터, {2}번 루트)",
                               "CacheDataManager", chapter, routeIndex));
        return;
    }
    Debug::Log(fmt::format("{0} : 루트 데이터가 없습니다. - ({1}챕터, {2}번 루트)",
                           "CacheDataManager", chapter, routeIndex));
    // Passing through none makes observers redraw even when the fallback was current already.
    mCurrentRouteData.Set(nullptr);
    mCurrentRouteData.Set(GetChapterRouteData(chapter, 0));
}

// Looks up the exact saved position, without the fallback to route 0 that
// SetCurrentChapterRouteData applies.
Ptr<ChapterRouteData> CacheDataManager::GetCurrentChapterRouteData() const {
    const auto& position = mUserData->userTitleInfoNewData;
    return position ? GetChapterRouteData(position->seq_chapter, position->routeIndex) : nullptr;
}

Ptr<ChapterRouteData> CacheDataManager::GetChapterRouteData(int chapter, int routeIndex) const {
    const auto routes = mRouteDataMap.find(chapter);
    return routes != mRouteDataMap.end() ? FindIn(routes->second, routeIndex) : nullptr;
}

List<ChapterRouteData> CacheDataManager::GetChapterRouteData(int chapter) const {
    List<ChapterRouteData> list;
    if (const auto routes = mRouteDataMap.find(chapter); routes != mRouteDataMap.end()) {
        for (const auto& [routeIndex, route] : routes->second) list.push_back(route);
    }
    return list;
}

Ptr<ChapterRouteData> CacheDataManager::GetNextChapterChapterRouteData() const {
    const auto& position = mUserData->userTitleInfoNewData;
    if (!position || !currentTitleData()) return nullptr;
    // The last playable chapter has no successor, so it returns itself. With possible_play at 10,
    // a player on chapter 4 gets chapter 5 and a player on chapter 10 gets chapter 10, each with
    // the player's present route index.
    const bool hasNext = position->seq_chapter < currentTitleData()->possible_play;
    return GetChapterRouteData(position->seq_chapter + (hasNext ? 1 : 0), position->routeIndex);
}

Ptr<ChapterData> CacheDataManager::GetChapterData(int chapter) const {
    const auto data = FindBy(mChapterDataList, &ChapterData::seqChapter, chapter);
    // Callers get an empty record instead of null for an unknown chapter.
    return data ? data : std::make_shared<ChapterData>();
}

// Reports a closed chapter with its date only when the current chapter is the lowest-numbered one
// still to be published. If chapters 7 and 8 are both upcoming, 7 is kept whatever their order in
// the list, and only a seq_chapter of 7 gives the date. Every other case gives the default
// ChapterOpening.
CacheDataManager::ChapterOpening CacheDataManager::OpenChapterCheck() const {
    const std::int64_t now = engine::TruncateToLong(serverTimestamp());
    Ptr<ChapterData> firstUpcoming;
    for (const auto& chapter : mChapterDataList) {
        // A chapter whose start equals the current second is already published, because the
        // comparison is strict.
        const bool upcoming = IsYes(chapter->active_flag) && chapter->publish_start_date > now;
        if (upcoming && (!firstUpcoming || chapter->seqChapter < firstUpcoming->seqChapter))
            firstUpcoming = chapter;
    }
    if (!firstUpcoming || firstUpcoming->seqChapter != seq_chapter) return {};

    const engine::DateTime opens =
        ServiceTime(static_cast<double>(firstUpcoming->publish_start_date));
    return {.open = false, .openDate = opens.ToString("yyyy.MM.dd")};
}

Ptr<TitleData::PopupInfo> CacheDataManager::OpenPopupInfo() const {
    if (!currentTitleData()) return nullptr;
    return FindBy(currentTitleData()->title_popup_info, &TitleData::PopupInfo::seq_chapter,
                  seq_chapter);
}

}  // namespace quillmere::session
