/*
 * Tests how reading and watching videos move missions forward, and how each reward is claimed. The
 * fixture replaces the missions, shop, attendance, roulette and goods sections, then starts the
 * server and logs in. The helpers act as the player and read back count and claim for each
 * mission. One test stands apart and checks the rules that the shipped service file has to keep.
 */
#include <fstream>

#include "server_fixture.h"
#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

const std::string kScript = "UlvoStoryScenario_";

// mNow (1,700,000,000) is 07:13 on 2023-11-15 in Korea.
const Json kMissions = Json::parse(R"({
  "missions": [
    {"tid": 1, "quest": 4, "value": 1, "reward": 7, "from": 1600000000, "until": 1800000000},
    {"tid": 2, "quest": 7, "value": 2, "reward": 7, "from": 1600000000, "until": 1800000000},
    {"tid": 3, "quest": 2, "value": 2, "reward": 8, "clear_mission": 1,
     "from": 1600000000, "until": 1800000000},
    {"tid": 4, "quest": 5, "value": 2, "reward": 7, "from": 1600000000, "until": 1800000000},
    {"tid": 5, "quest": 4, "value": 1, "reward": 7, "from": 1750000000, "until": 1800000000}
  ]})");

// A mission's reward is the number of a product here, so missions with reward 7 pay 10 gems and
// mission 3, with reward 8, pays 3.
const Json kShop = Json::parse(R"({"video_mission": {"per_day": 3, "gems": 1}, "products": [
    {"seq_product": 7, "tab_id": "MISSION", "active_yn": "N", "items": [{"goods": 1, "item_qny": 10}]},
    {"seq_product": 8, "tab_id": "MISSION", "active_yn": "N", "items": [{"goods": 1, "item_qny": 3}]}
  ]})");

class Missions : public ServerTest {
protected:
    // The roulette has a single prize and so a fixed outcome, and one spin that comes back after
    // an hour. Attendance has two days, enough for a check-in with and one without a video.
    Missions() {
        SetServiceSection("missions", kMissions);
        SetServiceSection("shop", kShop);
        SetServiceSection("attendance", {{"gems", {10, 10}}, {"video_factor", 2}});
        SetServiceSection("roulette",
                          {{"prizes", {{{"desc", "gems"}, {"value", 5}, {"weight", 1}}}}});
        SetServiceSection("goods", Json::parse(R"([
            {"id": 1, "kind": "gem", "start": 20, "max": 999},
            {"id": 3, "kind": "story_ticket", "start": 1, "max": 9, "recharge_seconds": 600,
             "recharge_to": 2},
            {"id": 5, "kind": "roulette", "start": 1, "max": 1, "recharge_seconds": 3600,
             "recharge_to": 1}])"));
        Start();
        LogIn();
    }

    Json Chapter(Json request = Json::object()) const {
        request.update({{"seq_title", 1}, {"seq_chapter", mChapter}, {"story_type", "MAIN"}});
        return request;
    }
    /// Reads chapter 1 through its paid choice to its end.
    void ReadChapter() {
        // Adds to the balance instead of setting it, so gems won earlier are kept and the chapter
        // can be read more than once.
        mServer->SetGems(mServer->Gems() + 12);
        Ask("usergame/chapter_start", Chapter());
        Ask("usergame/pay_choice", Chapter({{"action_type", "SAVE"},
                                            {"script_type", "NORMAL"},
                                            {"base_choice", kScript + "1_1_2"},
                                            {"choice", kScript + "1_3"},
                                            {"id", "-2"},
                                            {"factor", "0,0,0"}}));
        Ask("usergame/chapter_end", Chapter({{"end_type", "CHAPTER_RESET"}}));
    }
    /// Count and claim of each listed mission, by id.
    std::map<int, std::pair<int, int>> States() {
        // Keyed by id, so comparisons do not depend on the order of the list. The second number is
        // 0 until the reward is claimed and 1 after.
        std::map<int, std::pair<int, int>> states;
        const Json answer = Ask("usergame/mission/refresh_platform_mission");
        for (const Json& mission : answer["last_mission_list"]) {
            states[mission["mission_id"]] = {mission["count"], mission["reward"]};
        }
        return states;
    }
    int Claim(int id) {
        return StatusOf("usergame/mission/reward_platform_mission", {{"mission_id", id}});
    }

    int mChapter = 1;
};

TEST_F(Missions, WhatThePlayerDoesCountsAndEachRewardIsPaidOnce) {
    EXPECT_EQ(Claim(1), 30004) << "nothing read yet";
    ReadChapter();
    ReadChapter();
    EXPECT_EQ(States(), (std::map<int, std::pair<int, int>>{
                            {1, {1, 0}}, {2, {2, 0}}, {3, {0, 0}}, {4, {1, 0}}}))
        << "a chapter read again is not new; a mission yet to begin is not listed";

    // Two different video calls each add one, which takes mission 3 from 0 to its goal of 2. Its
    // claim is still refused, because clear_mission names mission 1, whose reward has not been
    // claimed.
    Ask("video/video_gift_daily_view");
    Ask("video/ad_watching_compleat_reward", {{"whereCategory", "PLATFORM_MISSION"}});
    EXPECT_EQ(States()[3], std::pair(2, 0)) << "every video counts";
    EXPECT_EQ(Claim(3), 30005) << "the first mission's reward comes first";
    // Read after the videos, so gems they may have paid do not disturb the sums: 10 for mission 1,
    // then 3 for mission 3, makes the 13 below.
    const int gems = mServer->Gems();
    // The same seq is sent twice and the first answer is lost, so the second is a resend. A later
    // claim without that seq gets 507.
    Json claim = {{"mission_id", 1}, {"seq", 900}};
    mServer->AddFault("usergame/mission/reward_platform_mission", "lose-answer");
    EXPECT_EQ(Post("usergame/mission/reward_platform_mission", claim), nullptr);
    const Json again = Ask("usergame/mission/reward_platform_mission", claim);
    EXPECT_EQ(again["last_mission_list"][0]["reward"], 1);
    EXPECT_EQ(mServer->Gems(), gems + 10) << "a resend is paid once";
    EXPECT_EQ(Claim(1), 507);
    EXPECT_EQ(Claim(3), 1);
    EXPECT_EQ(mServer->Gems(), gems + 13);

    // Mission 5 begins at 1,750,000,000, after the clock's 1,700,000,000, and is refused with the
    // same status as an id that does not exist.
    EXPECT_EQ(Claim(5), 30003) << "not begun";
    EXPECT_EQ(Claim(99), 30003);
    EXPECT_EQ(StatusOf("video/ad_watching_compleat_reward", {{"whereCategory", "SHOP"}}), 100);
}

// The roulette's spins and a check-in doubled by a video are each paid for by a video.
TEST_F(Missions, AVideoThatPaysForASpinOrADoubledCheckInCountsAsAnyOther) {
    Ask("usergame/attendance_obtain", {{"reward_index", "1"}, {"video_view_flag", "N"}});
    EXPECT_EQ(States()[3].first, 0) << "a check-in without a video";
    Ask("usergame/roulette_obtain");
    EXPECT_EQ(States()[3].first, 1);
    // Moves to the next day so that the second check-in can be made. This one is doubled by a
    // video and takes the count from 1 to 2.
    mNow += 24 * 3600;
    Ask("usergame/attendance_obtain", {{"reward_index", "2"}, {"video_view_flag", "Y"}});
    EXPECT_EQ(States()[3].first, 2);
}

// The free gems' page shows the progress of its last mission above all of them, so those
// missions are steps of one count that rise in that order.
TEST(ShippedMissions, TheFreeGemsMissionsAreRisingStepsOfOneCount) {
    std::ifstream file("content/service.json");
    const Json missions = Json::parse(file)["missions"]["missions"];
    // Points into missions, which must outlive this list.
    std::vector<const Json*> steps;
    for (const Json& mission : missions) {
        // A mission without a type counts as type 2 and is left out.
        if (mission.value("type", 2) == 1) steps.push_back(&mission);
    }
    ASSERT_GE(steps.size(), 2u);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_EQ((*steps[i])["quest"], (*steps[0])["quest"]) << (*steps[i])["tid"];
        // Compared with the step just before, so two equal goals fail as well as a falling one.
        EXPECT_GT((*steps[i])["value"], (*steps[i - 1])["value"]) << (*steps[i])["tid"];
    }
}

TEST_F(Missions, PeriodsAreSentInKoreanTime) {
    EXPECT_EQ(KoreanDateText(1'700'000'000), "2023-11-15 07:13:20");
    // Korea is nine hours ahead of UTC, so 15:00 on 29 February 2000 becomes midnight on 1 March.
    // This checks the change of day and month together with the leap day.
    EXPECT_EQ(KoreanDateText(951'836'400), "2000-03-01 00:00:00");
    const Json first = Ask("usergame/mission/refresh_platform_mission")["last_mission_list"][0];
    EXPECT_EQ(first["activeTime"], KoreanDateText(1'600'000'000));
    EXPECT_EQ(first["expired"], KoreanDateText(1'800'000'000));
}

}  // namespace
}  // namespace quillmere::standin
