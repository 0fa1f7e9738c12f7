/*
 * Checks the album popup and its parts: the name rules, the illustration viewer, the list items
 * and thumbnails, the opening tab and the paid name change. Most tests build a small object tree
 * from XML, in which attributes such as "@Content" bind a component to an object of the tree, then
 * call the component and read which objects are active. The name change instead runs in a loaded
 * scene with packed assets, since it leads on to the shop guide popup. Session values are set
 * before the objects that read them are built.
 */
#include "titlehome/album/pop_album.h"

#include "core/scene/bc_scene_manager.h"
#include "core/scene/popup_manager.h"
#include "core/scene/time_scale_manager.h"
#include "core/scene/ui_control_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/scenes.h"
#include "engine/text/input_field.h"
#include "engine/text/text.h"
#include "records/user/user_data.h"
#include "session/store.h"
#include "support/engine/world_test.h"
#include "support/services/store_test.h"
#include "titlehome/album/illust_script.h"
#include "ui/text/text_container.h"

namespace quillmere::titlehome {
namespace {

// The kinds of name that `NameRefusal` and `SetCharIndex` take: with 3 both fields count, with 2
// the first field alone is read.
constexpr int kSurname = 3;
constexpr int kName = 2;

class AlbumTest : public test::WorldTest {};

// With a surname asked for, an empty last name is refused before an empty first name, so two empty
// fields give "{Text_mes_27}". With a name alone, an empty first field gives "{Text_mes_28}" even
// though the second holds "Han". The Korean service also refuses a digit, a space or a lone
// consonant such as "ㄴ", and the same "미나1" passes elsewhere.
TEST_F(AlbumTest, NameChecksComeInOrder) {
    const struct {
        int type;
        const char *last, *first;
        bool korean;
        std::optional<std::string> refusal;
    } cases[] = {
        {kSurname, "", "", false, "{Text_mes_27}"},
        {kSurname, "Mina", "", false, "{Text_mes_28}"},
        {kSurname, "", "Han", false, "{Text_mes_27}"},
        {kName, "", "Han", false, "{Text_mes_28}"},  // the second field does not count
        {kSurname, "Mina", "Han", false, std::nullopt},
        {kName, "미나1", "", true, "{not_use_incompletion}"},
        {kName, "미 나", "", true, "{not_use_incompletion}"},
        {kName, "미ㄴ", "", true, "{not_use_incompletion}"},
        {kName, "미나1", "", false, std::nullopt},  // only the Korean service asks for letters
        {kSurname, "미나", "한", true, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameRefusal(c.type, c.last, c.first, c.korean), c.refusal)
            << c.type << " '" << c.last << "' '" << c.first << "' " << c.korean;
    }
}

// The flag decides whether a space parts the two names: "Han Mina" with it, "한미나" without. An
// empty family name leaves no leading space, and an empty given name drops the family name too, in
// favour of the third argument. `WithoutPlaceholder` takes the "-2" off every tag, not just the
// last one.
TEST(AlbumNames, AnActionCharactersNameFollowsTheService) {
    EXPECT_EQ(ActionCharacterName("Han", "Mina", "Wren", true), "Han Mina");
    EXPECT_EQ(ActionCharacterName("한", "미나", "렌", false), "한미나");
    EXPECT_EQ(ActionCharacterName("", "Robin", "Wren", true), "Robin");
    EXPECT_EQ(ActionCharacterName("Han", "", "Wren", true), "Wren") << "no given name yet";
    EXPECT_EQ(WithoutPlaceholder("#Quiet-2 #Punctual-2"), "#Quiet #Punctual");
}

TEST_F(AlbumTest, TheViewerShowsItsSocialEventsAndLeavesNothingOnceHidden) {
    const auto root = Build(R"(<Object>
      <Object name="Viewer" active="false">
        <IllustScript mContent="@Content" mSnsEvent="@Sns"/>
        <Object name="Content"/>
        <Object name="Sns" active="false"/>
      </Object>
    </Object>)");
    const auto viewer = root->Find("Viewer")->GetComponent<IllustScript>();
    // The two rounds hide the viewer in different ways, by switching its object off and by its
    // close button. Both must clean up, and the second round also shows that the viewer can be
    // opened again after the first.
    for (int round = 0; round < 2; ++round) {
        root->Find("Viewer")->SetActive(true);
        EXPECT_TRUE(root->Find("Viewer/Sns")->IsActiveSelf());
        engine::Object::Create("Picture", *viewer->content());
        engine::Object::Create("Another", *viewer->content());
        // A doubled time scale left behind would speed up whatever comes after the viewer, so it
        // has to be back at 1 below.
        core::TimeScaleManager::Instance().ChangeTimeScale(2);
        core::UIControlManager::Instance().mCurrentIllustName = "illust_night_off";
        if (round == 0) {
            root->Find("Viewer")->SetActive(false);
        } else {
            viewer->OnClick_Close();
            EXPECT_EQ(core::UIControlManager::Instance().mCurrentIllustName, "");
        }
        // Gives the pictures that were removed a few frames to go before the children are counted.
        RunFor(0.1f);
        EXPECT_FALSE(root->Find("Viewer")->IsActiveSelf());
        EXPECT_EQ(viewer->content()->ChildCount(), 0) << "round " << round;
        EXPECT_FLOAT_EQ(engine::World::Current().GetTime().scale, 1);
    }
}

TEST_F(AlbumTest, AnIllustrationOfTheListShowsOnlyOnceObtained) {
    const auto root = Build(R"(<Object>
      <Object name="Item">
        <PreIllustList Image_illust="@Picture" mLock="@Lock" mRedot="@New"/>
        <Object name="Picture" active="false"><Image/></Object>
        <Object name="Lock"/>
        <Object name="New" active="false"/>
      </Object>
    </Object>)");
    const auto item = root->Find("Item")->GetComponent<PreIllustList>();
    item->IllustListSetting("illust_night_off", "Y");
    EXPECT_TRUE(root->Find("Item/Picture")->IsActiveSelf());
    EXPECT_FALSE(root->Find("Item/Lock")->IsActiveSelf());
    item->IllustListSetting("illust_ballroom", "N");
    EXPECT_FALSE(root->Find("Item/Picture")->IsActiveSelf());
    EXPECT_TRUE(root->Find("Item/Lock")->IsActiveSelf());
    EXPECT_FALSE(root->Find("Item/New")->IsActiveSelf());

    // Switching the item off puts back its locked look, so a picture once obtained does not show
    // when the item is switched on for another illustration.
    item->IllustListSetting("illust_night_off", "Y");
    root->Find("Item")->SetActive(false);
    EXPECT_FALSE(root->Find("Item/Picture")->IsActiveSelf());
    EXPECT_TRUE(root->Find("Item/Lock")->IsActiveSelf());
}

TEST_F(AlbumTest, AThumbnailWhosePictureIsMissingDrawsNoPlate) {
    // An image without a sprite is drawn as a plain plate of its colour, whose square corners
    // stand out of the lock's rounded ones.
    const auto root = Build(R"(<Object>
      <Object name="Tile">
        <Preillust btn_illust="@" Image_Thumnail="@Picture" mLock="@Lock"/>
        <Button/>
        <Object name="Picture"><Image/></Object>
        <Object name="Lock" active="false"/>
      </Object>
    </Object>)");
    const auto tile = root->Find("Tile")->GetComponent<Preillust>();
    const auto picture = root->Find("Tile/Picture")->GetComponent<engine::Image>();
    // The missing picture must stay undrawn in both states, while the lock still follows whether
    // the illustration was obtained.
    for (const bool obtained : {false, true}) {
        tile->IllustThumnailSettung("illust_without_thumbnail", obtained);
        EXPECT_FALSE(picture->IsEnabled()) << obtained;
        EXPECT_EQ(root->Find("Tile/Lock")->IsActiveSelf(), !obtained);
    }
}

TEST_F(AlbumTest, OneTitleOpensOnItsIllustrations) {
    for (const int title : {13, 1}) {
        // The album reads the current title as it starts, so the title is set before the tree is
        // built.
        session::Store().seqTitle = title;
        const auto album = Build(R"(<Object>
          <PopAlbum mProfileBtn="@Tabs/Profile" mProfileContent="@Profiles" mIllust="@Tabs/Illust"/>
          <Object name="Tabs"><ToggleGroup/>
            <Object name="Profile"><Toggle group="@Tabs" isOn="true"/></Object>
            <Object name="Illust"><Toggle group="@Tabs"/></Object>
          </Object>
          <Object name="Profiles"/>
        </Object>)");
        RunFor(0.1f);
        // The layout has the profile toggle on. For the title without profiles the album must
        // therefore hide that tab and its content and turn the illustration toggle on by itself;
        // for the other it leaves them as laid out.
        const bool without = title == PopAlbum::kTitleWithoutProfiles;
        EXPECT_EQ(album->Find("Tabs/Profile")->IsActiveSelf(), !without) << title;
        EXPECT_EQ(album->Find("Profiles")->IsActiveSelf(), !without) << title;
        EXPECT_EQ(album->Find("Tabs/Illust")->GetComponent<engine::Toggle>()->IsOn(), without)
            << title;
        album->Destroy();
    }
}

/// The album's name change over a title home, with the player's gems to hand.
class NameChangeTest : public test::StoreTest {
protected:
    NameChangeTest() {
        UsePackedAssets();
        engine::Scenes::Current().LoadNow("Scene_Base");
        ui::TextContainer::instance()->LoadBuiltIn("system");
        // The home scene must be among the assets before the push below asks for it by name.
        AddAsset("scenes/Home.xml",
                 R"(<Object include="kit/screen"><BCScene isEndSceneLock="true"/></Object>)");
        core::BCSceneManager::Instance().Action(core::BCSceneManager::ACTION_PUSH, "Home");
        RunFor(2);
        session::Store().SetUserData(std::make_shared<records::UserData>());
        mAlbum = mSlots.Provide<PopAlbum>(engine::FindObject("Home"));
        mAlbum->SetActive(true);
        RunFor(0.5f);
        // The name change sits inside the album and may be closed, so inactive objects are
        // searched as well.
        mRename = mAlbum->GetComponentInChildren<PopNameChange>(engine::Inactive::Include);
    }

    core::PopupSlots mSlots;
    engine::Ref<PopAlbum> mAlbum;
    engine::Ref<PopNameChange> mRename;
};

TEST_F(NameChangeTest, TooFewGemsOpenTheGuideForWhatIsMissingAndSendNothing) {
    ASSERT_TRUE(mRename);
    // Seven gems below the price, so the guide's amount has to begin with "7 ".
    test::HoldGems(PopNameChange::kPrice - 7);
    mRename->SetActive(true);
    bool answered = false;
    mRename->SetCharIndex(1, kName, [&](bool) { answered = true; });
    // A name that passes the checks, so that the gems are the one thing that can stop the press.
    mRename->GetObject()
        .FindDeep("NameField")
        ->GetComponentInChildren<engine::InputField>()
        ->SetText("Robin");
    mRename->OnClick();
    RunFor(0.5f);
    const engine::Ref<engine::Object> guide = engine::FindObject("Popup_GuideToShop");
    ASSERT_TRUE(guide && guide->IsActive());
    const std::string amount = guide->FindDeep("Text_gem")->GetComponent<engine::Text>()->GetText();
    // `rfind` from position 0 tests the start of the text alone: "17 " would not pass, as "7 "
    // would do anywhere else in it.
    EXPECT_EQ(amount.rfind("7 ", 0), 0U) << amount << ": 7 gems short of the price";
    EXPECT_TRUE(mRename->GetObject().IsActiveSelf()) << "the name change stays open";
    EXPECT_FALSE(answered);
    EXPECT_EQ(session::Store().inventory.gem.Get(), PopNameChange::kPrice - 7);
}

}  // namespace
}  // namespace quillmere::titlehome
