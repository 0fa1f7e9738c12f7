#pragma once

#include "engine/scene/component.h"
#include "records/content/title_data.h"

namespace quillmere::lobby {

/// A list of the player's own titles.
class PageStash : public engine::Component {
public:
    static void Describe(engine::Schema<PageStash>& s);

protected:
    /// One title a frame, in the posters that are already there.
    engine::Task<> Fill(records::List<records::TitleData> titles);

    engine::Ref<engine::Object> mContent;

private:
    /// Shown when the list is empty.
    engine::Ref<engine::Object> mTextNull;
};

/// The favourites, listed anew on every visit.
class PageStash_Favorite final : public PageStash {
public:
    static void Describe(engine::Schema<PageStash_Favorite>& s);

private:
    void OnEnable() override { StartTask(FavoriteCheck()); }
    engine::Task<> FavoriteCheck();
};

/// The titles that the player has started, listed once.
class PageStash_Recently final : public PageStash {
public:
    static void Describe(engine::Schema<PageStash_Recently>& s);

private:
    void OnStart() override { StartAsync(RecentListCheck()); }
    engine::Task<> RecentListCheck();
};

}  // namespace quillmere::lobby
