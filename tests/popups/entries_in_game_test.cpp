#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/prefs/prefs.h"
#include "core/scene/ui_layer.h"
#include "engine/scene/scenes.h"
#include "engine/text/text.h"
#include "lobby/pages/pre_sub_group_thumbnail.h"
#include "lobby/title/title_start_manager.h"
#include "popups/base_popup_manager.h"
#include "session/store.h"
#include "support/screens/launch.h"
#include "support/screens/popups_in_game.h"
#include "titlehome/classic/dress_room_manager.h"
#include "titlehome/classic/dress_room_popups.h"
#include "titlehome/closet/closet_container.h"
#include "titlehome/dressroom.h"
#include "titlehome/side_stories/popup_special_story.h"
#include "tools/drive/script.h"

namespace quillmere::popups {
namespace {

using engine::FindComponent;
using engine::FindObject;
using test::Shows;

constexpr int kLanternHouse = 1;     // an action title, whose home is the `Dressroom`
constexpr int kFirstSnowSupper = 4;  // a classic title, whose home has its own popup manager

/// The popups that need a title, a home or the lobby's lists, opened there through the entries
/// that the game calls, on each screen and in each language.
class EntriesInGameTest : public testing::TestWithParam<test::Screen> {
protected:
    EntriesInGameTest() {
        core::Prefs::SetBool(core::Prefs::TITLE_RECOMMEND, true);
        test::ReachQuietLobby(mGame);
    }

    /// Opens it, and checks that it shows translated before it is closed again.
    void Show(std::string_view name, const std::function<void()>& open) {
        SCOPED_TRACE(name);
        mShown.insert(std::string(name));
        open();
        mGame.RunFor(0.6f);
        const auto popup = FindObject(name);
        ASSERT_TRUE(popup && popup->IsActive()) << name << " did not open through its entry";
        for (const auto& label : popup->GetComponentsInChildren<engine::Text>()) {
            EXPECT_THAT(label->GetText(), testing::Not(testing::HasSubstr("{"))) << name;
        }
        const test::Screen& screen = GetParam();
        mGame.SaveScreenshot(drive::ShotFolder() / fmt::format("popup_{}_{}_{}x{}.png", name,
                                                               screen.language, screen.width,
                                                               screen.height));
        Close(name);
    }

    void Close(std::string_view name) {
        if (const auto popup = FindObject(name); popup && popup->IsActive()) {
            if (const auto layer = popup->GetComponent<core::UILayer>()) {
                layer->OnClickBtClose();
            } else {
                popup->SetActive(false);
            }
        }
        BasePopupManager::Instance().CloseAllPopup();
        mGame.RunFor(0.6f);
    }

    void EnterHome(int title) {
        lobby::TitleStartManager::Instance().PlayInfoData(title, true, Enums::MoveType::Closet, {},
                                                          false);
        test::DownloadUntil(mGame, [] { return test::IsOnScene("Scene_DressRoom"); }, "the home");
        mGame.RunFor(3);
        // A home may greet the player with a suggestion or an offer of its own.
        BasePopupManager::Instance().CloseAllPopup();
        for (const char* popup : {"Popup_TitlePackage", "Popup_SpecialStorySuggestion"}) {
            if (const auto shown = FindObject(popup); shown && shown->IsActive()) {
                shown->SetActive(false);
            }
        }
        mGame.RunFor(0.5f);
    }

    void LeaveHome() { test::LeaveHomeForLobby(mGame); }

    drive::Driver mGame{test::OptionsOn(GetParam())};
    std::set<std::string> mShown;
};

TEST_P(EntriesInGameTest, EachPopupOfTheLobbyAndTheHomesOpensThroughItsEntry) {
    auto& popups = BasePopupManager::Instance();
    Show("Popup_Prologue", [&] { popups.OpenTitleProloguePopup(kLanternHouse); });
    Show("Popup_Mission", [&] { popups.MissionEventPopup(); });
    Show("Popup_TitleDetail", [] {
        const auto group = FindComponent<lobby::PreSubGroupThumbnail>();
        ASSERT_TRUE(group) << "the lobby shows no group of titles";
        group->OnClick_Detail();
    });

    EnterHome(kLanternHouse);
    auto& home = *FindComponent<titlehome::Dressroom>();
    Show("Popup_Album", [&] { home.OpenAlbum(); });
    Show("Popup_CharSummon", [&] { home.OpenSummon(); });
    Show("Popup_SummonFail", [&] { home.OpenSummonFail(2); });
    Show("Popup_ResetScenario", [&] { home.OpenResetScenario(); });
    Show("Popup_SpecialStory", [&] { home.OpenSpecialStory(0); });
    Show("Popup_SpecialStorySuggestion", [&] { home.OpenSpecialStorySuggestion(); });
    Show("Popup_PurchaseScenario", [&] {
        home.OpenSpecialStory(0);
        mGame.RunFor(0.6f);
        const auto stories = engine::FindComponents<titlehome::ScenarioSubItem>();
        const auto story = std::ranges::find_if(
            stories, [](const auto& item) { return item->GetObject().IsActive() && item->data(); });
        ASSERT_NE(story, stories.end()) << "the side stories list none";
        (*story)->Rent();
    });
    Close("Popup_SpecialStory");
    Show("Popup_PurchaseDress", [&] {
        home.OpenCloset();
        mGame.RunFor(1);
        // The last in the list, since the first is what the character wears from the start.
        engine::Ref<titlehome::ClosetContainerItem> costume;
        for (const auto& item : engine::FindComponents<titlehome::ClosetContainerItem>()) {
            if (item->GetObject().IsActive()) costume = item;
        }
        ASSERT_TRUE(costume) << "the closet lists no costume";
        home.OnPutDress(*costume);
        mGame.RunFor(0.5f);
        home.OpenPurchaseDress();
    });
    home.CloseCloset();
    LeaveHome();

    EnterHome(kFirstSnowSupper);
    auto& classic = *FindComponent<titlehome::DressRoomManager>()->GetPopupManager();
    Show("PopupSnsEvent", [&] { classic.ShowSnsEvent(); });
    // The action home shows its collection as a screen of its own.
    Show("Popup_Collection", [&] { classic.ShowCollection(); });

    // Every popup of this kind is opened here or, having no entry, shown from its template by
    // the popups test.
    for (const auto& entry : core::PopupEntries()) {
        if (!test::OpenedInTheGame(entry)) continue;
        EXPECT_TRUE(mShown.contains(std::string(entry.name)))
            << entry.name << " needs a line above that opens it through its entry";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EntriesInGameTest, testing::ValuesIn(test::kScreens),
                         [](const auto& info) { return test::ScreenName(info.param); });

}  // namespace
}  // namespace quillmere::popups
