/*
 * Checks what the lobby's pages, posters, banners and rows show for given records. The fixture
 * puts titles, banners and tabs into the shared Store, which must happen before a page is
 * instantiated, and then steps frames while the page fills its groups. Tests read back the ids of
 * the posters in order, or whether named parts are visible. Others fill one poster, chapter row or
 * category entry directly, often twice, to see that nothing of the earlier content remains. The
 * banner strip is checked by letting time run.
 */
#include "core/cipher/crc32.h"
#include "core/constants.h"
#include "engine/canvas/image.h"
#include "engine/gfx/bitmap.h"
#include "engine/gfx/sprite.h"
#include "engine/host/host.h"
#include "engine/io/files.h"
#include "engine/scene/assets.h"
#include "lobby/pages/banners.h"
#include "lobby/pages/list_entries.h"
#include "lobby/pages/listing.h"
#include "lobby/pages/pre_poster.h"
#include "records/user/progress_data.h"
#include "support/engine/pointer.h"
#include "support/screens/lobby_test.h"
#include "ui/scroll/ugui_scroll_snap.h"

namespace quillmere::lobby {
namespace {

using namespace engine;
using records::SubGroupData;
using testing::ElementsAre;
using testing::IsEmpty;
using Banner = records::BannerData::Banner;

class LobbyPagesTest : public test::LobbyTest {
protected:
    // Keeps the ids in the given order and does not check them against the store, so a test can
    // list a title that does not exist.
    static SubGroupData Titles(std::string displayType, std::vector<int> ids) {
        SubGroupData group{.long_desc = "words", .display_type = std::move(displayType)};
        for (const int id : ids) {
            group.title_list.push_back(std::make_shared<records::TitleListData>(0, id));
        }
        return group;
    }

    // Holds no banners itself; the page finds them by the group id that AddBanner gives them.
    static SubGroupData Banners(int groupId) {
        return {.sub_group_id = groupId, .sub_group_type = "BANNER", .banner_display_type = 2};
    }

    // The reference points into a shared record, so it stays valid when more banners are added,
    // and a test can still change the banner after the page is shown. By default the banner is
    // running: from 0 until a day after kNow.
    static Banner& AddBanner(int groupId, std::int64_t start = 0, std::int64_t end = kNow + kDay) {
        return *Store().bannerListData.emplace_back(
            std::make_shared<Banner>(Banner{.banner_group_id = groupId,
                                            .active_yn = "Y",
                                            .view_type = "BIG_GROUP",
                                            .start_date = start,
                                            .end_date = end}));
    }

    static void AddTab(std::vector<SubGroupData> groups) {
        // The first call creates the group data; later calls add further tabs behind the ones
        // already there.
        if (!Store().mainGroupData)
            Store().mainGroupData = std::make_shared<records::MainGroupData>();
        const auto tab =
            std::make_shared<records::MainTapData>(records::MainTapData{.main_tab_group = 1});
        for (const auto& group : groups)
            tab->info_list.push_back(std::make_shared<SubGroupData>(group));
        Store().mainGroupData->mainTabInfo.push_back(tab);
    }

    // Adds its tab last, because the page shows the last one. Groups fill over several frames, so
    // a small count catches the page half filled.
    Ref<Object> ShowPage(std::vector<SubGroupData> groups, int frames = 30) {
        AddTab(std::move(groups));
        const Ref<Object> page = Instantiate("lobby/Page", mCanvas);
        Step(frames);
        return page;
    }

    static std::vector<int> Listed(const Ref<Object>& within) {
        std::vector<int> ids;
        for (const auto& poster : within->GetComponentsInChildren<PrePoster>()) {
            ids.push_back(poster->SeqTitle());
        }
        return ids;
    }

    // Asks for place 0 under the canvas each time, so a second call with the same look refills the
    // same poster.
    Ref<PrePoster> Fill(const records::TitleData& title, std::string_view look) {
        const auto poster = ReusePoster(look, mCanvas, 0);
        poster->PosterSetting(title, "");
        poster->SetActive(true);
        return poster;
    }
};

TEST_F(LobbyPagesTest, APageListsTheReleasedTitlesOfItsLastTab) {
    AddTitle(1);
    AddTitle(2).release_date = std::to_string(kNow + 1);
    AddTitle(3).active_flag = "N";
    AddTitle(4).release_date = std::to_string(kNow);
    AddTab({Titles("SQUARE", {4, 4})});

    // Title 2 is released one second too late, 3 is inactive and 99 is unknown. Title 4, released
    // exactly at kNow, counts as released. The HOLOGRAM group gets no place on the page, and the
    // earlier tab is ignored.
    const auto page = ShowPage({Titles("HOLOGRAM", {1}), Titles("POSTER", {1, 2, 3, 99, 4})});
    EXPECT_THAT(Listed(page), ElementsAre(1, 4));
    EXPECT_EQ(page->Find("Groups")->ChildCount(), 1);
}

TEST_F(LobbyPagesTest, AGroupGoesOnFillingWhileAnotherTabIsOpen) {
    for (int id = 1; id <= 5; ++id) AddTitle(id);
    const auto page = ShowPage({Titles("CIRCLE", {1, 2, 3, 4, 5})}, 1);
    // Switched off after one frame, the page must go on filling. The check follows right after it
    // is switched on again, with no frame in between to catch up.
    page->SetActive(false);
    Step(10);
    page->SetActive(true);
    EXPECT_THAT(Listed(page), ElementsAre(1, 2, 3, 4, 5));
}

TEST_F(LobbyPagesTest, TheRankingFillsItsColumnsAndIgnoresReleaseDates) {
    for (int id = 1; id <= 4; ++id) AddTitle(id).active_flag = "N";
    const auto page = ShowPage({Titles("RANKING", {4, 3, 2, 1})});
    // Each column takes three titles in the order of the list, so the fourth starts the second
    // column and the third stays hidden. Titles with active_flag "N" are listed here, unlike in a
    // POSTER group.
    EXPECT_THAT(Listed(page->FindDeep("First")), ElementsAre(4, 3, 2));
    EXPECT_THAT(Listed(page->FindDeep("Second")), ElementsAre(1));
    EXPECT_FALSE(Shows("Third"));
}

TEST_F(LobbyPagesTest, TheRecentRowHoldsTheTenNewestAndTheStashAll) {
    for (int id = 1; id <= 12; ++id) AddTitle(id).start_date = 100 + id;
    // Title 13 gets no start_date, so it appears neither in the row nor in the stash.
    AddTitle(13);
    // The group lists no titles of its own: the row takes them from the store by start_date,
    // newest first, and stops after ten.
    EXPECT_THAT(Listed(ShowPage({Titles("RECENTLY", {})})),
                ElementsAre(12, 11, 10, 9, 8, 7, 6, 5, 4, 3));

    const auto stash = Instantiate("lobby/Stash", mCanvas);
    Step(20);
    EXPECT_THAT(Listed(stash), testing::SizeIs(12));
}

TEST_F(LobbyPagesTest, AFoldedGridShowsItsFirstTwoRowsOfEveryGenre) {
    // Alternates the genre flag, so that a grid that kept to one genre would show only every other
    // title.
    for (int id = 1; id <= 8; ++id) AddTitle(id).romance_yn = id % 2 ? "Y" : "N";
    const auto groups =
        ShowPage({Titles("POSTER_GRID", {1, 2, 3, 4, 5, 6, 7, 8}), Titles("POSTER_GRID", {1, 2})})
            ->Find("Groups");
    EXPECT_THAT(Listed(groups->Child(0)), ElementsAre(1, 2, 3, 4, 5, 6)) << "two rows of three";
    EXPECT_FALSE(groups->Child(1)->Find("Fold")->IsActive()) << "nothing to unfold";

    test::Tap(groups->FindDeep("btnFold"));
    EXPECT_THAT(Listed(groups->Child(0)), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_EQ(TextOf("btnFold"), "Show less");
}

TEST_F(LobbyPagesTest, FavouritesAreListedAnewInTheSamePosters) {
    AddTitle(1).favorite_yn = 5;
    AddTitle(2).favorite_yn = 9;
    AddTitle(3).favorite_yn = 9;
    const auto page = Instantiate("lobby/Stash", mCanvas)->Find("Favorite");
    // Switching the page off and on makes it list its titles again.
    const auto visit = [&] {
        page->SetActive(false);
        page->SetActive(true);
        Step(6);
        return Listed(page);
    };
    // A higher favorite_yn comes first, and the tie between 2 and 3 keeps their order. A value of
    // 0 takes a title off the list.
    EXPECT_THAT(visit(), ElementsAre(2, 3, 1));

    for (const int id : {1, 2}) Store().GetTitleData(id)->favorite_yn = 0;
    EXPECT_THAT(visit(), ElementsAre(3));
    // The posters no longer needed stay under Content for the next visit, although only one is
    // listed.
    EXPECT_EQ(page->Find("List/Content")->ChildCount(), 3);

    Store().GetTitleData(3)->favorite_yn = 0;
    EXPECT_THAT(visit(), IsEmpty());
    EXPECT_TRUE(page->Find("Empty")->IsActive());
}

TEST_F(LobbyPagesTest, BannersRunFromTheirStartUntilJustBeforeTheirEnd) {
    AddBanner(1, kNow);
    AddBanner(1).view_type = "NONE";
    AddBanner(2, 0, kNow);
    AddBanner(2).active_yn = "N";
    const auto groups = ShowPage({Banners(1), Banners(2), Banners(3)})->Find("Groups");
    // Group 3 has no banner at all and gets no place. Group 2 has two, but one ends exactly at
    // kNow and the other is inactive, so its place is there but switched off.
    ASSERT_EQ(groups->ChildCount(), 2);
    EXPECT_EQ(groups->GetComponentsInChildren<PreBanner>().size(), 1u);
    EXPECT_FALSE(groups->Child(1)->IsActive());
}

TEST_F(LobbyPagesTest, ABannerOpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    Host::Current().onOpenUrl.Add(mOwner, [&](const std::string& url) { opened.push_back(url); });
    Banner& banner = AddBanner(1);
    banner.type = "LINK_TO_URL";
    const auto page = ShowPage({Banners(1)});
    for (const char* url : {"file:///etc/passwd", "mailto:a@example.com", "", "https://example.com",
                            "HTTPS://Example.com/Spring"}) {
        // Changes the record after the page is built, so each tap must read the address anew.
        banner.url = url;
        test::Tap(page->FindDeep("Prefab_Banner_Bic"));
    }
    // The scheme is matched without regard to case, and the address is passed on as written. Other
    // schemes and an empty address open nothing.
    EXPECT_THAT(opened, ElementsAre("https://example.com", "HTTPS://Example.com/Spring"));
}

TEST_F(LobbyPagesTest, TheStripTurnsByItselfButNotUnderAFinger) {
    for (int i = 0; i < 3; ++i) AddBanner(1);
    const auto pager = ShowPage({Banners(1)})->GetComponentInChildren<ui::UGUIScrollSnap>();
    RunFor(6);
    EXPECT_EQ(pager->CurrentPage(), 1);

    const Vec2 middle = test::CentreOf(pager->GetObject());
    test::PressAt(middle);
    // A drag of 40 is too short to change the page, so the strip settles back on page 1 after the
    // release.
    test::MoveTo(middle + Vec2(40, 0));
    RunFor(8);
    test::ReleaseAt(middle + Vec2(40, 0));
    // The wait of about five seconds starts again at the release: after 4.5 seconds the page is
    // unchanged, and one second later it has turned.
    RunFor(4.5f);
    EXPECT_EQ(pager->CurrentPage(), 1);
    RunFor(1);
    EXPECT_EQ(pager->CurrentPage(), 2);
}

TEST_F(LobbyPagesTest, TheStripTurnsFromItsLastPageBackToItsFirst) {
    for (int i = 0; i < 3; ++i) AddBanner(1);
    const auto pager = ShowPage({Banners(1)})->GetComponentInChildren<ui::UGUIScrollSnap>();
    const Object& content = *pager->GetObject().Find("Pages");
    // Taken before the first turn, to show later that the strip really moved back and did not only
    // reset its page number.
    const float firstX = content.GetTransform().AnchoredPosition().x;
    RunFor(11);
    EXPECT_EQ(pager->CurrentPage(), 2);
    RunFor(5);
    EXPECT_EQ(pager->CurrentPage(), 0);
    EXPECT_NEAR(content.GetTransform().AnchoredPosition().x, firstX, 1);
    RunFor(5);
    EXPECT_EQ(pager->CurrentPage(), 1);
}

TEST_F(LobbyPagesTest, AReusedPosterKeepsNothingOfTheTitleBefore) {
    auto& read = AddTitle(1);
    read.label_type = "HOT";
    read.view_rating = "15";
    // One second inside the thirty days that count as new. The second title lies exactly on thirty
    // days and is no longer new.
    read.release_date = std::to_string(kNow - 30 * kDay + 1);
    read.playMaxChapter = read.possible_play = 3;
    Fill(read, "Prefab_PosterStash");
    // All four marks must be on first, or finding them off for the second title would prove
    // nothing.
    for (const char* mark : {"Best", "New", "Age", "Gauge"}) EXPECT_TRUE(Shows(mark)) << mark;

    auto& unread = AddTitle(2);
    unread.release_date = std::to_string(kNow - 30 * kDay);
    Fill(unread, "Prefab_PosterStash");
    for (const char* mark : {"Best", "New", "Age", "Gauge"}) EXPECT_FALSE(Shows(mark)) << mark;
}

TEST_F(LobbyPagesTest, AReusedPosterWithoutAPictureOfItsOwnShowsTheBlank) {
    const std::string picture = engine::EncodePng(engine::Bitmap(4, 4, {200, 40, 90, 255}));
    const std::string cover = "https://cdn.example/cover_one.png";
    // Puts the picture into the cache under the last part of its address, with its checksum in the
    // store, so that the poster can take it from there.
    engine::WriteFile(Constants::mCachePath() / "cover_one.png", picture);
    Store().imageData[cover] = core::Crc32::CountCrc(picture);

    const auto poster = ReusePoster("Prefab_PosterStash", mCanvas, 0);
    const auto& image = *mCanvas->FindDeep("Cover")->GetComponent<RawImage>();
    poster->PosterSetting(AddTitle(1), cover);
    poster->SetActive(true);
    Step(3);
    // The first cover has to be showing, or the null texture below would not prove that it was
    // cleared.
    ASSERT_NE(image.GetTexture(), nullptr);

    poster->PosterSetting(AddTitle(2), "");
    Step(3);
    EXPECT_EQ(image.GetTexture(), nullptr);
}

TEST_F(LobbyPagesTest, TheGaugeAndTheUpdateMarksFollowTheReading) {
    struct Case {
        int reached, playable;
        bool finished;
        std::int64_t publishedAgo;
        // Empty means that the gauge is hidden.
        std::optional<float> fill;
        bool up, waiting;
    };
    // The fill is not the plain share: 6 of 10 gives 0.5 and all 10 give 0.88. No gauge shows when
    // nothing is reached or nothing is playable. The up mark needs a started title with chapters
    // left and a chapter published at most a day ago, so one second more turns it off. The waiting
    // mark shows for the reader who has finished chapter 10 while 11 is still to come.
    const Case cases[] = {
        {10, 10, true, 0, 0.88f, false, true}, {6, 10, false, kDay, 0.5f, true, false},
        {0, 10, false, 0, {}, false, false},   {6, 10, false, kDay + 1, 0.5f, false, false},
        {2, 0, false, 0, {}, false, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(&each - cases);
        auto& title = AddTitle(1);
        title.total_turn = 10;
        title.playMaxChapter = each.reached;
        title.possible_play = each.playable;
        title.user_chapter_info_list = {
            std::make_shared<records::TitleUserData::UserChapter>(each.reached, each.finished)};
        title.publish_chapter_info =
            std::make_shared<records::ChapterInfo>(10, kNow - each.publishedAgo);
        title.wait_chapter_info = std::make_shared<records::ChapterInfo>(11, kNow + kDay);
        Fill(title, "Prefab_PosterRecently");

        EXPECT_EQ(Shows("Gauge"), each.fill.has_value());
        if (each.fill) {
            EXPECT_FLOAT_EQ(mCanvas->FindDeep("Fill")->GetComponent<Image>()->FillAmount(),
                            *each.fill);
        }
        EXPECT_EQ(Shows("Up"), each.up);
        EXPECT_EQ(Shows("Ing"), each.waiting);
    }
}

TEST_F(LobbyPagesTest, AChapterRowIsOpenOnlyWithTheReadersOwnRecord) {
    const records::UserChapterListNewData lapsed{.rental_end_date = kNow},
        rented{.rental_end_date = kNow + 1}, owned{.possession_date = 1};
    // A free chapter without a record stays locked, while a lapsed record is enough to open it. A
    // rental ending exactly at kNow has lapsed; one second more keeps it open. Possession shows
    // the book instead.
    const std::tuple<const records::UserChapterListNewData*, bool, const char*> cases[] = {
        {nullptr, true, "icons/lock"},
        {&lapsed, false, "icons/lock"},
        {&lapsed, true, "icons/unlock"},
        {&rented, false, "icons/unlock"},
        {&owned, false, "icons/book"}};
    // One row serves all the cases, so each call must replace the icon of the one before.
    const auto row = CreateItem("Prefab_Chapter", mCanvas);
    for (const auto& [record, free, icon] : cases) {
        row->GetComponent<PreChapter>()->ChapterSetting({.number = 3, .free = free}, record);
        EXPECT_EQ(row->Find("State")->GetComponent<Image>()->GetSprite(),
                  Assets::Current().BuiltIn().Load<Sprite>(icon))
            << icon;
    }
}

TEST_F(LobbyPagesTest, TheChosenCategoryIsColouredAndPointedAt) {
    const auto entry = CreateItem("Prefab_CategoryMenu", mCanvas)->GetComponent<PreCategoryMenu>();
    entry->SetCategoryMenu("Drama", 2);
    // The colour is part of the label's text as markup, so choosing the entry has to write the
    // text again.
    EXPECT_EQ(TextOf("Label"), "<color=#7f7f7f>Drama</color>");
    EXPECT_FALSE(Shows("Chevron") || Shows("Free"));
    entry->ChoiceMenu(true);
    EXPECT_EQ(TextOf("Label"), "<color=#dd74ff>Drama</color>");
    EXPECT_TRUE(Shows("Chevron"));
}

}  // namespace
}  // namespace quillmere::lobby
