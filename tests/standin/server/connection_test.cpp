/*
 * Checks the gems paid for connecting during daily time windows, which are counted in Korean time.
 * The constructor sets the schedule before it starts the server and logs in; the tests then move
 * mNow to reach another day.
 */
#include "server_fixture.h"

namespace quillmere::standin {
namespace {

class ServerConnection : public ServerTest {
protected:
    // The default date lies long before the test clock, so only the hours matter unless a fixture
    // passes a later one.
    explicit ServerConnection(const std::string& from = "2000-01-01") {
        SetServiceSection("connection",
                          {{"from", from},
                           {"windows",
                            {{{"id", 1}, {"start", "06:00"}, {"end", "08:00"}, {"gems", 10}},
                             {{"id", 2}, {"start", "12:00"}, {"end", "14:00"}, {"gems", 20}}}}});
        Start();
        LogIn();
    }
    int Take(int id) { return StatusOf("event/event_reward", {{"event_id", id}}); }
};

// 1 700 000 000 is 22:13 UTC, 07:13 the next morning in Korea.
TEST_F(ServerConnection, AWindowIsTakenOnceADayWhileItIsOpenInKoreanTime) {
    const Json schedule = Ask("event/event_schedule");
    EXPECT_EQ(schedule["connection_event"]["schedule_list"][0]["connection_event_array"], "[1,2]");
    EXPECT_EQ(schedule["connection_event"]["connection_event_list"][1]["items"], "GEM/0/@20");
    EXPECT_EQ(Take(2), 1007) << "not open yet";
    EXPECT_EQ(Take(1), 1);
    EXPECT_EQ(Take(1), 507);
    EXPECT_EQ(Ask("event/event_schedule")["complete_event_list"][0]["seq_event"], 1);
    // A whole day later it is 07:13 again, so window 1 is open and only the date has changed.
    mNow += 24 * 3600;
    EXPECT_TRUE(Ask("event/event_schedule")["complete_event_list"].empty()) << "a new day";
    EXPECT_EQ(Take(1), 1);
    EXPECT_EQ(Take(9), 1101);
}

// The schedule starts the day after the clock's Korean day.
class ServerConnectionLater : public ServerConnection {
protected:
    // At 07:13 on the 15th window 1 would be open by its hours, so the first refusal is due to the
    // date alone.
    ServerConnectionLater() : ServerConnection("2023-11-16") {}
};

TEST_F(ServerConnectionLater, AWindowBeforeItsScheduleBeginsIsNotPaid) {
    EXPECT_EQ(Take(1), 1007);
    mNow += 24 * 3600;
    EXPECT_EQ(Take(1), 1) << "its first day";
}

}  // namespace
}  // namespace quillmere::standin
