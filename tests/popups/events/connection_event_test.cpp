#include "popups/events/connection_event.h"

#include <gmock/gmock.h>

#include "core/constants.h"
#include "core/ports/ports.h"
#include "engine/gfx/bitmap.h"
#include "engine/text/text.h"
#include "popups/events/event_popups_test.h"
#include "session/event_state.h"
#include "support/services/fake_popups.h"

namespace quillmere::popups {
namespace {

using namespace engine;
using testing::Contains;
using testing::Field;

TEST(ConnectionRewardCount, ReadsTheThirdFieldWithoutItsAtSigns) {
    EXPECT_EQ(ConnectionRewardCount("GEM/0/@50"), 50);
    EXPECT_EQ(ConnectionRewardCount("GEM/x/5@0"), 50);
    for (const char* malformed : {"", "GEM", "GEM/0", "GEM/0/many", "GEM/0/@"}) {
        EXPECT_EQ(ConnectionRewardCount(malformed), std::nullopt) << malformed;
    }
}

// The fixture's clock reads 17:00 in Korea: the window from 16:00 is open.
class ConnectionEventTest : public test::EventPopupsTest {
protected:
    ConnectionEventTest() { core::InstallPort<core::PopupPort>(mPopups); }

    void Schedule(const std::string& items) {
        for (const char* id : {"event_null", "conn_comment", "ui_access_reword_default_des",
                               "ui_access_reword_vip_des", "ui_access_reword_expiretime"})
            Store().localizationData[id] = id;
        auto& events = Store().Events();
        auto schedule = std::make_shared<records::ConnectEventScheduleData>();
        schedule->seq = 1;
        schedule->start_date = "2000-01-01";
        schedule->end_data = "2100-01-01";
        schedule->connectionEventArray = "[7]";
        schedule->viewOptionArray = "[1]";
        schedule->enable = 1;
        schedule->comment = "conn_comment";
        events.connectEventScheduleDataList = {schedule};
        auto window = std::make_shared<records::ConnectEventData>();
        window->seqConnectGiftId = 7;
        window->start_date = "2000-01-01";
        window->end_date = "2100-01-01";
        window->start_time = "16:00:00";
        window->end_time = "18:00:00";
        window->items = items;
        events.connectEventDataList = {window};
        events.connectEventCompleteId.clear();
    }
    Ref<PreConnectEventItem> Open() {
        Popups().OpenConnectionEventPopup({});
        RunFor(0.4f);
        const auto rows = FindComponents<PreConnectEventItem>();
        return rows.size() == 1 ? rows.front() : nullptr;
    }
    static bool Blocked() { return FindComponent<PopConnectionEvent>()->IsBlocked(); }

    std::shared_ptr<test::FakePopups> mPopups = std::make_shared<test::FakePopups>();
};

TEST_F(ConnectionEventTest, WithoutAScheduleTheEventShowsTheContentServersOwnPicture) {
    Store().Events().connectEventScheduleDataList = {};
    for (const char* id : {"event_null", "ui_access_reword_des"}) Store().localizationData[id] = id;
    Constants::ServerUrl::S3_SERVER = mServer.Url() + "/";
    mServer.AnswerPlain("images/common/Connection_bg_3.png", EncodePng(Bitmap(8, 4)));
    EXPECT_EQ(Open(), nullptr);
    Pump();
    EXPECT_THAT(mServer.Requests(), Contains(Field(&test::ScriptedServer::Request::path,
                                                   "images/common/Connection_bg_3.png")));
    EXPECT_TRUE(Shows("Banner/Picture"));
    EXPECT_TRUE(Shows("Strip/NoEvent"));
}

TEST_F(ConnectionEventTest, APictureThatComesLateStaysWithTheOpeningThatAskedForIt) {
    Store().Events().connectEventScheduleDataList = {};
    for (const char* id : {"event_null", "ui_access_reword_des"}) Store().localizationData[id] = id;
    Constants::ServerUrl::S3_SERVER = mServer.Url() + "/";
    mServer.AnswerPlain("images/common/Connection_bg_3.png", EncodePng(Bitmap(8, 4)));
    Popups().OpenConnectionEventPopup({});
    Popups().CloseAllPopup();
    // The schedule starts before the picture of the empty event has come; its own never comes.
    Schedule("GEM/0/@50");
    Store().Events().connectEventScheduleDataList.front()->imageUrl = "images/event/gone.png";
    mServer.AnswerPlain("images/event/gone.png", "", 404);
    EXPECT_TRUE(Open());
    Pump();
    EXPECT_THAT(mServer.Requests(), Contains(Field(&test::ScriptedServer::Request::path,
                                                   "images/common/Connection_bg_3.png")));
    EXPECT_FALSE(Shows("Banner/Picture")) << "the empty event's picture over the schedule's";
}

TEST_F(ConnectionEventTest, ACardReadsItsKoreanWindowOnTheServicesClockAsTheGemHistoryDoes) {
    Schedule("GEM/0/@50");
    const auto shown = [&] {
        const auto row = Open();
        EXPECT_TRUE(row && row->IsReward())
            << "the window is open by Korean time in either service";
        return row ? row->GetObject().FindDeep("Time")->GetComponentInChildren<Text>()->GetText()
                   : std::string();
    };
    EXPECT_EQ(shown(), "23:00~01:00") << "16:00 to 18:00 in Korea is 23:00 to 01:00 at UTC-8";
    Popups().CloseAllPopup();
    RunFor(0.4f);
    Store().SetLanguage(SystemLanguage::Korean);
    EXPECT_EQ(shown(), "16:00~18:00");
}

TEST_F(ConnectionEventTest, ADoubleTapClaimsOnceAndAFailedClaimGivesTheTapsBack) {
    Schedule("GEM/0/@50");
    const auto row = Open();
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->IsReward());

    mServer.Answer("event/event_reward", "{}", 3001);
    row->DoOnClickReward();
    EXPECT_TRUE(Blocked()) << "taps are held from the send on";
    row->DoOnClickReward();
    Pump(2);
    EXPECT_EQ(mServer.Sent("event/event_reward").size(), 1U);
    ASSERT_EQ(mPopups->OpenCount(), 1);
    mPopups->Answer();
    Pump(0.5f);
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(row->IsReward()) << "a refused claim leaves the window open";
    EXPECT_TRUE(Store().Events().connectEventCompleteId.empty());
}

TEST_F(ConnectionEventTest, AClaimAfterTheDayChangedReloadsTheScheduleHoweverTheNoticeCloses) {
    Schedule("GEM/0/@50");
    const auto row = Open();
    ASSERT_TRUE(row);
    Store().SetServerTimestamp(kNow + 86'400);
    mServer.Answer("event/event_schedule",
                   R"({"connection_event": {"schedule_list": [], "connection_event_list": []}})");
    row->DoOnClickReward();
    RunFor(0.4f);
    ASSERT_TRUE(Shows("Popup_Basic"));
    test::PressBack();
    Pump();
    EXPECT_FALSE(Shows("Popup_Basic"));
    EXPECT_EQ(mServer.Sent("event/event_schedule").size(), 1U);
    EXPECT_TRUE(mServer.Sent("event/event_reward").empty());
}

TEST_F(ConnectionEventTest, AWindowWhoseRewardCannotBeReadIsStillClaimed) {
    // The server pays what it pays: the row only has no reward to write out.
    Schedule("GEM/0/many");
    const auto row = Open();
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->IsReward());
    mServer.Answer("event/event_reward", "{}");
    row->DoOnClickReward();
    Pump(2);
    EXPECT_EQ(mServer.Sent("event/event_reward").size(), 1U);
    EXPECT_EQ(Store().Events().connectEventCompleteId, std::vector<int>{7});
    EXPECT_FALSE(row->IsReward());
}

TEST_F(ConnectionEventTest,
       TheRewardShownAtOnceMarksTheWindowTakenOnlyOnceItClosesAndGrantsNothing) {
    Schedule("GEM/0/@50");
    const auto row = Open();
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->IsReward());
    const auto checked = [&] { return row->GetObject().FindDeep("Check")->IsActiveSelf(); };

    row->RewardCallback();
    RunFor(0.4f);
    EXPECT_TRUE(Shows("Popup_Reward")) << "at once, with no claim before it";
    EXPECT_TRUE(Store().Events().connectEventCompleteId.empty());
    EXPECT_TRUE(row->IsReward());
    EXPECT_FALSE(checked());

    test::Tap(FindObject("Popup_Reward")->FindDeep("btnYes"));
    Pump();
    EXPECT_FALSE(Shows("Popup_Reward"));
    EXPECT_EQ(Store().Events().connectEventCompleteId, std::vector<int>{7});
    EXPECT_FALSE(row->IsReward());
    EXPECT_TRUE(checked());
    EXPECT_TRUE(mServer.Requests().empty()) << "the client's list alone changes";
}

}  // namespace
}  // namespace quillmere::popups
