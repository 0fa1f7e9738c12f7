/*
 * Tests the popup managers and the popups they make, through the same entries that the game calls.
 * Fixture callbacks collect each answer in order, so a test can tell a missing answer, a doubled
 * one and a wrong one apart. Popups are made once and reused, which is why several tests open the
 * same one twice and look for traces of the first use. The ticker tests advance the clock in
 * seconds, and the last two tests draw popups across screen sizes and languages and check that
 * texts are translated and controls stay within reach. Closing and opening take some frames, hence
 * the short runs between steps.
 */
#include "core/scene/bc_scene.h"
#include "core/scene/bc_scene_manager.h"
#include "core/scene/ui_layer.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/sprite.h"
#include "engine/host/host.h"
#include "engine/io/http.h"
#include "engine/scene/assets.h"
#include "engine/scene/scenes.h"
#include "engine/text/text.h"
#include "net/server_url.h"
#include "popups/base_popup_manager.h"
#include "popups/basic/message_boxes.h"
#include "popups/basic/pop_reward.h"
#include "popups/events/boards.h"
#include "popups/events/event_popups_test.h"
#include "popups/main_popup.h"
#include "popups/notices/notice_manager.h"
#include "popups/notices/notice_popup.h"
#include "popups/service_popups.h"
#include "session/delivery/data_manager.h"
#include "session/shop_state.h"
#include "support/engine/pixels.h"
#include "support/engine/pointer.h"
#include "support/screens/popups_in_game.h"
#include "support/services/scripted_server.h"
#include "support/services/store_test.h"
#include "ui/text/text_container.h"

#include <fmt/format.h>
#include <map>
#include <set>

namespace quillmere::popups {
namespace {

using namespace engine;
using Enums::ButtonType;
using Notice = records::NoticeData::NoticeList;
using testing::ElementsAre;
using testing::IsEmpty;
using enum core::PopupManager::PopupRespond;

// Gathers the answers of the popups that a test opens and builds the notices that it feeds them.
class PopupsTest : public test::PopupStageTest {
protected:
    // Takes the first text found under the named object, so it works for a button as well as a
    // label. The object must exist, because the result of the search is used unchecked.
    static std::string TextOf(std::string_view name) {
        return FindObject(name)->GetComponentInChildren<Text>()->GetText();
    }

    // Drops the value that comes with an answer and keeps its kind. The callback points back at
    // the fixture, so it must not be called once the test is over.
    core::PopupManager::CALLBACK Record() {
        return [this](core::PopupRespond respond, const std::any&) { mAnswers.push_back(respond); };
    }
    // Waits for the popup to finish opening, then taps near a corner of the screen, clear of the
    // box.
    void TapBeside() {
        RunFor(0.4f);
        test::Tap(Vec2(20, 20));
    }

    // The dates travel as text holding seconds. By default the notice starts at this very moment
    // and runs for 1000 seconds.
    static records::Ptr<Notice> MakeNotice(std::string title, std::int64_t start = kNow,
                                           std::int64_t end = kNow + 1000) {
        return std::make_shared<Notice>(Notice{.tag_type = "EVENT",
                                               .title = std::move(title),
                                               .contents = "The lanterns are lit.\nCome and see.",
                                               .image = "notice.png",
                                               .event_start_date = std::to_string(start),
                                               .notice_end_date = std::to_string(end),
                                               .notice_flag = "Y"});
    }
    // Doubled braces come out as single ones, because the JSON passes through fmt. `more` is set
    // in between two members, so it has to bring its own trailing comma, as in "market": 1, and
    // `text` must not need escaping.
    static records::Ptr<records::NoticeGmsData> Ticker(std::string_view text, int endsIn,
                                                       std::string_view more = "") {
        return Make<records::NoticeGmsData>(fmt::format(
            R"({{"type": 1, "country": 1, "start_date": {}, "end_date": {}, {}
                 "Lang": [{{"lang_id": "2", "content": "{}"}}]}})",
            kNow, kNow + endsIn, more, text));
    }

    std::vector<core::PopupRespond> mAnswers;
};

TEST_F(PopupsTest, ADressTicketWithoutAPictureShowsThePlainTicketNotTheLastTitles) {
    Store().itemGoodsData = {std::make_shared<records::ItemGoodsData>(records::ItemGoodsData{
        .tid = 71, .json_property = "dress_ticket", .seq_title = 7, .icon_thumnail = "img_date"})};
    // The ticket's picture is under test, so the player is given tickets to spend.
    Store().inventory.dressTitle_Ticket.Set(2);
    const auto ticketIn = [](const Object& popup) {
        return popup.FindDeep("btnYes")->FindDeep("Icon")->GetComponent<Image>();
    };
    const auto ticket = [&] { return ticketIn(*FindObject("Popup_DressBuy")); };
    // Checked to exist first; otherwise two null sprites could compare equal further down and the
    // test would pass for nothing.
    const auto dated = Assets::Find<Sprite>("img_date");
    ASSERT_TRUE(dated);

    // The record above is for title 7, so this opening puts the dated picture on the popup.
    Store().seqTitle = 7;
    Popups().OpenDressBuyPopup("Lantern festival dress", 1200, {});
    RunFor(0.5f);
    EXPECT_EQ(ticket()->GetSprite().get(), dated.get()) << "the title's own ticket";
    Popups().CloseAllPopup();
    RunFor(0.5f);

    // No record fits title 8. The popup is the same object as before and still holds the picture
    // of title 7 unless opening it puts the plain one back.
    Store().seqTitle = 8;
    Popups().OpenDressBuyPopup("Lantern festival dress", 1200, {});
    RunFor(0.5f);
    // A fresh copy of the template, never opened for any title, tells which picture is the plain
    // one.
    const auto own = ticketIn(*Instantiate("popups/DressBuy"))->GetSprite();
    ASSERT_TRUE(own);
    EXPECT_EQ(ticket()->GetSprite(), own) << "the template's own ticket, not the last title's";
}

TEST_F(PopupsTest, ASecondErrorDoesNotCostTheFirstItsAnswer) {
    ServicePopups services;
    std::string answered;
    services.OpenErrorMesPopup("A download failed", [&](int) { answered += "a"; });
    // Opened while the first error is still unanswered. There is one error box for both, so the
    // first caller's callback must not be lost when the second text takes its place.
    services.OpenErrorMesPopup("A request failed", [&](int) { answered += "b"; });
    RunFor(0.4f);
    FindObject("Popup_ErrorMes")->GetComponent<core::UILayer>()->OnClickBtClose();
    RunFor(0.4f);
    // A single close leaves both callers answered once, in the order in which they asked.
    EXPECT_EQ(answered, "ab");
}

TEST_F(PopupsTest, TheClosingButtonAnswersYesAloneAndNoBesideAnother) {
    // With one button it is btnNo that is shown, under the label OK, and pressing it means
    // agreement. The same object means No as soon as btnYes stands beside it.
    Popups().OpenBasicMesPopup("One", ButtonType::one, Record());
    EXPECT_EQ(TextOf("btnNo"), "OK");
    EXPECT_FALSE(Shows("btnYes"));
    Tap("btnNo");

    Popups().OpenBasicMesPopup("Two", ButtonType::two, Record(), {}, "Go");
    EXPECT_EQ(TextOf("btnYes"), "Go");
    EXPECT_EQ(TextOf("btnNo"), "No");
    Tap("btnNo");
    Popups().OpenBasicMesPopup("Two", ButtonType::two, Record());
    Tap("btnYes");
    Popups().OpenBasicMesPopup("Two", ButtonType::two, Record());
    // A tap on the text lies inside the box and answers nothing; the tap beside it closes the box.
    // The list below therefore has four answers for four boxes.
    Tap("Text_mes");
    TapBeside();

    EXPECT_THAT(mAnswers, ElementsAre(YES, NO, YES, CLOSE));
}

TEST_F(PopupsTest, TheBackKeyLetsGoOfTheCallbackButCannotDismissTheAgeNotice) {
    // The callback holds a copy of this pointer, which makes the count 2 while the popup keeps it.
    // Back at 1, the popup has let go of it, and FAIL shows that it did so without calling it.
    const auto held = std::make_shared<int>();
    Popups().OpenBasicMesPopup("Two", ButtonType::two, [held](auto, const auto&) { FAIL(); });
    test::PressBack();
    RunFor(0.5f);
    EXPECT_FALSE(Shows("Popup_Basic"));
    EXPECT_EQ(held.use_count(), 1);

    // Uses the same box as the message above, yet neither a tap beside it nor the back key may
    // close it or answer for the player.
    Popups().OpenAgeNoticePopup("Old enough?", Record());
    TapBeside();
    test::PressBack();
    RunFor(0.5f);
    EXPECT_TRUE(Shows("Popup_Basic"));
    EXPECT_THAT(mAnswers, IsEmpty());
}

TEST_F(PopupsTest, ClosingAllAnswersFromEveryOpenPopupButTheErrorBox) {
    Popups().OpenChoiceHint(false, Record());
    // Two popups are open but one CLOSE is recorded: the choice hint answers, and the error box
    // goes away without telling its caller.
    Popups().OpenErrorMesPopup("Lost", Record());
    Popups().CloseAllPopup();
    EXPECT_THAT(mAnswers, ElementsAre(CLOSE));
    EXPECT_FALSE(Shows("Popup_ErrorMes"));

    Popups().OpenErrorMesPopup("Lost", Record());
    RunFor(0.5f);
    // After this other way of closing everything there is exactly one more CLOSE, and the dimmer
    // behind the popups has to be gone as well.
    Popups().PopupAllClose();
    EXPECT_THAT(mAnswers, ElementsAre(CLOSE, CLOSE));
    EXPECT_FALSE(Shows("Dimmer"));
}

TEST_F(PopupsTest, OnlyTheEnabledStartButtonGivesConsent) {
    Popups().OpenUlvoTerms(Record());
    test::PressBack();
    TapBeside();
    // Start is pressed with nothing ticked, then with the terms alone. Privacy completes the pair,
    // so All finds both ticked and clears them, and the last press again meets a disabled button.
    for (const auto name : {"btnStart", "Terms", "btnStart", "Privacy", "All", "btnStart"})
        Tap(name);
    EXPECT_THAT(mAnswers, IsEmpty());

    // From a single tick, All ticks the rest instead of clearing, so this time Start is enabled
    // and gives the one answer.
    for (const auto name : {"Terms", "All", "btnStart"}) Tap(name);
    EXPECT_THAT(mAnswers, ElementsAre(YES));
}

TEST_F(PopupsTest, APopupIsMadeOnFirstUseAndKeptUnderItsPanel) {
    EXPECT_FALSE(Popups().Made("Popup_Reward"));
    EXPECT_FALSE(Popups().IsErrorShown());
    // Closing everything before anything was made must neither fail nor make a popup on the way;
    // the count of one child below would show it.
    Popups().PopupAllClose();

    Popups().OpenRewardPopup("Gift", "Gem", "GEM", Record());
    const Ref<Object> reward = Popups().Made("Popup_Reward");
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Parent(), Popups().Popup_Panel_Safe);
    Tap("btnYes");
    Popups().OpenRewardPopup("Gift", "Gem", "GEM", Record());
    // The second opening has to find the first object again, since a new one each time would pile
    // up under the panel.
    EXPECT_EQ(Popups().Made("Popup_Reward"), reward);
    EXPECT_EQ(Popups().Popup_Panel_Safe->ChildCount(), 1);

    // Two boxes share a class, and each keeps its own object.
    Popups().OpenBasicMesPopup("One");
    Popups().OpenSizeMesPopup("Two", {});
    EXPECT_NE(Popups().Made("Popup_Basic"), Popups().Made("Popup_SizeMes"));
    // The reward opened the second time is still waiting for its answer, so the boxes opened after
    // it must not have closed it on its caller's behalf.
    EXPECT_THAT(mAnswers, ElementsAre(YES));
}

TEST_F(PopupsTest, AnAmbiguousOrMisplacedPopupIsRefused) {
    // Popup_Basic and Popup_SizeMes are both of this class, so the type alone does not say which
    // one is meant.
    EXPECT_THROW(Popups().Provide<PopBasicMes>(), std::logic_error);
    EXPECT_THROW(Popups().Provide<NoticePopup>(), std::logic_error) << "the lobby's own";
    // The reward belongs to the other manager's panel, and the lobby's manager must refuse it
    // rather than make it in the wrong place.
    EXPECT_THROW(FindComponent<MainPopup>()->Provide<PopReward>(), std::logic_error);
    // The name is already registered. Names are how popups are looked up, so a second entry under
    // the same one is refused.
    EXPECT_THROW(core::detail::RegisterPopup(
                     {"Popup_Reward", "popups/Reward", core::Panel::Safe, typeid(PopReward)}),
                 std::logic_error);
}

TEST_F(PopupsTest, AnEntryThatOpensNothingStillAnswersItsCaller) {
    Popups().OpenPackageDetail(987654, Record());  // a product that the catalogue lacks
    EXPECT_THAT(mAnswers, IsEmpty());
    // The answer arrives some frames after the call and not within it, so a caller can finish its
    // own work before its callback runs. A caller that waits for the popup to close would hang
    // without it.
    Step(2);
    EXPECT_THAT(mAnswers, ElementsAre(CLOSE));
}

TEST_F(PopupsTest, APictureNoticeOpensOnlyWebLinksAndCanBeHiddenForTheDay) {
    std::vector<std::string> opened;
    // Listens for addresses that would be handed to the system, so the test opens no browser.
    Host::Current().onOpenUrl.Add(mOwner, [&](const std::string& url) { opened.push_back(url); });
    const auto notice = MakeNotice("Festival");
    Popups().OpenNoticePromotionPopup(notice, "EVENT", true);
    for (const auto link : {"file:///etc/passwd", "mailto:a@example.com", "https://example.com",
                            "Https://example.com/Festival"}) {
        // The popup shares this record, so changing the link while it is open changes what the
        // next tap follows. Of the four, the file and mail links are ignored, and a capital letter
        // in the scheme does no harm.
        notice->url_link = link;
        Tap("Button_Click");
    }
    EXPECT_THAT(opened, ElementsAre("https://example.com", "Https://example.com/Festival"));

    // The check button does two things: it notes under the notice's image name that it is not to
    // be shown again today, and it closes the popup. The panel ends up empty because this popup is
    // removed, not kept for reuse.
    Tap("Button_check");
    Step();
    EXPECT_FALSE(session::DataManager::TodayPopCheck(notice->image));
    EXPECT_EQ(Popups().Popup_Panel->ChildCount(), 0);

    // Every kind but a title's follows its link, a promotion's too.
    for (const auto kind : {"PROMOTION", "NOTICE", "RESERV", "NONE"}) {
        // A different address for each kind shows which openings followed their link. The list
        // keeps the two from above, so it ends with six.
        notice->url_link = std::string("https://example.com/") + kind;
        Popups().OpenNoticePromotionPopup(notice, kind, false);
        Tap("Button_Click");
        Popups().CloseAllPopup();
        Step();
    }
    EXPECT_THAT(opened, ElementsAre("https://example.com", "Https://example.com/Festival",
                                    "https://example.com/PROMOTION", "https://example.com/NOTICE",
                                    "https://example.com/RESERV", "https://example.com/NONE"));
}

TEST_F(PopupsTest, TheNoticeListShowsCurrentNoticesNewestFirstAndPages) {
    auto& notices = Store().noticeData->notice_list;
    // All of them start at the same moment. The list then puts the one added last on top, which is
    // why 44 is expected first.
    for (int i = 0; i < 45; ++i) notices.push_back(MakeNotice(std::to_string(i)));
    // Ends exactly now and so counts as over, while the next one starts in 500 seconds. Neither
    // may show, which leaves 45 rows and not 47.
    notices.push_back(MakeNotice("over", 0, kNow));
    notices.push_back(MakeNotice("to come", kNow + 500));
    FindComponent<MainPopup>()->OpenNoticePopup();
    RunFor(1);
    const auto list = FindComponent<ScrollView>();
    EXPECT_EQ(TextOf("Text_title"), "44");
    // Rows come in pages of 20, and scrolling to the bottom brings the next page: 20, then 40,
    // then the remaining 5.
    for (const int rows : {20, 40, 45}) {
        EXPECT_EQ(list->Content()->ChildCount(), rows);
        list->SetVerticalNormalizedPosition(0);
        Step(3);
    }
}

TEST_F(PopupsTest, AReusedNoticeRowOfAKindWithoutATagShowsWhatAFreshRowShows) {
    const auto tag = [] { return FindObject("Tag")->GetComponentInChildren<Text>()->GetText(); };
    // Shows a list with one notice of the given kind and returns its tag. The list is closed again
    // after the text is read, so the next call gets a reused row with the previous kind's tag
    // still on it.
    const auto show = [&](std::string_view kind) {
        auto notice = MakeNotice(std::string(kind));
        notice->tag_type = kind;
        Store().noticeData->notice_list = {notice};
        const auto list = FindComponent<MainPopup>()->OpenNoticePopup();
        RunFor(1);
        std::string shown = tag();
        list->OnClickBtClose();
        RunFor(1);
        return shown;
    };
    // The first call meets a row that was never used, so its text is the measure for the kinds
    // without a tag of their own.
    const std::string fresh = show("TITLE");
    EXPECT_EQ(fresh, "NEWS");
    // Puts another tag on the row, so that the loop below would read EVENT if a kind without a tag
    // left the text alone.
    EXPECT_EQ(show("EVENT"), "EVENT");
    for (const auto kind : {"TITLE", "NONE"}) EXPECT_EQ(show(kind), fresh) << kind;
    EXPECT_EQ(show("PROMOTION"), "OFFER");
}

TEST_F(PopupsTest, TheTickerTakesUpTheNoticeThatEndsLast) {
    auto& manager = NoticeManager::Instance();
    // Both are running; the one that ends in 200 seconds wins over the one that ends in 100.
    manager.ApplyTickerNotices({Ticker("short", 100), Ticker("long", 200)});
    EXPECT_EQ(TextOf("Ticker"), "long");

    RunFor(1);
    // Held by reference, so it gives the current position when read again later. The number below
    // is a copy from before the second call.
    const Transform& label = FindObject("Text_gmsMes")->GetTransform();
    const float x = label.AnchoredPosition().x;
    // The server may send the same notice again at any time. No frame runs between the two
    // readings, so even a small jump would show as a difference, and a restart would put the text
    // back at its beginning.
    manager.ApplyTickerNotices({Ticker("long", 200)});
    EXPECT_LT(x, 0);
    EXPECT_EQ(label.AnchoredPosition().x, x) << "the same notice scrolls on";

    manager.ApplyTickerNotices({Ticker("new", 300)});
    EXPECT_EQ(TextOf("Ticker"), "new");

    manager.ApplyTickerNotices({Ticker("new", 300), Ticker("other", 400, R"("market": 1,)")});
    // Neither of these notices repeats. The one on show leaves once it has passed, although its
    // window is open for some 300 seconds.
    RunFor(11);
    EXPECT_FALSE(Shows("Ticker"));
}

TEST_F(PopupsTest, ARepeatingTickerRestsBetweenPassesAndEndsWithItsWindow) {
    NoticeManager::Instance().ApplyTickerNotices(
        {Ticker("Hi", 25, R"("show_type": 1, "repeat_period_sec": 20,)")});
    // The steps add up to 1, 19, 21 and 41 seconds. The first pass is over by 19, and the second
    // starts at 20 and is seen at 21. A third would start at 40 and still show at 41, but the
    // window closed at 25.
    for (const auto [seconds, shows] : {std::pair{1, true}, {18, false}, {2, true}, {20, false}}) {
        RunFor(static_cast<float>(seconds));
        EXPECT_EQ(Shows("Ticker"), shows) << seconds;
    }
}

TEST_F(PopupsTest, APassThatEndsDuringASkipDoesNotHideTheNextOne) {
    auto& manager = NoticeManager::Instance();
    manager.ApplyTickerNotices({Ticker("Hi", 99, R"("show_type": 1, "repeat_period_sec": 20,)")});
    // Switched off right at the start, so the first pass runs out while the ticker is hidden.
    manager.NoticeGmsOnOff(0);
    RunFor(19);
    // It is switched on again at 19 seconds, and the next pass begins at 20. At 21 the ticker must
    // be fully opaque; if the end of the hidden pass had left it faded out, the notice would run
    // unseen.
    manager.NoticeGmsOnOff(1);
    RunFor(2);
    EXPECT_EQ(FindObject("Ticker")->GetComponent<CanvasGroup>()->Alpha(), 1);
}

// Every registered popup, drawn in both languages on three screens, each opened through the entry
// that the game calls, as a player would see it. A new popup needs its line below.
TEST_F(PopupsTest, EveryRegisteredPopupIsTranslatedInBothLanguagesOnEveryScreen) {
    Store().countryCode = "US";
    Store().localizationData["ui_transferofservice_notice_usa"] =
        "Your progress is kept on our servers. May it be transferred to run the service?";
    Store().noticeData->notice_list = {MakeNotice("A new story"), MakeNotice("등불 축제")};
    Store().localizationData["ui_attendance_reward_default"] = "50";
    Store().localizationData["ui_access_reword_des"] = "Come back each day for a gift";
    Store().localizationData["event_null"] = "No event is on now";
    test::ScriptedServer server;
    server.Answer("usergame/giftlist", test::GiftListJson(1'700'000'000));
    server.Answer("game/roulette", test::RouletteJson({5, 10, 15, 30, 5, 50, 20, 100}));
    // Only the gift box and the roulette ask the server for what they show.
    const auto fromServer = [&](const std::function<void()>& open) {
        Constants::ServerUrl::SERVER_BASE_URL = server.Url();
        open();
        // Transfers need real time and popups need frames, so each round waits up to 10 ms for the
        // first and then runs 0.02 seconds of the second, 2 seconds in all.
        for (int i = 0; i < 100; ++i) {
            mWorld->Get<Http>().WaitForTransfers(std::chrono::milliseconds(10));
            RunFor(0.02f);
        }
        Constants::ServerUrl::SERVER_BASE_URL = std::string();
        Store().SetServerTimestamp(kNow);  // which its answer set
    };
    // One line for each popup, by its registered name, that opens it as the game would. The name
    // has to match exactly, or the popup counts as having no line.
    std::map<std::string_view, std::function<void()>> fillers = {
        {"Popup_Basic",
         [] { Popups().OpenBasicMesPopup("Title", "Leave?", "A tip", ButtonType::two); }},
        {"Popup_SizeMes", [] { Popups().OpenSizeMesPopup("Download 120MB?", {}); }},
        {"Popup_ErrorMes", [] { Popups().OpenErrorMesPopup("The connection was lost."); }},
        {"Popup_GuideToShop", [] { Popups().OpenBasicMesPopupWithGems(1200, ButtonType::two); }},
        {"Popup_Reward", [] { Popups().OpenRewardPopup("Gift", "젬", "GEM"); }},
        {"Popup_ChoiceHint", [] { Popups().OpenChoiceHint(true, {}); }},
        {"Popup_DressBuy", [] { Popups().OpenDressBuyPopup("Lantern festival dress", 1200, {}); }},
        {"Popup_ResetReturn", [] { Popups().OpenResetReturn(Enums::ReturnType::RESET, {}); }},
        {"Popup_MigrationResult", [] { Popups().OpenMigrationResultPopup("Moved.", {}); }},
        {"Popup_Attend",
         [] { FindComponent<MainPopup>()->OpenAttendPopup(test::MonthBoard(9), false, {}); }},
        {"Popup_AttendVideo", [] { Popups().OpenAttentVideoPopup("30"); }},
        {"Popup_Gift", [&] { fromServer([] { Popups().OpenGiftPopup(); }); }},
        {"Popup_Roulette",
         [&] { fromServer([] { FindComponent<MainPopup>()->OpenRoulettePopup(); }); }},
        {"Popup_StoreReview", [] { Popups().OpenStoreReviewPopup(DateTime(1)); }},
        {"Popup_GiftIden",
         [] {
             const auto gift =
                 records::FromText<records::GiftData>(test::GiftJson(1, "Welcome", 50, 0));
             Popups().OpenGiftIdenPopup(gift);
         }},
        {"Popup_Notice",
         [this] {
             FindComponent<MainPopup>()->OpenNoticePopup();
             // Unfolds the notice, so that its contents are drawn too and not just its title.
             Tap("Head");
             // The ticker is not a popup of its own, so it is drawn along with this one. Three
             // seconds bring its text into view.
             NoticeManager::Instance().ApplyTickerNotices({Ticker("A new story has opened", 99)});
             RunFor(3);
         }},
    };
    // The shop's offers read the catalogue; the shop itself needs a server, and its journeys draw
    // it.
    Store().Shop().shopProductData = Make<records::ShopProductData>(R"({
        "product_list": [
          {"seq_product": 201, "localization_product_name": "shop_a", "active_yn": "Y", "display_yn": "Y",
           "tab_id": "PACKAGE", "limit_value": 1, "cost": 300, "end_date": 1900000000,
           "localization_product_summary": "shop_a", "time_show_type": 1},
          {"seq_product": 301, "localization_product_name": "shop_b", "active_yn": "Y", "display_yn": "Y",
           "tab_id": "SUBSCRIBE", "limit_value": 1, "cost": 500, "end_date": 1900000000}],
        "product_item_list": [
          {"seq_product": 201, "reward_type": "NORMAL", "item_category": "GOOD", "item_id": "1",
           "item_qny": 200},
          {"seq_product": 201, "reward_type": "NORMAL", "item_category": "GOODS", "item_id": "3",
           "item_qny": 5, "item_info_id": 9001}]})");
    // Gives the player the pass of product 301. It ends 300,000 seconds after the test's clock,
    // about three and a half days, so it still counts as running.
    Store().Shop().shopData = {Make<records::ShopData>(R"({"seq_product": 301, "count": 1,
                                                           "end_date": 1800300000})")};
    Store().localizationData["shop_a"] = "Starter satchel";
    Store().localizationData["shop_b"] = "Moonlit pass";
    // Added separately because these need the catalogue above. insert leaves an existing name
    // untouched, so a name that is already in the first list would keep its first line.
    fillers.insert({
        {"Popup_Shop", [] {}},
        {"Popup_GemHistory", [] {}},
        {"Popup_Purchase",
         [] {
             Popups().OpenPurchasePopup("Bundle of 10 tickets",
                                        Assets::Find<Sprite>("shop/ticket_pack_l"), "Buy it now?",
                                        Enums::PayType::GEM, 350, 500, ButtonType::two);
         }},
        {"Popup_PackageOne", [] { Popups().OpenPackageOne(201, true); }},
        {"Popup_PackageDetail", [] { Popups().OpenPackageDetail(201); }},
        {"Popup_PremiumPackage", [] { Popups().OpenPreminumPackage({}); }},
        {"Popup_SubscribePackage",
         [] { Popups().OpenSubscribePackagePopup(Enums::SubscribeShopType::Recieve, {}); }},
        {"Popup_Migration", [] { Popups().OpenMigrationPopup({}); }},
        {"Popup_RouletteVideo", [] { Popups().OpenRouletteVideoPopup(); }},
        {"Popup_ServerChange", [] { Popups().OpenServerChangePopup({}); }},
        {"Popup_UlvoTerms", [] { Popups().OpenUlvoTerms({}); }},
        {"Popup_Option", [] { Popups().OpenOptionPopup(); }},
        {"Popup_GiftCheck", [] { Popups().OpenGiftCheckPopup(); }},
        {"Popup_EventConnection", [] { Popups().OpenConnectionEventPopup({}); }},
        {"Popup_RecommendTitle", [] { Popups().RecommendTitlePopup({}); }},
        {"Popup_ResDelete", [] { FindComponent<MainPopup>()->OpenResDeletePopup(); }},
    });
    // Those that need a title, a home or the lobby's lists are opened in the game by
    // EntriesInGameTest. Only those that nothing opens, or that open over an illustration, are
    // shown here from their templates; any other popup is opened as the game opens it.
    const auto fromTheTemplate = [](std::string_view name) {
        return test::kShownFromTheTemplate.contains(name) ||
               test::kShownByTheirJourneys.contains(name);
    };
    // Made anew on every call, so it is not among the registered ones.
    const auto promotion = [] { Popups().OpenNoticePromotionPopup(MakeNotice(""), "EVENT", true); };
    const auto managers = FindComponents<core::PopupManager>();
    // Holds the popups for which no manager has the panel, so they can be found again by name and
    // hidden after their turn.
    core::PopupSlots elsewhere;
    const auto open = [&](const core::PopupEntry& entry) {
        // A line in the list always comes first. Without one the popup is shown from its template,
        // and unless its name is among those meant for that, the test fails but still goes on to
        // draw it.
        if (const auto filler = fillers.find(entry.name); filler != fillers.end())
            return filler->second();
        if (!fromTheTemplate(entry.name)) {
            ADD_FAILURE() << entry.name << " needs a line above that opens it through its entry";
        }
        // The first manager that has the entry's panel gets the popup, and the search stops there,
        // so it is not opened twice.
        for (const auto& manager : managers) {
            if (manager->PanelFor(entry.panel))
                return void(manager->OpenPopup(manager->Provide(entry)));
        }
        // A home's popups that nothing opens are shown where no opener holds them.
        elsewhere.Provide(entry, FindObject("Stage"))->SetActive(true);
    };
    // A plain tall screen, a longer one with a notch, and a wide one. The second margin is half
    // the notch, so 80 goes with 40.
    const struct {
        int width, height, notch;
    } screens[] = {{720, 1280, 0}, {720, 1600, 80}, {960, 1280, 0}};

    // Without any entries the loops below would have nothing to draw and the test would pass.
    ASSERT_FALSE(core::PopupEntries().empty());
    for (const auto& screen : screens) {
        Screen::SetSize(screen.width, screen.height);
        Screen::SetUnsafeMargins(screen.notch, screen.notch / 2);
        for (const auto language : {SystemLanguage::English, SystemLanguage::Korean}) {
            // Set before the popup is opened, because that is when its texts are filled in.
            Store().SetLanguage(language);
            // Shows one popup, checks and saves the picture, then clears the stage for the next.
            const auto draw = [&](std::string_view name, const std::function<void()>& show) {
                SCOPED_TRACE(fmt::format("{} at {}x{}", name, screen.width, screen.height));
                show();
                RunFor(0.4f);
                for (const auto& label : FindComponents<Text>()) {
                    // Text keys are written in braces, as in {Text_review_later}, and a brace on
                    // screen means that one was not translated. This looks at every text found and
                    // not just the popup's, so anything left over from the popup before would be
                    // blamed on this one.
                    EXPECT_THAT(label->GetText(), Not(testing::HasSubstr("{")));
                }
                test::SaveShot(test::RenderScreen(),
                               fmt::format("popup_{}_{}_{}x{}", name, Store().strLanguage(),
                                           screen.width, screen.height));
                // Each step removes something the others may leave: the managers' popups, what
                // only the back key closes, and the ticker with its notices.
                Popups().CloseAllPopup();
                test::PressBack();
                NoticeManager::Instance().ApplyTickerNotices({});
                RunFor(0.4f);
                // No manager knows of these, so closing all popups does not reach them.
                if (const auto made = elsewhere.Made(name)) made->SetActive(false);
            };
            for (const auto& entry : core::PopupEntries()) {
                // Those that need the game around them are skipped here, as another test opens
                // them.
                if (!test::OpenedInTheGame(entry)) draw(entry.name, [&] { open(entry); });
            }
            draw("Popup_Promotional", promotion);
        }
    }
}

// A text from the server may be of any length; no box may grow past the screen with it, or its
// buttons would be out of reach.
TEST_F(PopupsTest, ALongServerTextLeavesEveryBoxAndItsButtonsOnScreen) {
    // The length is counted in bytes, and Korean letters take three each in UTF-8, so there are
    // fewer characters than that. The two scripts also break into lines differently.
    std::string longText;
    while (longText.size() < 10'000) longText += "A very long line from the server. 서버의 긴 글. ";
    Store().localizationData["shop_long"] = longText;
    Store().Shop().shopProductData = Make<records::ShopProductData>(R"({
        "product_list": [
          {"seq_product": 201, "localization_product_name": "shop_long", "active_yn": "Y",
           "display_yn": "Y", "tab_id": "PACKAGE", "limit_value": 1, "cost": 300,
           "end_date": 1900000000, "localization_product_summary": "shop_long",
           "time_show_type": 1}],
        "product_item_list": [
          {"seq_product": 201, "reward_type": "NORMAL", "item_category": "GOOD", "item_id": "1",
           "item_qny": 200}]})");
    const auto gift = records::FromText<records::GiftData>(test::GiftJson(1, longText, 50, 0));
    // For each box, the control that must stay reachable and the number of answers that pressing
    // it gives. That is one unless stated otherwise.
    const struct {
        std::string_view popup;
        std::function<void()> open;
        std::string_view control;
        std::size_t answers = 1;
    } boxes[] = {
        {"Popup_Basic",
         [&] {
             Popups().OpenBasicMesPopup(longText, longText, longText, ButtonType::two, Record());
         },
         "btnYes"},
        {"Popup_ErrorMes", [&] { Popups().OpenErrorMesPopup(longText, Record()); }, "btnYes"},
        {"Popup_SizeMes", [&] { Popups().OpenSizeMesPopup(longText, Record()); }, "btnYes"},
        {"Popup_Reward", [&] { Popups().OpenRewardPopup(longText, longText, "GEM", Record()); },
         "btnYes"},
        {"Popup_MigrationResult", [&] { Popups().OpenMigrationResultPopup(longText, Record()); },
         "btnYes"},
        {"Popup_DressBuy", [&] { Popups().OpenDressBuyPopup(longText, 1200, Record()); },
         "btnClose"},
        {"Popup_AttendVideo", [&] { Popups().OpenAttentVideoPopup(longText, Record()); },
         "btnClose"},
        {"Popup_GiftIden", [&] { Popups().OpenGiftIdenPopup(gift, Record()); }, "btnYes"},
        {"Popup_Purchase",
         [&] {
             Popups().OpenPurchasePopup(longText, Assets::Find<Sprite>("shop/ticket_pack_l"),
                                        longText, Enums::PayType::GEM, 350, 500, ButtonType::two,
                                        Record());
         },
         "btnNo"},
        {"Popup_PackageDetail", [&] { Popups().OpenPackageDetail(201, Record()); }, "btnClose"},
        {"Popup_PackageOne", [&] { Popups().OpenPackageOne(201, true, Record()); }, "btnClose"},
        {"Popup_Notice",
         [&] {
             const auto notice = MakeNotice(longText);
             notice->contents = longText;
             Store().noticeData->notice_list = {notice};
             FindComponent<MainPopup>()->OpenNoticePopup();
             Tap("Head");
         },
         "btnClose", 0},
    };
    // Both languages are tried on the plain screen; the notched one gets Korean and the wide one
    // English.
    for (const auto [width, height, notch, language] :
         {std::tuple{720, 1280, 0, SystemLanguage::English},
          {720, 1600, 80, SystemLanguage::Korean},
          {960, 1280, 0, SystemLanguage::English},
          {720, 1280, 0, SystemLanguage::Korean}}) {
        Store().SetLanguage(language);
        Screen::SetSize(width, height);
        Screen::SetUnsafeMargins(notch, notch / 2);
        mWorld->NotifyFocus(true);
        RunFor(0.1f);
        // Measured against the safe area and not the whole screen, so a box that slips under the
        // notch fails too.
        const Rect screen = Screen::SafeArea();
        for (const auto& box : boxes) {
            SCOPED_TRACE(
                fmt::format("{} at {}x{} in {}", box.popup, width, height, Store().strLanguage()));
            // Each box is counted by itself, so the answers of the one before must go.
            mAnswers.clear();
            box.open();
            RunFor(0.5f);
            const Ref<Object> popup = FindObject(box.popup);
            ASSERT_TRUE(popup);
            const Ref<Object> control = popup->FindDeep(box.control);
            ASSERT_TRUE(control);
            test::SaveShot(test::RenderScreen(), fmt::format("popup_long_{}_{}_{}x{}", box.popup,
                                                             Store().strLanguage(), width, height));
            // The rectangles are only right once the layout has taken in the long text, so it is
            // brought up to date before they are read.
            Canvas::ForceUpdate();
            for (const Ref<Object>& part : {popup->Find("Panel"), control}) {
                const Rect rect = ScreenRect(*part);
                // One unit is allowed either way for rounding. Only the height is checked, since
                // that is where a long text makes a box grow.
                EXPECT_GE(rect.y, screen.y - 1) << part->Name();
                EXPECT_LE(rect.y + rect.height, screen.y + screen.height + 1) << part->Name();
            }
            // Being on screen is not enough: the tap goes through the pointer, so a control that
            // is covered by the text gives no answer and leaves the popup open.
            test::Tap(control);
            RunFor(0.5f);
            EXPECT_EQ(mAnswers.size(), box.answers);
            EXPECT_FALSE(popup->IsActive());
            Popups().CloseAllPopup();
            RunFor(0.4f);
        }
    }
    // The box is kept, and a short text shows whole in it again.
    Store().SetLanguage(SystemLanguage::English);
    // The reward box has just held the long text on each of the screens. Whatever was done to make
    // that fit must not cut the short one.
    Popups().OpenRewardPopup("Gift", "Gem", "GEM", Record());
    RunFor(0.5f);
    EXPECT_EQ(FindObject("Popup_Reward")->FindDeep("Title")->GetComponent<Text>()->GetText(),
              "Gift");
    EXPECT_EQ(FindObject("Popup_Reward")->FindDeep("Text_mes")->GetComponent<Text>()->GetText(),
              "You received Gem!");
}

}  // namespace
}  // namespace quillmere::popups
