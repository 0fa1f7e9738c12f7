/*
 * Checks the free-gem area of the shop against the session store. Each test fills the store first
 * and then opens the area, which takes its switches and missions from there, and reads the outcome
 * from the child objects.
 */
#include "lobby/shop/free_gems.h"

#include <gtest/gtest.h>

#include "engine/scene/assets.h"
#include "engine/text/text.h"
#include "records/events/mission_event.h"
#include "session/event_state.h"
#include "support/screens/lobby_test.h"

namespace quillmere::test {
namespace {

/// The free-gem area on a canvas, with the server's free-charge switches given.
class FreeGems : public LobbyTest {
protected:
    engine::Ref<engine::Object> Open(std::map<int, bool> switches) {
        // The switches go into the store before the area is created and activated, so it never
        // starts with older ones.
        Store().offerwallActiveData = std::move(switches);
        const auto area = engine::Instantiate("shop/FreeGems", mCanvas);
        area->SetActive(true);
        return area;
    }
};

// The entry needs switch 1 to be present and true. Switch 0 alone is not enough, and a missing
// switch 1 counts as off.
TEST_F(FreeGems, TheFreeChargeEventFollowsItsSwitchAndTakesTheLastPlace) {
    const struct {
        std::map<int, bool> switches;
        bool shown;
    } cases[] = {
        {{{0, true}, {1, true}}, true},
        {{{0, true}, {1, false}}, false},
        {{{0, true}}, false},
    };
    for (const auto& [switches, shown] : cases) {
        SCOPED_TRACE(switches.size());
        const auto area = Open(switches);
        const auto entry = area->Find("OfferwallEvent");
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->IsActiveSelf(), shown);
        if (shown) {
            RunFor(0.2f);
            // The last child is the last place in the list. Vertical positions grow upward, so the
            // lower entry has the smaller y.
            EXPECT_EQ(area->Child(area->ChildCount() - 1), entry);
            // The list is laid out again at once, so the entry stands below the missions.
            EXPECT_LT(entry->GetTransform().AnchoredPosition().y,
                      area->Find("Offerwall")->GetTransform().AnchoredPosition().y);
        }
        // Removes this case's area, and gives the removal time, before the next one is opened on
        // the same canvas.
        area->Destroy();
        RunFor(0.1f);
    }
}

TEST_F(FreeGems, ThePlatformMissionsAreThoseOfTheStoresOfferwallType) {
    const auto addMission = [](int tid, int type, int count, int value) {
        auto mission = std::make_shared<records::MissionEventData>();
        mission->tid = tid;
        mission->mission_type = type;
        mission->count = count;
        mission->quest_value = value;
        Store().Events().missionEventData.push_back(mission);
    };
    addMission(1, 1, 1, 5);
    addMission(2, 2, 3, 7);
    // Type 2 selects the second mission, with 3 of 7 done. Had the first been taken, the text
    // would read 1/5.
    Store().offerwallMissionType = 2;

    const auto area = Open({{0, true}, {1, true}});
    RunFor(0.1f);
    const auto offerwall = area->Find("Offerwall");
    EXPECT_TRUE(offerwall->Find("Slots/Slot0")->IsActiveSelf());
    // One mission matches the type, so the second slot stays off.
    EXPECT_FALSE(offerwall->Find("Slots/Slot1")->IsActiveSelf());
    EXPECT_EQ(offerwall->Find("Count")->GetComponent<engine::Text>()->GetText(), "Progress 3/7");
}

}  // namespace
}  // namespace quillmere::test
