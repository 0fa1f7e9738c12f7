#include <functional>
#include <set>

#include "server_fixture.h"
#include "standin/server/state/database.h"

namespace quillmere::standin {
namespace {

constexpr std::int64_t kDay = 86'400;

// mNow (1,700,000,000) is 2023-11-14 14:13 at UTC-8 and 2023-11-15 07:13 in Korea.
const Json kService = Json::parse(R"({
  "attendance": {"gems": [10, 10, 10, 10, 10]},
  "shop": {"subscription_days": 40,
           "video_mission": {"per_day": 3, "gems": 2, "milestone_gems": [5]},
           "products": [
             {"seq_product": 5, "tab_id": "SUBSCRIBE", "cost": 0,
              "items": [{"reward_type": "DAILY", "goods": 1, "item_qny": 6}]},
             {"seq_product": 7, "tab_id": "MISSION", "active_yn": "N",
              "items": [{"goods": 1, "item_qny": 3}]}]},
  "connection": {"windows": [{"id": 1, "start": "00:00", "end": "24:00", "gems": 10}]},
  "sns": {"events": [{"tid": 1, "action": 3, "gems": 10}, {"tid": 2, "action": 1, "gems": 5}]},
  "missions": {"missions": [
    {"tid": 1, "quest": 2, "value": 1, "reward": 7, "from": 1600000000, "until": 1800000000}]},
  "roulette": {"prizes": [{"desc": "gems", "value": 7, "weight": 1}]},
  "video": {"wait_videos_per_day": 2, "wait_video_seconds": 60},
  "goods": [{"id": 1, "kind": "gem", "start": 20, "max": 99999},
            {"id": 3, "kind": "story_ticket", "start": 1, "max": 9,
             "recharge_seconds": 600, "recharge_to": 2},
            {"id": 5, "kind": "roulette", "start": 1, "max": 1, "recharge_seconds": 86400,
             "recharge_to": 1},
            {"id": 6, "kind": "roulette_ticket", "start": 0, "max": 9}]
})");

struct Beginning {
    const char* name;
    const char* language;
    /// From mNow to the first claim; a month's last day makes each move forward a new month too.
    std::int64_t shift;
};

void PrintTo(const Beginning& start, std::ostream* out) {
    *out << start.name;
}

// The last day of November at UTC-8, and in Korea.
const Beginning kStarts[] = {
    {"GlobalMidMonth", "English", 0},
    {"GlobalMonthsEnd", "English", 16 * kDay},
    {"KoreanMidMonth", "Korean", 0},
    {"KoreanMonthsEnd", "Korean", 15 * kDay},
};

class ClockMoves : public ServerTest, public testing::WithParamInterface<Beginning> {
protected:
    ClockMoves() {
        for (const auto& [name, section] : kService.items()) SetServiceSection(name, section);
        Start();
        mNow += GetParam().shift;
        LogIn("7", GetParam().language);
        Ask("shop/buy_product", {{"seq_product", 5}});
    }

    /// Sends the request until it is refused, at most `most` times: how often it paid.
    int Repeat(const std::string& path, const Json& request, int most = 1) {
        int paid = 0;
        while (paid < most && StatusOf(path, request) == 1) ++paid;
        return paid;
    }
    /// Today's cell, and then the next one: how often the board paid.
    int TakeAttendance() {
        int paid = 0;
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int day = Ask("usergame/attendance")["userAttendance_info"]["reward_day"];
            paid += Repeat("usergame/attendance_obtain",
                           {{"reward_index", std::to_string(day + 1)}, {"video_view_flag", "N"}});
        }
        return paid;
    }
};

/// A grant that the server pays once in each period, or once for good.
struct Grant {
    const char* name;
    /// Payments in each period; those of a grant paid once for good are all in the first.
    int perPeriod;
    bool once;
    int gems;
    std::function<int()> claim;
};

TEST_P(ClockMoves, EveryGrantPaysOncePerPeriodWhicheverWayTheClockMoves) {
    const Json video = {{"seq_title", 1}, {"type", "USE"}};
    const Json milestone = {{"reward_type", "reward_receive_flag_3"}};
    const Grant grants[] = {
        {"attendance", 1, false, 10, [&] { return TakeAttendance(); }},
        {"subscription", 1, false, 6,
         [&] { return Repeat("shop/product_receive", {{"seq_product", 5}}, 2); }},
        {"connection", 1, false, 10,
         [&] { return Repeat("event/event_reward", {{"event_id", 1}}, 2); }},
        {"post", 1, false, 5,
         [&] { return Repeat("usergame/sns_reward", {{"sns_event_tid", 2}}, 2); }},
        {"follow", 1, true, 10,
         [&] { return Repeat("usergame/sns_reward", {{"sns_event_tid", 1}}, 2); }},
        {"free gem videos", 3, false, 2,
         [&] { return Repeat("video/video_gift_daily_view", Json::object(), 5); }},
        {"their milestone", 1, false, 5,
         [&] { return Repeat("video/video_gift_daily_get_reward", milestone, 2); }},
        {"story videos", 2, false, 0, [&] { return Repeat("video/video", video, 4); }},
        {"free spin", 1, false, 7,
         [&] { return Repeat("usergame/roulette_obtain", Json::object(), 2); }},
        {"mission", 1, true, 3,
         [&] {
             return Repeat("usergame/mission/reward_platform_mission", {{"mission_id", 1}}, 2);
         }},
    };
    std::map<std::string, int> paid;
    const int before = mServer->Gems();
    // Each time as a player who starts the game again, which stores the goods that recharge.
    const auto claimAll = [&] {
        LogIn("7", GetParam().language);
        for (const Grant& grant : grants) paid[grant.name] += grant.claim();
    };

    // A day on, a day back, eight times: only two days occur.
    claimAll();
    for (int move = 0; move < 8; ++move) {
        mNow += move % 2 == 0 ? kDay : -kDay;
        claimAll();
    }
    for (const Grant& grant : grants) {
        EXPECT_EQ(paid[grant.name], grant.once ? grant.perPeriod : 2 * grant.perPeriod)
            << grant.name;
    }

    // Back before the last day paid: nothing until the clock is past it.
    const auto afterTwoDays = paid;
    mNow -= kDay;
    claimAll();
    EXPECT_EQ(paid, afterTwoDays);
    mNow += 3 * kDay;
    claimAll();
    int gems = 0;
    for (const Grant& grant : grants) {
        const int periods = grant.once ? 1 : 3;
        EXPECT_EQ(paid[grant.name], periods * grant.perPeriod) << grant.name << " on a third day";
        gems += paid[grant.name] * grant.gems;
    }
    EXPECT_EQ(mServer->Gems(), before + gems);
}

INSTANTIATE_TEST_SUITE_P(Starts, ClockMoves, testing::ValuesIn(kStarts),
                         [](const auto& info) { return std::string(info.param.name); });

/// The grants paid once a day, with a board long enough for a week.
class DailyGrants : public ServerTest {
protected:
    DailyGrants() {
        for (const auto& [name, section] : kService.items()) SetServiceSection(name, section);
        SetServiceSection("attendance", {{"gems", std::vector<int>(20, 10)}});
        Start();
    }

    bool Paid(const std::string& path, const Json& request) { return StatusOf(path, request) == 1; }
    std::map<std::string, int> ClaimAll() {
        const int day = Ask("usergame/attendance")["userAttendance_info"]["reward_day"];
        return {{"attendance",
                 Paid("usergame/attendance_obtain",
                      {{"reward_index", std::to_string(day + 1)}, {"video_view_flag", "N"}})},
                {"subscription", Paid("shop/product_receive", {{"seq_product", 5}})},
                {"post", Paid("usergame/sns_reward", {{"sns_event_tid", 2}})}};
    }
};

/// The player of the first login's language, whose later logins and titles' play info switch the
/// language back and forth, as the settings' server switch does with the same guest.
class LanguageSwitches : public DailyGrants, public testing::WithParamInterface<const char*> {
protected:
    LanguageSwitches() {
        LogIn("7", GetParam());
        Ask("shop/buy_product", {{"seq_product", 5}});
    }
};

TEST_P(LanguageSwitches, NoDailyGrantPaysTwiceInADayOfThePlayersService) {
    const bool korean = std::string(GetParam()) == "Korean";
    const std::int64_t offset = korean ? 9 * 3600 : -8 * 3600;
    std::set<std::int64_t> days;
    std::map<std::string, int> paid;
    // Six days in steps of five hours, each in the other language than the one before.
    for (int step = 0; step < 30; ++step) {
        const bool inKorean = korean != (step % 2 == 1);
        if (step % 4 < 2) {
            LogIn("7", inKorean ? "Korean" : "English");
        } else {
            Ask("usergame/playinfo", {{"seq_title", 1}, {"language", inKorean ? 1 : 2}});
        }
        for (const auto& [grant, count] : ClaimAll()) paid[grant] += count;
        days.insert((mNow + offset) / kDay);
        mNow += 5 * 3600;
    }
    for (const char* grant : {"attendance", "subscription", "post"}) {
        EXPECT_EQ(paid[grant], std::ssize(days)) << grant;
    }
}

INSTANTIATE_TEST_SUITE_P(FirstLogins, LanguageSwitches, testing::Values("English", "Korean"));

// mNow is the 15th in Korea until 15:00 UTC, and the 15th at UTC-8 from 08:00 UTC.
TEST_F(DailyGrants, AnOlderPlayerKeepsTheServiceOfTheirLatestLogin) {
    LogIn("8", "Korean");
    ASSERT_EQ(ClaimAll()["attendance"], 1);
    mServer.reset();
    {
        // What a database held before each player had a service of their own.
        Database old(mRoot / "data/players.sqlite");
        old.RunScript(
            "ALTER TABLE players DROP COLUMN service; ALTER TABLE answers DROP COLUMN subject;"
            " PRAGMA user_version = 2;");
    }
    Start();
    LogIn("8", "English");
    mNow += 10 * 3600;
    EXPECT_EQ(
        StatusOf("usergame/attendance_obtain", {{"reward_index", "2"}, {"video_view_flag", "N"}}),
        507)
        << "still the 15th in Korea";
    mNow += 7 * 3600;
    EXPECT_EQ(ClaimAll()["attendance"], 1);
}

TEST_F(DailyGrants, AClockBehindTheLastPaymentIsToldApartFromADayAlreadyPaid) {
    LogIn("9", "English");
    Ask("shop/buy_product", {{"seq_product", 5}});
    const Json video = {{"seq_title", 1}, {"type", "USE"}};
    const auto statuses = [&] {
        const int day = Ask("usergame/attendance")["userAttendance_info"]["reward_day"];
        return std::vector<int>{
            StatusOf("usergame/attendance_obtain",
                     {{"reward_index", std::to_string(day + 1)}, {"video_view_flag", "N"}}),
            StatusOf("shop/product_receive", {{"seq_product", 5}}),
            StatusOf("usergame/sns_reward", {{"sns_event_tid", 2}}),
            StatusOf("event/event_reward", {{"event_id", 1}}),
            StatusOf("video/video_gift_daily_view"),
            StatusOf("video/video", video)};
    };
    // A month ahead, within the subscription's term.
    const std::int64_t today = mNow;
    mNow += 30 * kDay;
    EXPECT_EQ(statuses(), std::vector<int>(6, 1)) << "far ahead";
    mNow = today;
    EXPECT_EQ(statuses(), std::vector<int>(6, 508)) << "set right";
    mNow += 30 * kDay - 3600;
    const std::vector<int> sameDay = statuses();
    EXPECT_EQ(sameDay[0], 507);
    EXPECT_EQ(sameDay[1], 507);
    EXPECT_EQ(sameDay[2], 507);
    mNow += kDay;
    EXPECT_EQ(statuses(), std::vector<int>(6, 1)) << "the next day";
}

}  // namespace
}  // namespace quillmere::standin
