#include "popups/settings/popup_option.h"

#include <gmock/gmock.h>

#include "core/prefs/prefs.h"
#include "engine/text/text.h"
#include "popups/events/event_popups_test.h"
#include "popups/push/push_manager.h"
#include "standin/sdk/sdk.h"

namespace quillmere::popups {
namespace {

using namespace engine;

TEST(PopupOptionLinks, TheInquiryIsAMailWithItsSubjectEscaped) {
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

class PopupOptionTest : public test::EventPopupsTest {
protected:
    PopupOptionTest() { standin::Sdk::Install(); }

    static std::string ToastText() {
        return FindObject("Toast")->FindDeep("Message")->GetComponent<Text>()->GetText();
    }
    static PopupOption& Option() { return *FindComponent<PopupOption>(); }
    void Open() {
        Popups().OpenOptionPopup();
        RunFor(0.5f);
    }
};

TEST_F(PopupOptionTest, ANoticeSwitchIsAnnouncedOnlyOnceThePlatformHasTakenIt) {
    Open();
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
    standin::Sdk::Current().Fail("Push.getRemotePush", -1, -1);
    Option().SetRoulettePushSetting();
    RunFor(0.5f);
    EXPECT_FALSE(core::Prefs::GetBool(core::Prefs::ROULETTE_PUSH, true));
    EXPECT_FALSE(standin::Sdk::Current().localPushes.contains(PushManager::kRouletteId));
}

}  // namespace
}  // namespace quillmere::popups
