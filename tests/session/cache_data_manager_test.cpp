/*
 * Checks the session store and the parts that hang off it: events, shop, closet, conditions and
 * the parser that fills them. Most tests load JSON through Parse, which picks a handler by file
 * name, then set the clock, title or chapter and read the answer back from the store. Where a key
 * occurs twice in one list, the first entry usually wins, and many cases pin that down. Time
 * limits differ between methods in whether the end belongs to the window, so the clock is often
 * placed exactly on it. The FileParsingTest cases cover the choice of handler and what survives a
 * partial or failed parse.
 */
#include <fmt/format.h>

#include "core/ports/analytics_port.h"
#include "core/ports/ports.h"
#include "core/prefs/prefs.h"
#include "core/prefs/security_player_prefs.h"
#include "engine/text/localizer.h"
#include "session/closet_state.h"
#include "session/condition_manager.h"
#include "session/event_state.h"
#include "session/shop_state.h"
#include "support/services/store_test.h"
#include "ui/text/text_translator.h"

namespace quillmere::session {
namespace {

using namespace records;
using testing::ElementsAre;
using testing::HasSubstr;
using CacheDataManagerTest = test::StoreTest;

TEST_F(CacheDataManagerTest, RemainingTimeUsesTheLargestUnit) {
    ui::TextTranslator::SetTranslateHandler([](auto, std::string_view key) {
        const std::map<std::string_view, std::string> texts{{"{Text_mes_55}", "{0}d {1}h {2}m"},
                                                            {"{Text_mes_56}", "{0}h {1}m"},
                                                            {"{Text_mes_51}", "{0}m"},
                                                            {"{Text_mes_57}", "{0}s"},
                                                            {"{Text_mes_58}", "{0} left"}};
        // at throws on a key that is not listed, so a request for an unexpected text fails the
        // test instead of returning an empty string.
        return texts.at(key);
    });
    // 90061 is one day, one hour, one minute and one second. The largest unit that fits picks the
    // template and anything smaller than the template shows is dropped, so 119 seconds read as
    // 01m. Nothing is shown at zero or below, not even the "left" wrapper.
    const std::pair<std::int64_t, const char*> cases[] = {{90'061, "01d 01h 01m left"},
                                                          {3600, "01h 00m left"},
                                                          {119, "01m left"},
                                                          {5, "05s left"},
                                                          {0, ""},
                                                          {-5, ""}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(CacheDataManager::GetStringTimeRemaining(seconds), text);
}

TEST_F(CacheDataManagerTest, ABracketedListKeepsTheNumbersAndSkipsTheRest) {
    // 2147483648 is one more than a 32-bit int can hold, so it is skipped like x, 2.5 and the
    // blank entry, and the numbers after it are still read. Blanks around a number and missing
    // brackets do no harm.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"[3,5,8]", {3, 5, 8}}, {"[3,x,8]", {3, 8}},     {"", {}},   {"[]", {}},
        {"[ 4 , 5 ]", {4, 5}},  {"[2147483648,1]", {1}}, {"7", {7}}, {"[1,,2.5,-3]", {1, -3}},
    };
    for (const auto& [text, numbers] : cases)
        EXPECT_EQ(CacheDataManager::GetIntListFromString(text), numbers) << text;
}

TEST_F(CacheDataManagerTest, OnlyTheTimestampWindowIncludesItsEnd) {
    using engine::DateTime;
    using engine::TimeSpan;
    SetUtc(DateTime(2024, 3, 10, 20));  // 12:00 in the global service, 05:00 next day in Korea
    const DateTime noon(2024, 3, 10, 12);
    const DateTime fiveInKorea(2024, 3, 11, 5);
    const TimeSpan twelve = TimeSpan::FromHours(12);
    const TimeSpan five = TimeSpan::FromHours(5);
    // The server time may carry a fraction, and the windows below are built from whole seconds.
    const auto now = static_cast<std::int64_t>(Store().serverTimestamp());

    // Now is both the last and the first second of these two windows, and both hold it.
    EXPECT_TRUE(Store().IsBetweenTimeStamp(now - 10, now));
    EXPECT_TRUE(Store().IsBetweenTimeStamp(now, now + 10));
    EXPECT_FALSE(Store().IsBetweenTimeStamp(now + 1, now + 10));

    // For dates and times of day the start belongs to the window and the end does not: noon lies
    // in the second that begins at noon but not in the one that ends there.
    EXPECT_TRUE(Store().IsBetweenLocalDate(noon, noon.AddSeconds(1)));
    EXPECT_FALSE(Store().IsBetweenLocalDate(noon.AddSeconds(-1), noon));
    EXPECT_TRUE(Store().IsBetweenLocalTime(twelve, twelve + TimeSpan::FromSeconds(1)));
    EXPECT_FALSE(Store().IsBetweenLocalTime(twelve - TimeSpan::FromSeconds(1), twelve));

    EXPECT_TRUE(Store().IsBetweenKoreaDate(fiveInKorea, fiveInKorea.AddSeconds(1)));
    // The window ends at 05:00 in Korea, exactly the present moment there, so it is already over.
    EXPECT_FALSE(Store().IsBetweenKoreaDate(noon, fiveInKorea));
    EXPECT_TRUE(Store().IsBetweenKoreaTime(five, five + TimeSpan::FromSeconds(1)));
    // Twelve is the hour in the global service, where it is noon; in Korea it is 05:00, so the
    // same window fails.
    EXPECT_FALSE(Store().IsBetweenKoreaTime(twelve, twelve + TimeSpan::FromSeconds(1)));
}

TEST_F(CacheDataManagerTest, AFreshInstallationTakesKoreanOrElseEnglishAndKeepsAStoredCode) {
    using enum engine::SystemLanguage;
    using core::SecurityPlayerPrefs;
    // Only Korean gives the Korean service; a French device is stored as English. The short code
    // is "kr", while the terms address uses "ko".
    const struct {
        engine::SystemLanguage device;
        int stored;
        bool global;
        const char* code;
        const char* terms;
    } cases[] = {
        {Korean, 23, false, "kr", "provision/provision.php?lang=ko"},
        {French, 10, true, "en", "provision/provision.php?lang=en"},
        {English, 10, true, "en", "provision/provision.php?lang=en"},
    };
    for (const auto& [device, stored, global, code, terms] : cases) {
        // Deleting the key makes each row a fresh installation. The following call to language()
        // both picks the value and writes it to the preferences, so the check of the stored number
        // has to come after it.
        SecurityPlayerPrefs::DeleteKey("quillmere_language");
        engine::Localizer::Current().SetDeviceLanguage(device);
        EXPECT_EQ(static_cast<int>(Store().language()), stored);
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("quillmere_language", -1), stored);
        EXPECT_EQ(Store().isGlobal(), global);
        EXPECT_EQ(Store().strLanguage(), code);
        EXPECT_TRUE(Store().TermsInfoeUrl().ends_with(terms)) << Store().TermsInfoeUrl();
    }

    // This code is neither of the two a fresh installation would choose. It survives on a Korean
    // device and still leads to the global service with English texts.
    SecurityPlayerPrefs::SetInt("quillmere_language", 14);
    engine::Localizer::Current().SetDeviceLanguage(Korean);
    EXPECT_EQ(static_cast<int>(Store().language()), 14) << "a stored code is kept as it is";
    EXPECT_TRUE(Store().isGlobal());
    EXPECT_EQ(Store().strLanguage(), "en");
}

TEST_F(CacheDataManagerTest, ASaleRunsUntilJustBeforeItsEndAndCoversItsChapters) {
    Store().Events().SetSaleEventListData(
        MakeList<SaleEventData>(R"([{"seq_title": 2, "active_yn": "Y", "event_type": "SALE_CHOICE",
        "start_chapter": 3, "end_chapter": 5, "start_date_timeStamp": 100, "end_date_timeStamp": 200}])"));
    Store().seqTitle = 2;
    Store().seq_chapter = 5;
    // The fraction matters: a clock rounded up to 200 would end the sale too early.
    Store().SetServerTimestamp(199.9);
    EXPECT_TRUE(Store().Events().isSaleEvent("SALE_CHOICE"));
    // Without a second argument the current chapter counts, here 5, the last one covered. Chapter
    // 6 is just outside.
    EXPECT_FALSE(Store().Events().isSaleEvent("SALE_CHOICE", 6));
    EXPECT_FALSE(Store().Events().isSaleEvent("SALE_TICKET"));
    Store().SetServerTimestamp(200);
    EXPECT_FALSE(Store().Events().isSaleEvent("SALE_CHOICE"));
}

TEST_F(CacheDataManagerTest, SubscriptionListsCompareThePurchaseCountWithTheLimit) {
    EXPECT_FALSE(Store().Shop().isPremiumPackage());
    // A product only describes the offer; the purchase count lives in a ShopData record with the
    // same seq_product, so both are needed before the lists can answer.
    Parse(
        "shop_product.json",
        R"({"product_list": [{"seq_product": 1, "tab_id": "SUBSCRIBE", "active_yn": "Y", "display_yn": "Y", "limit_value": 1}]})");
    Store().Shop().shopData = MakeList<ShopData>(R"([{"seq_product": 1, "count": 0}])");
    // The lists are asked again at each call, so one helper can follow the product as it moves
    // between them.
    const auto sizes = [] {
        return std::pair(
            Store().Shop().GetSubscribePackage(Enums::SubscribeShopType::Buy).size(),
            Store().Shop().GetSubscribePackage(Enums::SubscribeShopType::Recieve).size());
    };
    EXPECT_THAT(sizes(), testing::Pair(1, 0));
    // The count now reaches the limit of 1, which moves the product from the buying list to the
    // receiving one.
    Store().Shop().SetShopDataCount(1);
    EXPECT_THAT(sizes(), testing::Pair(0, 1));
    EXPECT_TRUE(Store().Shop().isPremiumPackage());
    // With today's reward taken the product is in neither list: it is already bought, and there is
    // nothing left to receive today.
    Store().Shop().shopData[0]->dailyRewardTimestamp = Store().serverTimestamp();
    EXPECT_THAT(sizes(), testing::Pair(0, 0));
}

TEST_F(CacheDataManagerTest, MissionsRunByKoreanTimeAndOfferTheirRewardAtTheGoal) {
    // The group has an active and an inactive entry, and the inactive one does not stop its
    // mission.
    Parse("mission_event_management.json",
          R"([{"mission_group_id": 1, "active": 1}, {"mission_group_id": 1, "active": 0}])");
    Parse("mission_event.json", R"([{"tid": 5, "mission_group_id": 1, "mission_type": 1,
        "quest_value": 3, "start_date": "2024-03-01 00:00:00", "end_date": "2024-03-02 00:00:00"}])");
    // 00:00 on March 1 in Korea, which is 15:00 UTC on February 29.
    constexpr double kKoreanMidnight = 1'709'218'800;
    // One second before the start nothing runs, the start itself counts, and a full day later the
    // end date no longer does.
    for (const auto [later, running] : {std::pair(-1, 0U), {0, 1U}, {86'400, 0U}}) {
        Store().SetServerTimestamp(kKoreanMidnight + later);
        EXPECT_EQ(Store().Events().GetActiveAllMissionDataList().size(), running) << later;
    }

    // The loop above leaves the clock at the end date, where the mission no longer runs. A reached
    // goal is offered all the same, so the reward does not depend on the running window.
    const auto offered = [](int tid, int count, bool taken) {
        Store().Events().UpdateMissionEventData(tid, count, {}, {}, taken, false);
        return Store().Events().IsMissionEventReward();
    };
    EXPECT_FALSE(offered(5, 2, false));
    EXPECT_TRUE(offered(5, 3, false));
    EXPECT_FALSE(offered(5, 3, true));
    // No mission has tid 6, so its 9 neither offers a reward nor reaches the offerwall count,
    // which stays at 3.
    EXPECT_FALSE(offered(6, 9, false));
    EXPECT_EQ(Store().inventory.dailyOfferwallCount.Get(), 3);
}

TEST_F(CacheDataManagerTest, TheFirstItemOfASlotNamesIt) {
    // Slot 3 gets two skins, "hat" sits alone in slot 4, and hair_01 comes up again in slot 5.
    Parse("DRESS_ITEM.json", R"([{"tid": 1, "seq_character": 7, "slot_index": 3, "skin": "hair_01"},
        {"tid": 2, "seq_character": 7, "slot_index": 3, "skin": "hair_02"},
        {"tid": 3, "seq_character": 7, "slot_index": 4, "skin": "hat"},
        {"tid": 4, "seq_character": 7, "slot_index": 5, "skin": "hair_01"}])");
    EXPECT_EQ(Store().Closet().SlotNameToSlotIndex("hair_01", 7), 3);
    // The slot took its name from hair_01, so the second skin does not lead back to it.
    EXPECT_EQ(Store().Closet().SlotNameToSlotIndex("hair_02", 7), -1);
    EXPECT_EQ(Store().Closet().SlotIndexToSlotName(4, 7), "");
    // The second use of hair_01 is logged and the earlier mapping to slot 3 is kept.
    EXPECT_TRUE(TookError("중복된 매핑 정보 (7번 캐릭터 - hair_01), 현재 매핑 정보 (3)"));
}

TEST_F(CacheDataManagerTest, SpeechesPreferTimedOnesAndThePartner) {
    Parse("CHARACTER_SPEECH.json", R"([
        {"tid": 1, "seq_character": 1, "speech_type": 0, "speech_random_yn": "Y"},
        {"tid": 2, "seq_character": 1, "speech_type": 0, "speech_random_yn": "Y", "start_date": 1},
        {"tid": 3, "seq_character": 1, "speech_type": 1, "speech_random_yn": "Y", "seq_character_target": 2},
        {"tid": 4, "seq_character": 1, "speech_type": 1, "speech_random_yn": "Y"}])");
    // The speech with a start date pushes out the one without, so a single candidate is left and
    // the pick below can only be tid 2.
    EXPECT_EQ(Store().GetSpeechDataList(1, Enums::SpeechType::Single).size(), 1U);
    EXPECT_EQ(Store().GetSpeechData(1, Enums::SpeechType::Single)->tid, 2);
    EXPECT_EQ(Store().GetSpeechCoupleData(1, 2)->tid, 3);
    // No speech of character 1 names partner 5, so the one without a target is used.
    EXPECT_EQ(Store().GetSpeechCoupleData(1, 5)->tid, 4);
    // The order of the pair matters: the first id is the speaker, and character 2 has no speeches
    // at all.
    EXPECT_EQ(Store().GetSpeechCoupleData(2, 1), nullptr);
}

TEST_F(CacheDataManagerTest, TitleContentKeepsTheFirstOfAKeyWhereTheGameSaysSo) {
    Store().SetStoryItem(MakeList<StoryItem>(
        R"([{"id": "fan", "name": "first"}, {"id": "fan", "name": "second"}])"));
    EXPECT_EQ(Store().GetStoryItem("fan")->name, "first");

    Store().SetUniqueFactorData(MakeList<Data_UniqueFactor>(
        R"([{"seq_factor": 7, "name": "Trust"}, {"seq_factor": 7, "name": "Doubt"}])"));
    EXPECT_EQ(Store().GetUniqueFactor(std::int64_t{7})->name, "Trust");
    // Only the entry that is kept is logged, so the log also proves that the second one was
    // dropped.
    EXPECT_TRUE(WasLogged("name : Trust"));
    EXPECT_FALSE(WasLogged("name : Doubt"));

    // The closet's entries are kept by character, and the first character that lists a tid wins.
    Store().Closet().SetDressRoomData(Make<DressRoomData>(R"({"tid": 4, "char_filter_id": 2})"));
    Store().Closet().SetDressRoomData(Make<DressRoomData>(R"({"tid": 4, "char_filter_id": 1})"));
    // Character 2 was added first. A search in order of character id would have found the entry of
    // character 1 instead.
    EXPECT_EQ(Store().Closet().GetDressRoomData(std::int64_t{4})->char_filter_id, 2);
    EXPECT_EQ(Store().Closet().dressRoomCharacterCount(), 2);

    Store().SetIngameItemList(MakeList<Shop_Item>(R"([{"tid": 3}])"));
    // The failed lookup must come first: it has to leave no log line, and the successful one below
    // writes that same line.
    EXPECT_EQ(Store().GetShopItem(9), nullptr);
    EXPECT_FALSE(WasLogged("## Get IngameShopItem"));
    EXPECT_NE(Store().GetShopItem(3), nullptr);
    EXPECT_TRUE(WasLogged("## Get IngameShopItem"));
}

TEST_F(CacheDataManagerTest, AnalyticsAreSentOnlyDuringTheFirstRun) {
    struct Recorder final : core::AnalyticsPort {
        void SendEvent(std::string_view name) override { sent.emplace_back(name); }
        std::vector<std::string> sent;
    };
    // The installed port comes back as its interface; the cast is valid because the object just
    // handed over is a Recorder.
    auto& analytics = static_cast<Recorder&>(
        core::InstallPort<core::AnalyticsPort>(std::make_shared<Recorder>()));

    Store().SetQuibLog("login_1");
    Store().quibInit = false;
    Store().SetQuibLog("guest_login");
    EXPECT_TRUE(WasLogged("guest_login")) << "without the SDK the event is only logged";
    Store().quibInit = true;
    // After the first run nothing happens at all: the event is neither sent nor logged, even with
    // the SDK ready.
    core::Prefs::SetBool(core::Prefs::IS_FIRST_RUN, false);
    Store().SetQuibLog("15age_select");
    EXPECT_THAT(analytics.sent, ElementsAre("login_1"));
    EXPECT_FALSE(WasLogged("15age_select"));
}

TEST_F(CacheDataManagerTest, AnUnknownRouteFallsBackToRouteZeroWithoutMovingTheChapter) {
    // The player's position is set before the chapters are parsed, and "five" is then the current
    // route when the subscriber joins.
    User().userTitleInfoNewData = Make<UserTitleInfoNewData>(R"({"seq_chapter": 5})");
    // An entry without seq_root belongs to route 0, so chapter 3 has two routes and is a branch
    // point. The chapters are listed out of order and chapter 3 twice, yet the index is sorted and
    // names each once.
    Parse("title_chapter_info.json", R"({"chapter_root_list": [{"seq_chapter": 5, "title": "five"},
        {"seq_chapter": 3, "seq_root": 1, "title": "three b"}, {"seq_chapter": 3, "title": "three a"}]})");
    EXPECT_THAT(Store().chapterIndices(), ElementsAre(3, 5));
    EXPECT_TRUE(Store().HasBranchPoint(3));

    std::vector<std::string> seen;
    // A subscriber hears the current value at once, which is why "five" leads the list.
    Store().reactiveCurrentRouteData().Subscribe(
        mOwner, [&](const auto& route) { seen.push_back(route ? route->title : "none"); });
    // Chapter 3 has no route 2. Observers first hear that there is none and then get route 0,
    // "three a", while seq_chapter stays at 5.
    Store().SetCurrentChapterRouteData(3, 2);
    EXPECT_EQ(Store().seq_chapter, 5);
    // A route that exists is published directly, without an empty step in between, and moves the
    // chapter to 3.
    Store().SetCurrentChapterRouteData(3, 1);
    EXPECT_EQ(Store().seq_chapter, 3);
    EXPECT_THAT(seen, ElementsAre("five", "none", "three a", "three b"));
}

TEST_F(CacheDataManagerTest, TheNextChapterStaysOnTheRouteAndEndsAtThePlayableOne) {
    Parse("title_chapter_info.json", R"({"chapter_root_list": [
        {"seq_chapter": 9, "seq_root": 1, "title": "nine b"}, {"seq_chapter": 10, "title": "ten a"},
        {"seq_chapter": 10, "seq_root": 1, "title": "ten b"}]})");
    // From 9 on route 1 the next chapter is 10 on the same route. At 10 of 10 there is nothing
    // further to play, so the result stays on 10. With 12 playable the search goes on to chapter
    // 11, which has no route data, and finds nothing.
    const struct {
        int playable, chapter, route;
        const char* next;
    } cases[] = {
        {10, 9, 1, "ten b"},
        {10, 10, 1, "ten b"},
        {10, 9, 0, "ten a"},
        {12, 10, 1, "none"},
    };
    for (const auto& [playable, chapter, route, next] : cases) {
        // The doubled braces are how fmt writes a literal one; the inner pair takes the number.
        Store().OpenTitle(Make<TitleData>(fmt::format(R"({{"possible_play": {}}})", playable)));
        User().userTitleInfoNewData = Make<UserTitleInfoNewData>(
            fmt::format(R"({{"seq_chapter": {}, "root_index": {}}})", chapter, route));
        const auto found = Store().GetNextChapterChapterRouteData();
        EXPECT_EQ(found ? found->title : "none", next)
            << playable << " " << chapter << " " << route;
    }
}

TEST_F(CacheDataManagerTest, OnlyTheFirstUpcomingChapterLocks) {
    // The list is not in chapter order. Chapter 5 has no active flag and is passed over, which
    // makes 6 the first upcoming chapter, ahead of 7.
    Parse("title_chapter_info.json", R"({"chapter_info_list": [
        {"seq_chapter": 7, "active_flag": "Y", "publish_start_date": 1710000000},
        {"seq_chapter": 6, "active_flag": "Y", "publish_start_date": 1709251200},
        {"seq_chapter": 5, "publish_start_date": 1709251200}]})");
    Store().seq_chapter = 6;
    EXPECT_FALSE(Store().OpenChapterCheck().open);
    // The publish time is midnight UTC on March 1, still 16:00 on February 29 in the global
    // service.
    EXPECT_EQ(Store().OpenChapterCheck().openDate, "2024.02.29");
    Store().seq_chapter = 7;
    // Chapter 7 is upcoming as well, but the lock applies to the first such chapter alone.
    EXPECT_TRUE(Store().OpenChapterCheck().open);
}

TEST_F(CacheDataManagerTest, OnlyAnOpenTitleOfTheOldFormatIsClassic) {
    EXPECT_FALSE(Store().currentTitleIsClassic()) << "no title has been opened";
    Store().OpenTitle(Make<TitleData>("{}"));
    EXPECT_TRUE(Store().currentTitleIsClassic()) << "a record without a flag is of the old format";
    Store().OpenTitle(Make<TitleData>(R"({"title_old_type": "NEW"})"));
    EXPECT_FALSE(Store().currentTitleIsClassic());
    // The title left here is explicitly of the old format, so the false below comes from leaving
    // it and not from its flag.
    Store().OpenTitle(Make<TitleData>(R"({"title_old_type": "OLD"})"));
    Store().LeaveTitle();
    EXPECT_FALSE(Store().currentTitleIsClassic()) << "back in the lobby";
}

TEST_F(CacheDataManagerTest, PurchaseConditionsCompareStrictly) {
    // The conditions below are checked against this state: chapter 4 reached, one side chapter,
    // one ending, and a factor standing at 10.
    Store().OpenTitle(Make<TitleData>(R"({"playMaxChapter": 4})"));
    Store().side_chapter_info = {101};
    Store().ending_list = {"happy"};
    // The factor is defined first and then given the player's value, which the type 3 rows compare
    // with.
    Parse("TITLE_CHARACTER_UNIQUE_FACTOR.json", R"([{"seq_factor": 7}])");
    User().SetUniqueFactorData(Make<UserUniqueFactor>(R"({"seq_factor": 7, "value": 10})"));

    // For chapters and factors, filter 1 asks for more than the value and filter 2 for less: 4 is
    // more than 3 but not more than 4, and 10 is more than 9 but not more than 10. For endings,
    // filter 1 asks that the player has it and filter 2 that they do not. A value that is not a
    // number fails its condition.
    const struct {
        int type, config, filter;
        const char* value;
        bool holds;
    } cases[] = {
        {1, 1, 1, "3", true},      {1, 1, 1, "4", false},  {1, 1, 2, "5", true},
        {1, 1, 3, "3", false},     {1, 1, 1, "x", false},  {1, 2, 1, "101", true},
        {1, 3, 1, "102", false},   {2, 55, 1, "", false},  {3, 7, 1, "9", true},
        {3, 7, 1, "10", false},    {4, 0, 0, "", true},    {6, 0, 1, "happy", true},
        {6, 0, 2, "happy", false}, {6, 0, 2, "sad", true},
    };
    for (const auto& [type, config, filter, value, holds] : cases) {
        const PurchaseConditionData condition{.conditionType = type,
                                              .conditionTypeConfig = config,
                                              .conditionConfigFilter = filter,
                                              .conditionFilterValue = value};
        EXPECT_EQ(ConditionManager::PurchaseConditionCheck({condition}), holds)
            << type << " " << filter << " " << value;
    }
    // An empty list sets no condition and passes, but a list holding a null entry fails.
    EXPECT_TRUE(ConditionManager::PurchaseConditionCheck({}));
    EXPECT_FALSE(ConditionManager::PurchaseConditionCheck(FromText<PurchaseConditions>("[null]")));
}

using FileParsingTest = test::StoreTest;

TEST_F(FileParsingTest, TheFirstRuleThatMatchesTheNameDecides) {
    // This name also begins like that of the mission file, so the more specific rule has to be
    // tried first or the entries would land among the missions.
    Parse("mission_event_management.json", R"([{"tid": 1}])");
    EXPECT_EQ(Store().Events().missionEventManagementData.size(), 1U);
    EXPECT_TRUE(Store().Events().missionEventData.empty());

    // The text is not JSON, and still no exception comes out, although the name contains that of
    // the product file.
    Parse("old_shop_product.json", "not even JSON");
    // The name fits both titles and tags. The title rule takes it, so "resource" is read and
    // "data" leaves the tag list empty.
    Parse("tag_list_title_data.json",
          R"({"resource": [{"seq_title": 4}], "data": [{"seq_category": 1}]})");
    EXPECT_NE(Store().GetTitleData(4), nullptr);
    EXPECT_TRUE(Store().tagListData.empty());
    // Read as closet entries, not as sets, so set_group 2 creates no set. Both entries carry
    // category 8, and the order given by the first one stays.
    Parse("DRESS_ROOM_DRESS_SET.json",
          R"([{"tid": 1, "set_group": 2, "category": {"tid": 8, "category_order": 1}},
        {"tid": 2, "category": {"tid": 8, "category_order": 2}}])");
    EXPECT_EQ(Store().Closet().GetDressSetData(2), nullptr);
    EXPECT_EQ(Store().Closet().GetAllDressRoomData().size(), 2U);
    EXPECT_EQ(Store().Closet().GetDressCategoryData(8)->category_order, 1);
}

TEST_F(FileParsingTest, TheFirstEntryOfAKeyWins) {
    Parse("title_data.json", R"({"resource": [{"seq_title": 1, "thumb": "first"}]})");
    Parse("title_data.json",
          R"({"resource": [{"seq_title": 1, "thumb": "second"}, {"seq_title": 2}]})");
    // A second file cannot replace title 1, but it can still add title 2.
    EXPECT_EQ(Store().GetTitleData(1)->thumb, "first");
    EXPECT_THAT(Store().titleListDataKeys(), ElementsAre(1, 2));

    const char* texts =
        R"([{"localization_id": "a", "kr": "하나", "eng": "one"}, {"localization_id": "a", "kr": "둘", "eng": "two"}])";
    Parse("localization_platform.json", texts);
    EXPECT_EQ(Store().GetLocalizationData("a"), "one");
    Store().SetLanguage(engine::SystemLanguage::Korean);
    // The parse picks one language's column, so the same file has to be read again after the
    // switch.
    Parse("localization_platform.json", texts);
    EXPECT_EQ(Store().GetLocalizationData("a"), "하나");
    // A missing key comes back as itself and is logged.
    EXPECT_EQ(Store().GetLocalizationData("b"), "b");
    EXPECT_TRUE(TookError("없는 로컬라이제이션 키 - b"));
}

TEST_F(FileParsingTest, APartialParseOfTheChapterFileKeepsItemsAndRoutes) {
    Parse(
        "title_chapter_info.json",
        R"({"title_item_list": [{"id": "a", "price_type": "gem"}], "chapter_root_list": [{"seq_chapter": 1}]})");
    // The final false marks the parse as partial: items and routes absent from this text must
    // survive, where empty lists would otherwise wipe them.
    FileParsingManager::JsonParsingCach("title_chapter_info.json",
                                        R"({"chapter_info_list": [{"seq_chapter": 2}]})", false);
    EXPECT_EQ(Store().GetStoryItem("a")->price_type, Enums::ItemPriceType::GEM);
    EXPECT_NE(Store().GetChapterRouteData(1, 0), nullptr);
    EXPECT_EQ(Store().GetChapterDataList().size(), 1U);
}

TEST_F(FileParsingTest, AFileOfTheWrongShapeIsNamedAndLeavesTheStoreAsItWas) {
    Parse("DRESS_SET.json", R"([{"set_group": 1}])");
    // The first entry is valid and the second is not. Set 2 must still be missing afterwards, so
    // the whole list has to be bound before any of it is stored. The message gives the file and
    // the path to the bad field.
    EXPECT_THAT([] { Parse("7_DRESS_SET.json", R"([{"set_group": 2}, {"set_group": {}}])"); },
                testing::ThrowsMessage<BindError>(HasSubstr("7_DRESS_SET.json: $[1].set_group")));
    EXPECT_NE(Store().Closet().GetDressSetData(1), nullptr);
    EXPECT_EQ(Store().Closet().GetDressSetData(2), nullptr);

    // An object in place of this file's list is only logged under the file's name; no exception
    // reaches the caller.
    Parse("TITLE_CHARACTER_UNIQUE_FACTOR.json", "{}");
    EXPECT_TRUE(TookError("TITLE_CHARACTER_UNIQUE_FACTOR.json"));
}

}  // namespace
}  // namespace quillmere::session
