/*
 * Runs the mission popup against scripted server answers: boards and their rows, the tab of free
 * gems with its offerwall cards, and an older kind of row built from a test asset. A test first
 * fills the session store with boards and missions, then opens the popup with a list of mission
 * states, and taps. The rows combine the stored mission (its target, reward and predecessor) with
 * the state the server sent. Each claim or refresh needs its answer scripted beforehand, and the
 * requests sent are counted to show that nothing went out twice or needlessly.
 */
#include "popups/mission/mission_popups.h"

#include "core/ports/ports.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/text/text.h"
#include "popups/events/event_popups_test.h"
#include "records/commerce/shop_data.h"
#include "records/events/mission_event.h"
#include "session/event_state.h"
#include "session/shop_state.h"
#include "support/services/fake_popups.h"

namespace quillmere::popups {
namespace {

using namespace engine;
using Enums::MissionRewardState;

// Links a mission's reward_id to the one item in the test catalogue. A mission with another reward
// id has nothing to pay out.
constexpr int kProduct = 401;

// The test's clock (1,800,000,000) is in January 2027, Korean time.
class MissionPopupsTest : public test::EventPopupsTest {
protected:
    // Puts in place what any row needs before a popup opens: a reward in the catalogue and the
    // texts behind the localization keys. The popup port is replaced by a fake, so that an error
    // message is counted and stays unanswered until a test answers it.
    MissionPopupsTest() {
        auto item = std::make_shared<records::ShopProductData::ProductItemList>();
        item->seq_product = kProduct;
        item->item_category = "GOOD";
        item->item_qny = 10;
        Store().Shop().shopProductData->product_item_list = {item};
        Store().localizationData["board"] = "Read and be paid";
        Store().localizationData["mission"] = "Read a chapter";
        core::InstallPort<core::PopupPort>(mPopups);
    }

    // Missions find their board through the group id, so `group` must match the one given to
    // AddMission.
    void AddBoard(int group, int order = 1) {
        auto board = std::make_shared<records::MissionEventManagement>();
        board->missionGroupId = group;
        board->active = 1;
        board->uiType = "MissionBoard";
        board->platformComment = "board";
        board->displayOrder = order;
        Store().Events().missionEventManagementData.push_back(board);
    }
    /// A mission of `group` that takes `value`, running unless `ended`.
    std::shared_ptr<records::MissionEventData> AddMission(int tid, int group, int value,
                                                          bool ended = false) {
        // The clock stands in January 2027, so an end in 2030 keeps the mission running and one in
        // 2021 has it over.
        auto mission = std::make_shared<records::MissionEventData>();
        mission->tid = tid;
        mission->mission_group_id = group;
        mission->quest_value = value;
        mission->reward_id = kProduct;
        mission->localization_name = "mission";
        mission->localization_description = "mission";
        mission->start_date = "2020-01-01";
        mission->end_date = ended ? "2021-01-01" : "2030-01-01";
        // The store and the caller share the record. A test may still change its fields through
        // the returned pointer, as long as it does so before the popup reads them.
        Store().Events().missionEventData.push_back(mission);
        return mission;
    }
    /// The server's state of one mission: its count, and whether it was claimed.
    static std::string State(int tid, int count, bool claimed = false) {
        // The count is measured against the mission's own quest_value, which is not part of the
        // answer: a count of 1 is complete for a target of 1 and half way for a target of 2.
        return R"({"mission_id":)" + std::to_string(tid) + R"(,"count":)" + std::to_string(count) +
               R"(,"expired":"2030-01-01 00:00:00","activeTime":"2020-01-01 00:00:00","reward":)" +
               (claimed ? "1" : "0") + R"(,"vip_reward":0})";
    }
    // Takes states already joined with commas. An empty string gives an empty list, which is still
    // a valid answer.
    static std::string List(const std::string& states) {
        return R"({"last_mission_list":[)" + states + "]}";
    }
    // The answer is scripted first because opening the popup is what sends the refresh request.
    // The pump then lets it arrive and the rows be drawn.
    void Open(const std::string& states) {
        mServer.Answer("usergame/mission/refresh_platform_mission", List(states));
        Popups().MissionEventPopup();
        Pump(1);
    }
    /// Inactive ones included.
    static Ref<Object> Part(std::string_view path) {
        return FindComponent<PopMission>()->GetObject().Find(path);
    }
    // Looks the rows up anew on each call, so a test can redraw the board between two calls. An
    // index past the last row throws.
    static Ref<PreMissionEventGroupItem> Row(int index) {
        return FindComponents<PreMissionEventGroupItem>().at(static_cast<std::size_t>(index));
    }

    std::shared_ptr<test::FakePopups> mPopups = std::make_shared<test::FakePopups>();
};

TEST_F(MissionPopupsTest, AClaimIsSentOnceAndAFailedOneLeavesTheBoardOpenToTaps) {
    AddBoard(1);
    AddMission(1, 1, 1);
    Open(State(1, 1));
    ASSERT_EQ(Row(0)->State(), MissionRewardState::Get);

    // This answer makes the claim fail. The row must go back to claimable and the board must stop
    // blocking taps, or the player could never try again.
    mServer.Answer("usergame/mission/reward_platform_mission", "{}", 30004);
    Row(0)->OnClick();
    Pump(1);
    ASSERT_EQ(mPopups->OpenCount(), 1) << "the error is shown";
    mPopups->Answer();
    Pump(1);
    EXPECT_EQ(Row(0)->State(), MissionRewardState::Get);
    EXPECT_FALSE(FindComponent<PopMissionEvent>()->IsBlocked());

    mServer.Answer("usergame/mission/reward_platform_mission", List(State(1, 1, true)));
    // The second tap comes with no pump in between, while the first claim is still under way. The
    // total of two requests is the failed claim plus one of these taps; a third would mean a
    // reward claimed twice.
    Row(0)->OnClick();
    Row(0)->OnClick();
    Pump(3);
    EXPECT_EQ(mServer.Sent("usergame/mission/reward_platform_mission").size(), 2U);
    EXPECT_EQ(Row(0)->State(), MissionRewardState::Complete);
    EXPECT_TRUE(Shows("Popup_Reward"));
    EXPECT_FALSE(FindComponent<PopMissionEvent>()->IsBlocked());
}

TEST_F(MissionPopupsTest, AClaimedMissionsStampLeavesItsRewardInSight) {
    AddBoard(1);
    // One mission has activeRewardMain set and the other does not, so the stamp is measured on a
    // row of each sort.
    AddMission(1, 1, 1)->activeRewardMain = 1;
    AddMission(2, 1, 1);
    Open(State(1, 1, true) + "," + State(2, 1, true));
    const auto rows = FindComponents<PreMissionEventGroupItem>();
    ASSERT_EQ(rows.size(), 2U);
    for (const auto& row : rows) {
        ASSERT_EQ(row->State(), MissionRewardState::Complete);
        // Compared in screen coordinates, since the stamp and the reward parts sit under different
        // parents.
        const Rect stamp = ScreenRect(*row->GetObject().Find("Done/Stamp"));
        for (const std::string_view part : {"Reward/Gem", "Reward/Amount", "Texts"}) {
            EXPECT_FALSE(stamp.Overlaps(ScreenRect(*row->GetObject().Find(part))))
                << row->GetObject().Name() << " " << part;
        }
    }
}

TEST_F(MissionPopupsTest, AMissionThatNeitherPaysNorLeadsAnywhereSendsNothing) {
    AddBoard(1);
    // Its count reaches its target, so what stops the claim is the reward that cannot be found.
    AddMission(1, 1, 1)->reward_id = 999;  // not in the catalogue
    // The click type alone is not enough to lead anywhere: the test after this one also names a
    // popup in click_event_pram.
    AddMission(2, 1, 3)->click_event_type = 2;
    Open(State(1, 1) + "," + State(2, 0));
    Row(0)->OnClick();
    Row(1)->OnClick();
    Pump(1);
    EXPECT_TRUE(mServer.Sent("usergame/mission/reward_platform_mission").empty());
    EXPECT_TRUE(Shows("Popup_Mission"));
    EXPECT_FALSE(Shows("Popup_Reward"));
}

TEST_F(MissionPopupsTest, AMissionThatLeadsToTheFreeGemsTurnsToTheirPage) {
    AddBoard(1);
    const auto mission = AddMission(1, 1, 3);
    mission->click_event_type = 2;
    // The free gems are a page of this same popup, so the tap turns the page and the popup stays
    // open instead of another one opening over it.
    mission->click_event_pram = "Popup_Offerwall";
    Open(State(1, 0));
    Row(0)->OnClick();
    Pump(1);
    EXPECT_EQ(FindComponent<PopMission>()->CurrentPage(), 1);
    EXPECT_TRUE(Shows("Popup_Mission"));
}

TEST_F(MissionPopupsTest, ComingBackFromTheFreeGemsShowsWhatTheServerCountedMeanwhile) {
    AddBoard(1);
    AddMission(1, 1, 1);
    Open(State(1, 0));
    ASSERT_EQ(Row(0)->State(), MissionRewardState::Normal);

    FindComponent<PopMission>()->OnClick(1);
    // Scripted while the other page is in front, so the new count can reach the row only if
    // turning back asks the server again.
    mServer.Answer("usergame/mission/refresh_platform_mission", List(State(1, 1)));
    FindComponent<PopMission>()->OnClick(0);
    Pump(1);
    // One request from opening and one from coming back; turning to the free gems must not add a
    // third.
    EXPECT_EQ(mServer.Sent("usergame/mission/refresh_platform_mission").size(), 2U);
    EXPECT_EQ(Row(0)->State(), MissionRewardState::Get);
    EXPECT_EQ(Part("Safe/Pages/Missions")->FindDeep("Count")->GetComponent<Text>()->GetText(),
              "1/1");
}

// A mission done before the one that it follows is claimed says which one to claim first.
TEST_F(MissionPopupsTest, AMissionDoneBeforeTheOneItFollowsNamesThatOne) {
    AddBoard(1);
    AddMission(1, 1, 1)->localization_name = "first";
    // The second mission has counted 2 of 2, but clear_mission names mission 1, whose reward is
    // still unclaimed. Its row therefore stays Normal and shows the other mission's name where the
    // button text would be.
    AddMission(2, 1, 2)->clear_mission = 1;
    Store().localizationData["first"] = "First page";
    Open(State(1, 1) + "," + State(2, 2));
    const auto label = [](int row) {
        return Row(row)->GetObject().FindDeep("Go")->GetComponent<Text>()->GetText();
    };
    ASSERT_EQ(Row(1)->State(), MissionRewardState::Normal);
    EXPECT_EQ(label(1), "After “First page”");
    // The tap explains itself with a toast instead of sending a claim that the order of the
    // missions does not allow yet.
    Row(1)->OnClick();
    RunFor(0.2f);
    EXPECT_THAT(FindObject("Toast")->FindDeep("Message")->GetComponent<Text>()->GetText(),
                testing::HasSubstr("First page"));
    EXPECT_TRUE(mServer.Sent("usergame/mission/reward_platform_mission").empty());

    // Mission 2 has the same state as before in this answer. Its row becomes claimable only
    // because mission 1 is now marked as claimed, so the claim of one row has to redraw the others
    // too.
    mServer.Answer("usergame/mission/reward_platform_mission",
                   List(State(1, 1, true) + "," + State(2, 2)));
    Row(0)->OnClick();
    Pump(3);
    EXPECT_EQ(Row(1)->State(), MissionRewardState::Get) << "redrawn with the board";
}

TEST_F(MissionPopupsTest, BoardsListOnlyRunningMissionsAndScrollOnlyWhenTheyOverflow) {
    // Three rows still fit in the list and four do not, which puts the two cases on either side of
    // the limit.
    const struct {
        int rows;
        bool scrolls;
    } cases[] = {{3, false}, {4, true}};
    for (const auto& each : cases) {
        // Both cases use the same store, so the boards and missions of the first must go before
        // the second is set up.
        Store().Events().missionEventData.clear();
        Store().Events().missionEventManagementData.clear();
        AddBoard(1);
        AddBoard(2, 0);
        for (int i = 0; i < each.rows; ++i) AddMission(10 + i, 1, 2);
        AddMission(20, 2, 1, /*ended=*/true);
        // Only the first mission has a state, with a count of 1 against a target of 2. That is the
        // half-filled gauge expected below.
        Open(State(10, 1));

        const auto events = FindComponent<PopMissionEvent>();
        ASSERT_EQ(events->Groups().size(), 1U) << "the board whose missions have ended is left out";
        const Ref<Object> board = events->Groups().front();
        EXPECT_EQ(std::ssize(board->GetComponent<PreMissionEventGroup>()->Items()), each.rows);
        EXPECT_EQ(board->Find("List")->GetComponent<ScrollView>()->IsEnabled(), each.scrolls)
            << each.rows;
        // The arrows lead from board to board, and a single board leaves them nothing to do.
        EXPECT_FALSE(Part("Safe/Pages/Missions/Arrows")->IsActiveSelf());
        EXPECT_FLOAT_EQ(FindObject("Progress/Gauge/Fill")->GetComponent<Image>()->FillAmount(),
                        0.5f);
        Popups().CloseAllPopup();
        Pump(1);
    }
}

TEST_F(MissionPopupsTest, ThePopupOpensOnItsFirstPageAndColoursOnlyTheChosenTab) {
    Open("");
    EXPECT_TRUE(Part("Safe/Pages/Missions/Empty")->IsActiveSelf()) << "no board runs";
    const auto mission = FindComponent<PopMission>();
    mission->OnClick(1);
    // Reads the colour afresh by the tab's path, for either tab.
    const auto label = [](int tab) {
        return Part("Safe/Tabs/Tab" + std::to_string(tab) + "/Label")
            ->GetComponent<Text>()
            ->GetColor();
    };
    EXPECT_EQ(label(1), (Color{245 / 255.f, 173 / 255.f, 0, 1}));
    EXPECT_EQ(label(0), (Color{1, 1, 1, 1}));
    EXPECT_TRUE(Part("Safe/Pages/FreeGems")->IsActiveSelf());

    Popups().CloseAllPopup();
    Pump(1);
    // The popup is kept when closed, so the reference from before is still good. The page chosen
    // last time must not survive the reopening.
    Open("");
    EXPECT_EQ(mission->CurrentPage(), 0);
    EXPECT_FALSE(Part("Safe/Pages/FreeGems")->IsActiveSelf());
}

// A free-charge card is claimed by a tap once its own mission is complete; the progress line
// above the cards shows the last card's numbers, so that a card of three stays shut at "3/10"
// while its own mission has counted less.
TEST_F(MissionPopupsTest, AFreeChargeCardIsClaimedByATapOnceItsOwnMissionIsComplete) {
    Store().offerwallMissionType = 1;
    Store().offerwallActiveData = {{0, true}, {1, true}};
    for (const int tid : {201, 202, 203}) AddMission(tid, 9, 0)->mission_type = 1;
    // The targets are set by position, in the order in which the loop above added the missions:
    // 201 needs 3, 202 needs 2 and 203 needs 10.
    Store().Events().missionEventData[0]->quest_value = 3;
    Store().Events().missionEventData[1]->quest_value = 2;
    Store().Events().missionEventData[2]->quest_value = 10;
    // Against those targets the counts are 1 of 3, 2 of 2 and 3 of 10, so only the middle card can
    // be claimed.
    Open(State(201, 1) + "," + State(202, 2) + "," + State(203, 3));
    FindComponent<PopMission>()->OnClick(1);
    RunFor(0.5f);
    const Ref<Object> offerwall = Part("Safe/Pages/FreeGems")->FindDeep("Offerwall");
    const auto card = [&](int slot) {
        return offerwall->Find("Slots/Slot" + std::to_string(slot));
    };
    const auto text = [](const Ref<Object>& object, std::string_view name) {
        return object->FindDeep(name)->GetComponent<Text>()->GetText();
    };
    EXPECT_EQ(text(card(0), "Quest"), "×3");
    EXPECT_EQ(text(card(1), "Quest"), "×2");
    EXPECT_EQ(text(card(2), "Quest"), "×10");
    EXPECT_EQ(text(offerwall, "Count"), "Progress 3/10");

    // Card 0 is the telling one: the line above reads 3 and its target is 3, but its own mission
    // has counted just 1. Judging it by the line would send a claim.
    test::Tap(card(0));
    test::Tap(card(2));
    Pump(1);
    EXPECT_TRUE(mServer.Sent("usergame/mission/reward_platform_mission").empty())
        << "neither mission is complete";

    // Only 202 comes back as claimed; the other two keep their counts.
    mServer.Answer("usergame/mission/reward_platform_mission",
                   List(State(201, 1) + "," + State(202, 2, true) + "," + State(203, 3)));
    test::Tap(card(1));
    Pump(3);
    ASSERT_EQ(mServer.Sent("usergame/mission/reward_platform_mission").size(), 1U);
    // The request must name the mission of the tapped card, not that of the last card, whose
    // numbers the progress line shows.
    EXPECT_NE(mServer.Sent("usergame/mission/reward_platform_mission")[0].find("202"),
              std::string::npos);
    EXPECT_TRUE(Shows("Popup_Reward"));
    EXPECT_TRUE(card(1)->Find("Image_complete")->IsActiveSelf());

    // The reward popup lies over the cards and would catch the next tap, so it is closed first.
    // The card is then checked to be active, because a hidden card would send nothing either and
    // prove nothing.
    test::Tap(FindObject("Popup_Reward")->FindDeep("btnYes"));
    Pump(1);
    ASSERT_TRUE(card(1)->IsActive());
    test::Tap(card(1));
    Pump(1);
    EXPECT_EQ(mServer.Sent("usergame/mission/reward_platform_mission").size(), 1U)
        << "a card already received is claimed no more";
}

TEST_F(MissionPopupsTest, AnOlderRowNumbersItselfAndClaimsOnceWithoutHoldingTheBoard) {
    AddBoard(1);
    const auto mission = AddMission(1, 1, 1);
    // The older row is not part of the popup, but SetItem needs a PopMissionEvent to belong to, so
    // the popup is opened for that.
    Open(State(1, 1));
    // Each attribute with an @ names a child object that the component is to use. Get and Done
    // start inactive, so whichever is active later was switched on by the row.
    AddAsset("test/OlderRow.xml", R"(<Object>
        <PreMissionEvent rewardText="@Desc" numText="@Num" getObj="@Get" completeObj="@Done"/>
        <Object name="Desc" include="kit/body"/><Object name="Num" include="kit/body"/>
        <Object name="Get" active="false"/><Object name="Done" active="false"/></Object>)");
    const Ref<Object> object = Instantiate("test/OlderRow", Object::Create("Screen"));
    const auto row = object->GetComponent<PreMissionEvent>();
    const auto events = FindComponent<PopMissionEvent>();
    // The index counts from zero and the label from one, so 2 is shown as 3.
    row->SetItem(mission, 2, *events, {});
    const auto text = [&](std::string_view name) {
        return object->Find(name)->GetComponent<Text>();
    };
    EXPECT_EQ(text("Num")->GetText(), "3");
    EXPECT_EQ(text("Desc")->GetText(), "Read a chapter");
    EXPECT_EQ(text("Desc")->GetColor(), (Color{66 / 255.f, 148 / 255.f, 204 / 255.f, 1}));
    EXPECT_TRUE(object->Find("Get")->IsActiveSelf());

    mServer.Answer("usergame/mission/reward_platform_mission", List(State(1, 1, true)));
    row->OnClick();
    // Checked before any pump, with the claim still under way. As the board does not block taps
    // here, the row itself has to turn away the second one.
    EXPECT_FALSE(events->IsBlocked());
    row->OnClick();
    Pump(3);
    EXPECT_EQ(mServer.Sent("usergame/mission/reward_platform_mission").size(), 1U);
    EXPECT_EQ(row->State(), MissionRewardState::Complete);
    EXPECT_TRUE(object->Find("Done")->IsActiveSelf());
    EXPECT_FALSE(object->Find("Get")->IsActiveSelf());
    EXPECT_EQ(text("Desc")->GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_TRUE(Shows("Popup_Reward"));
}

}  // namespace
}  // namespace quillmere::popups
