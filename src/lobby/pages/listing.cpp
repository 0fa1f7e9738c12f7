/*
 * Copies group, banner and poster templates into the scene and chooses which of the catalogue's
 * titles the lobby may list. A list that is filled again can hide its posters and take them back
 * by index, so new copies are made only once the old ones run out. The title lists are read from
 * the shared CacheDataManager at each call, so a change there shows when a list is next asked for.
 */
#include "lobby/pages/listing.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/scene/assets.h"
#include "lobby/pages/pre_poster.h"
#include "session/cache_data_manager.h"

namespace quillmere::lobby {

using namespace engine;
using records::TitleData;
using session::CacheDataManager;

namespace {

/// The titles whose `value` is above 0, highest first; equal ones in the catalogue's order.
records::List<TitleData> TitlesBy(std::int64_t TitleData::* value) {
    records::List<TitleData> titles;
    for (const auto& [id, title] : CacheDataManager::Instance().titleListData) {
        if ((*title).*value > 0) titles.push_back(title);
    }
    std::ranges::stable_sort(titles, std::greater{}, value);
    return titles;
}

}  // namespace

Ref<Object> CreateItem(std::string_view name, Ref<Object> parent) {
    return Instantiate(Format("New/Prefab/Main/{0}", name), std::move(parent));
}

Ref<PrePoster> CreatePoster(std::string_view name, Ref<Object> parent) {
    return CreateItem(name, std::move(parent))->GetComponent<PrePoster>();
}

Ref<PrePoster> ReusePoster(std::string_view name, Ref<Object> content, int index) {
    // An index past the end adds a single poster, whatever the gap, so callers count up from 0
    // without skipping.
    if (index >= content->ChildCount()) return CreatePoster(name, content);
    return content->Child(index)->GetComponent<PrePoster>();
}

void HidePosters(const Object& content) {
    for (const auto& poster : content.Children()) poster->SetActive(false);
}

records::Ptr<TitleData> ListedTitle(int seqTitle) {
    const CacheDataManager& store = CacheDataManager::Instance();
    const auto title = store.GetTitleData(seqTitle);
    // With all_show_title set, neither the flag nor the release time is looked at.
    if (!title || store.all_show_title) return title;
    const bool released = store.serverTimestamp() >= static_cast<double>(title->ReleaseTimestamp());
    return title->active_flag == "Y" && released ? title : nullptr;
}

records::List<TitleData> StartedTitles() {
    return TitlesBy(&TitleData::start_date);
}

records::List<TitleData> FavoriteTitles() {
    return TitlesBy(&TitleData::favorite_yn);
}

}  // namespace quillmere::lobby
