#include "server_fixture.h"

namespace quillmere::standin {
namespace {

class ServerConnection : public ServerTest {
protected:
    ServerConnection() {
        SetServiceSection("connection",
                          {{"windows",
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
    mNow += 24 * 3600;
    EXPECT_TRUE(Ask("event/event_schedule")["complete_event_list"].empty()) << "a new day";
    EXPECT_EQ(Take(1), 1);
    EXPECT_EQ(Take(9), 1101);
}

}  // namespace
}  // namespace quillmere::standin
