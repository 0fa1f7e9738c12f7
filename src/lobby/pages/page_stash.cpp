#include "lobby/pages/page_stash.h"

#include "engine/scene/schema.h"
#include "lobby/pages/listing.h"
#include "lobby/pages/pre_poster.h"

namespace quillmere::lobby {

using namespace engine;

QM_COMPONENT(PageStash);

void PageStash::Describe(Schema<PageStash>& s) {
    QM_FIELD(mContent);
    QM_FIELD(mTextNull);
}

Task<> PageStash::Fill(records::List<records::TitleData> titles) {
    // Told before the posters come, one a frame: told after them, the note that the list is empty
    // would stand among the new posters while they arrive.
    mTextNull->SetActive(titles.empty());
    int listed = 0;
    for (const auto& title : titles) {
        const auto poster = ReusePoster("Prefab_PosterStash", mContent, listed++);
        poster->PosterSetting(*title, title->thumb);
        poster->SetActive(true);
        co_await EndOfFrame();
    }
}

QM_COMPONENT(PageStash_Favorite);

void PageStash_Favorite::Describe(Schema<PageStash_Favorite>& s) {
    s.Base<PageStash>();
}

Task<> PageStash_Favorite::FavoriteCheck() {
    HidePosters(*mContent);
    co_await EndOfFrame();
    co_await Fill(FavoriteTitles());
}

QM_COMPONENT(PageStash_Recently);

void PageStash_Recently::Describe(Schema<PageStash_Recently>& s) {
    s.Base<PageStash>();
}

Task<> PageStash_Recently::RecentListCheck() {
    return Fill(StartedTitles());
}

}  // namespace quillmere::lobby
