#include "popups/settings/popup_option.h"

#include <gmock/gmock.h>

#include "core/prefs/prefs.h"
#include "engine/host/host.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "popups/events/event_popups_test.h"
#include "popups/push/push_manager.h"
#include "standin/sdk/sdk.h"
#include "support/engine/pointer.h"

namespace quillmere::popups {
namespace {

using namespace engine;

TEST(PopupOptionLinks, TheInquiryIsAMailWithItsSubjectEscaped) {
    // The ampersand has to become %26, since a bare one would start a new parameter and cut the
    // subject off after "inquiry".
    EXPECT_EQ(PopupOption::InquiryLink("help@quillmere.example", "Quillmere inquiry & more"),
              "mailto:help@quillmere.example?subject=Quillmere%20inquiry%20%26%20more&body=");
}

TEST(PopupOptionLinks, OnlyALiveServerLeavesTheVersionUnmarked) {
    const struct {
        std::string_view server, live, shown;
    } cases[] = {{"https://live.quillmere.example/", "https://live.", "1.2.0"},
                 {"http://127.0.0.1:4000/", "https://live.", "1.2.0T"},
                 {"https://live.quillmere.example/", "", "1.2.0T"}};
    for (const auto& each : cases) {
        EXPECT_EQ(PopupOption::VersionText("1.2.0", each.server, each.live), each.shown)
            << each.server;
    }
}

/// An open story, which stores the reader's place as the game quits.
class PlaceKeeper final : public Component {
public:
    static void Describe(Schema<PlaceKeeper>&) {}
    // This write happens during the quit itself, so preferences cleared only before the quit would
    // get the place back.
    void OnApplicationQuit() override { core::Prefs::SetString("current_story_info_1", "row 40"); }
};
QM_COMPONENT(PlaceKeeper);

class PopupOptionTest : public test::EventPopupsTest {
protected:
    PopupOptionTest() { standin::Sdk::Install(); }

    static std::string ToastText() {
        // The toast object already exists with an empty text before anything is announced, which
        // is why an empty string can stand for silence.
        return FindObject("Toast")->FindDeep("Message")->GetComponent<Text>()->GetText();
    }
    // The search result is dereferenced unchecked, so Open has to run first.
    static PopupOption& Option() { return *FindComponent<PopupOption>(); }
    /// Waits for the answers that the opening asks for: until they come, the busy indicator holds
    /// every tap.
    void Open() {
        Popups().OpenOptionPopup();
        Pump();
    }
};

TEST_F(PopupOptionTest, ANoticeSwitchIsAnnouncedOnlyOnceThePlatformHasTakenIt) {
    Open();
    // Only one request is refused. The same switch pressed again goes through and is announced.
    standin::Sdk::Current().Fail("Push.setRemotePush", -1, -1);
    Option().SetPushSetting();
    RunFor(0.5f);
    EXPECT_EQ(ToastText(), "") << "a refused consent is not announced";

    Option().SetPushSetting();
    RunFor(0.5f);
    EXPECT_THAT(ToastText(), testing::HasSubstr("agreed to receive notices"));
}

TEST_F(PopupOptionTest, TheRouletteSwitchCancelsTheNotificationEvenWithoutAConsentRecord) {
    standin::Sdk::Current().localPushes[PushManager::kRouletteId] = 600;
    Open();
    // Set after Open, so that the failure meets the request made by the switch and not one made by
    // the opening.
    standin::Sdk::Current().Fail("Push.getRemotePush", -1, -1);
    Option().SetRoulettePushSetting();
    RunFor(0.5f);
    // The default passed is true, so false can only come from a value the switch has stored.
    EXPECT_FALSE(core::Prefs::GetBool(core::Prefs::ROULETTE_PUSH, true));
    EXPECT_FALSE(standin::Sdk::Current().localPushes.contains(PushManager::kRouletteId));
}

// A link that nothing on the device opens says where to go instead; one that opens says nothing.
TEST_F(PopupOptionTest, ALinkThatNothingOpensSaysWhereToGoInstead) {
    // Gives an empty text when no box is open, so one comparison covers "no message".
    const auto message = [] {
        const Ref<Object> box = FindObject("Popup_Basic");
        return box ? box->FindDeep("Text_mes")->GetComponent<Text>()->GetText() : "";
    };
    const struct {
        const char* link;
        std::function<void()> tap;
        const char* said;
    } cases[] = {
        {"the inquiry", [] { Option().OnClickInquiry(); }, "help@quillmere.example"},
        {"the terms", [] { test::Tap(FindObject("btnTerms")); }, "quillmere.example/provision"},
    };
    Store().localizationData["ui_transferofservice_notice"] =
        "Your stories are kept on our servers.";
    Open();
    Popups().OpenMigrationPopup({});
    RunFor(0.5f);
    for (const auto& each : cases) {
        Host::Current().urlOpener = [](const std::string&, auto done) { done(true); };
        each.tap();
        RunFor(0.5f);
        EXPECT_EQ(message(), "") << each.link << " opened";

        Host::Current().urlOpener = [](const std::string&, auto done) { done(false); };
        each.tap();
        RunFor(0.5f);
        EXPECT_THAT(message(), testing::HasSubstr(each.said)) << each.link;
        // The box must be gone before the next case, whose first check expects no message.
        Popups().CloseBasicMesPopup();
        RunFor(0.5f);
    }
    // The opener belongs to the host and not to the popup, so it is taken off again at the end.
    Host::Current().urlOpener = nullptr;
}

}  // namespace
}  // namespace quillmere::popups

namespace quillmere::popups {
namespace {

// What the question says goes is gone after the quit too, though an open story stores its place
// as the game ends.
TEST_F(PopupOptionTest, TheServerSwitchClearsWhatTheStoryStoresAsTheGameQuits) {
    // Starts as the opposite of what is expected after the quit, so the final check proves a
    // change.
    core::Prefs::SetBool(core::Prefs::ULVO_TERMS, false);
    core::Prefs::SetString("DATA_KEY_SETTING_0", "0");
    Object::Create("Story")->AddComponent<PlaceKeeper>();
    Open();
    // This only brings up the question; the quit is requested by the tap on btnYes.
    Option().ServerValueChange(1);
    RunFor(0.5f);
    test::Tap(FindObject("Popup_Basic")->FindDeep("btnYes"));
    RunFor(0.5f);
    ASSERT_TRUE(World::Current().IsQuitRequested());

    // Runs the quit handlers by hand, PlaceKeeper's among them, which writes "row 40". Reading
    // "none" afterwards shows that the clearing comes later than that write.
    World::Current().NotifyQuit();
    EXPECT_EQ(core::Prefs::GetString("current_story_info_1", "none"), "none");
    EXPECT_EQ(core::Prefs::GetString("DATA_KEY_SETTING_0", "none"), "none");
    EXPECT_TRUE(core::Prefs::GetBool(core::Prefs::ULVO_TERMS));
    // The default is true, so false must have been stored, and it has to outlive the clearing.
    EXPECT_FALSE(core::Prefs::GetBool(core::Prefs::IS_FIRST_RUN, true));
}

}  // namespace
}  // namespace quillmere::popups
