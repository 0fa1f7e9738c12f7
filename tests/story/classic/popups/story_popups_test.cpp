/*
 * Plays the sample title against a local server and checks the popups that lie over the story:
 * costumes, renaming, profile, menu, video offers and the intro button. The fixture brings the
 * game to a finished first line, and a test then usually changes the shared tables or server data
 * before it opens a popup. Data changed under an open popup may need a Refresh or Initialize to be
 * shown. Results are read from the widgets by path, and the server's request counts show what was
 * really sent.
 */
#include <gmock/gmock.h>

#include "engine/base/format.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/slider.h"
#include "engine/gfx/bitmap.h"
#include "engine/scene/assets.h"
#include "engine/text/input_field.h"
#include "engine/text/text.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/older/server_data_manager.h"
#include "standin/server/local_server.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/popups/costume_box.h"
#include "story/classic/popups/intro_purchase_btn.h"
#include "story/classic/popups/popup_title_info.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/managers/story_item_manager.h"
#include "story/tables/managers/story_profile_table_manager.h"
#include "support/screens/story.h"

namespace quillmere::classic {
namespace {

using namespace engine;
using session::ServerDataManager;
using tables::CharacterTableManager;
using test::Shows;
using NameType = Enums::eStoryCharacterNameType;

constexpr int kLanternHouse = 1;
constexpr char kRename[] = "usergame/change_character_name";

/// Stands at the first line of the sample title.
class StoryPopups : public testing::Test {
protected:
    // The order is that of a player: the lobby has to be quiet before the story is entered, and
    // the first line has to be finished before a popup is put over it.
    StoryPopups() {
        test::ReachQuietLobby(mGame);
        test::EnterStory(mGame, kLanternHouse);
        test::AwaitRowFinished(mGame);
    }

    static StoryPopupManager& Popups() { return **Scene_Story::mStoryPopupManager; }
    // This is the live record, so a name set through it is what a popup opened afterwards shows.
    static auto Hero() { return CharacterTableManager::Instance().GetHeroServerTable(); }
    // The first match is taken, and at(0) throws if the path finds nothing, so a wrong path stops
    // the test at this point.
    template <class T>
    static T& Shown(const std::string& path) {
        return *drive::Find({path}).at(0)->GetComponent<T>();
    }
    static std::string TextOf(const std::string& path) { return Shown<Text>(path).GetText(); }

    // Switches on an offer that already lies in the manager's tree, without going through the play
    // that would normally lead to it.
    static void ShowOffer(const std::string& name) {
        Popups().GetObject().FindDeep(name)->SetActive(true);
    }
    // Setting the text does not end the edit, so the event is raised by hand. It passes on what
    // the field made of the text, not what was typed: for "Mi na" that is already "Mina".
    static void Enter(const std::string& field, const std::string& text) {
        auto& input = Shown<InputField>("Fields/" + field);
        input.SetText(text);
        input.onEndEdit.Invoke(input.GetText());
    }
    // The price is 1200 throughout, which the sale test counts with.
    static void AddItem(const std::string& key, bool owned) {
        tables::StoryItemManager::Instance().AddItem(
            {key, key, 1200, Enums::ItemPriceType::UNKNOWN, Enums::ItemType::UNKNOWN, owned});
    }
    static Ref<CostumeBox> NewBox() {
        return Instantiate("Prefabs/StoryUI/StoryUI_CostumeBox", Popups().GetObject())
            ->GetComponent<CostumeBox>();
    }
    // Both times are 0 and the box is not asked to start hidden, so its state can be read at once.
    // The result is false when the box ends up with nothing to show.
    static bool Fill(CostumeBox& box, const std::string& type, const std::string& key,
                     const std::string& costume = "0,0,1,0,0,0,-1,0,-1,0") {
        return box.SetCostumeBox({1, 0, costume, key, type, "Gown", "-2"}, 0, 0, Ease::OutQuad,
                                 false, false);
    }

    drive::Driver mGame;
};

TEST_F(StoryPopups, ACostumesStateFollowsItsTypeAndItsItem) {
    using enum CostumeBox::State;
    AddItem("owned", true);
    AddItem("unowned", false);
    mGame.AllowError("정수값이어야");
    // Types 0 and 1 can be worn whatever the item says. Types 2 and 4 are locked while the item is
    // not owned. Type 3 depends on the item: owned means wearable, known but not owned means for
    // sale, unknown means no box. Type 9 gives none either, and the unreadable "x" reports an
    // error and comes out wearable.
    const std::tuple<const char*, const char*, CostumeBox::State> cases[] = {
        {"0", "unknown", Wearable}, {"1", "unowned", Wearable},    {"2", "unowned", Locked},
        {"4", "unowned", Locked},   {"4", "owned", Wearable},      {"3", "owned", Wearable},
        {"3", "unknown", None},     {"3", "unowned", Purchasable}, {"9", "unowned", None},
        {"x", "owned", Wearable},
    };
    for (const auto& [type, key, state] : cases) {
        const auto box = NewBox();
        // A box without a state must say so in two ways that agree: the call returns false and the
        // box is inactive.
        EXPECT_EQ(Fill(*box, type, key), state != None) << type << key;
        EXPECT_EQ(box->state(), state) << type << key;
        EXPECT_EQ(box->IsActive(), state != None) << type << key;
        EXPECT_EQ(box->isLocked(), state == Locked) << type << key;
    }
    EXPECT_EQ(TextOf("Lock/Reason"), "Unknown");

    // Another expression is still the same costume.
    const auto box = NewBox();
    Fill(*box, "0", "any", "0,-1,0,3,2,-1,-1,0,0,-1");
    EXPECT_TRUE(box->isUsed());
}

TEST_F(StoryPopups, ABoxHiddenAtItsStartFadesInAfterItsDelayWhateverItsState) {
    AddItem("owned", true);
    AddItem("unowned", false);
    // With the item not owned, the three types give a wearable, a locked and a purchasable box, so
    // the fade is tried on each state that is shown.
    for (const char* type : {"0", "2", "3"}) {
        const auto box = NewBox();
        ASSERT_TRUE(
            box->SetCostumeBox({1, 0, "0,0,1,0,0,0,-1,0,-1,0", "unowned", type, "Gown", "-2"}, 0.2f,
                               0.3f, Ease::OutQuad, true, false))
            << type;
        // The call has returned true although the box is still inactive: here inactive means
        // waiting, not that there is nothing to show.
        EXPECT_FALSE(box->IsActive()) << type;
        // The two times add up to 0.2 + 0.3 = 0.5 seconds, so after 0.6 the fade must be complete.
        mGame.RunFor(0.6f);
        EXPECT_TRUE(box->IsActive()) << type;
        EXPECT_EQ(box->GetComponent<CanvasGroup>()->Alpha(), 1) << type;
    }
}

TEST_F(StoryPopups, ACostumeOnSaleShowsItsPriceAndTakesNoClick) {
    AddItem("gown", false);
    const auto sale = std::make_shared<records::SaleEvent>();
    sale->saleType = records::SaleEvent::SaleType::Cloth;
    // The latest possible date keeps the sale from running out during the test.
    sale->endDate = DateTime::MaxValue();
    sale->SetDiscountRateInt(30);
    ServerDataManager::Instance().SetSaleEvents({sale});

    const auto box = NewBox();
    Fill(*box, "3", "gown");
    // Thirty per cent off 1200 leaves 1200 * 0.7 = 840. Without the sale the full price returns,
    // with its thousands grouped.
    EXPECT_EQ(TextOf("Price/Label"), "840");
    EXPECT_TRUE(box->isDiscounted());
    // The box itself has no listener on its button, so pressing a costume that is for sale does
    // not put it on.
    EXPECT_FALSE(box->GetComponent<Button>()->onClick.HasListeners());

    ServerDataManager::Instance().SetSaleEvents({});
    // The box was filled while the sale was on, so it is refreshed to work out its price again.
    box->Refresh();
    EXPECT_EQ(TextOf("Price/Label"), "1,200");
    EXPECT_FALSE(box->isDiscounted());
}

TEST_F(StoryPopups, TheListingHidesUnknownItemsAndStopsAtAFaultyGroup) {
    // The reference points into the live table, so the groups added here are found when the popup
    // opens. Groups are parted by a slash and their fields by @.
    std::string& groups = CharacterTableManager::Instance().GetCharacterInfo(1)->costumeGroupInfo;
    // The added groups take the numbers 4 to 7. The unknown item at 4 is hidden but keeps its
    // number, so Coat is Costume_5. The group at 6 has just two fields and ends the listing, so
    // the sound group at 7 is not reached.
    groups += "/-2@unknown@3@Ghost/-2@key@1@Coat/-2@short/-2@key@1@Never";
    mGame.AllowError("command(-2@short) str.Length(2)");
    Popups().OpenPopupCostume();
    mGame.RunFor(2);
    // Harin's own four looks come first.
    for (const int order : {0, 1, 2, 3, 5})
        EXPECT_TRUE(Shows({Format("Costume_{0}", order)})) << order;
    for (const int order : {4, 6, 7}) EXPECT_FALSE(Shows({Format("Costume_{0}", order)})) << order;
}

TEST_F(StoryPopups, OnlyAChangedNameOfLettersCanBeSent) {
    Hero()->NickName.Set("-2");
    Popups().OpenPopupChangeName(Hero(), NameType::Name);
    // Spaces and the emoji are dropped from the field, and an eleventh letter is cut off. A digit
    // or an accented letter stays visible but blocks the button, as do an empty field and the name
    // the hero already has.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"Mi na😀", "Mina", true},           {"Harin", "Harin", false}, {"미나", "미나", true},
        {"Mina2", "Mina2", false},           {"Zoé", "Zoé", false},     {" ", "", false},
        {"Wilhelminas", "Wilhelmina", true},
    };
    for (const auto& [typed, shown, allowed] : cases) {
        Enter("GivenName", typed);
        EXPECT_EQ(Shown<InputField>("Fields/GivenName").GetText(), shown);
        EXPECT_EQ(Shown<Button>("btnSubmit").IsInteractable(), allowed) << typed;
    }
}

TEST_F(StoryPopups, RenamingKeepsABlankedNameAndIsSentOnce) {
    Popups().OpenPopupChangeName(Hero(), NameType::Surname);
    EXPECT_TRUE(test::Says("Enter a new surname and given name.\nLetters only, up to 10 each."))
        << "the heading names the limit of the fields";
    // An emptied surname means that the old one is kept: the full name still begins with Seo.
    Enter("Surname", "");
    Enter("GivenName", "Wilhelmina");
    // Press acts directly on the button, so the second one comes before the popup has had time to
    // close. Only one request may leave, or the player could be charged twice.
    Shown<Button>("btnSubmit").Press();
    Shown<Button>("btnSubmit").Press();
    mGame.WaitUntil([] { return !Shows({"Popup_ChangeName"}); }, "the popup to close");
    EXPECT_EQ(Hero()->FullName(), "Seo Wilhelmina") << "ten letters in English, surname or not";
    EXPECT_EQ(mGame.Server().RequestCount(kRename), 1);
}

TEST_F(StoryPopups, RenamingWithTooFewGemsSendsNothing) {
    // The cost is kept as text and must be set before the popup opens, which shows it with its
    // thousands grouped.
    ServerDataManager::Instance().COST_CHARACTER_NAME_CHANGE = "5000";
    Popups().OpenPopupChangeName(Hero(), NameType::Name);
    Enter("GivenName", "Mina");
    EXPECT_EQ(TextOf("Need/Value"), "5,000");
    EXPECT_TRUE(Shows({"NotEnough"}));
    mGame.Tap({"btnSubmit"});
    // A second is run after the tap, so that a request sent by mistake would have reached the
    // server before the count is read.
    mGame.RunFor(1);
    EXPECT_EQ(mGame.Server().RequestCount(kRename), 0);
}

TEST_F(StoryPopups, TheFirstProfileMayBeCharacterZeroWithoutAName) {
    const auto first = tables::StoryProfileTableManager::Instance().Profiles().front();
    // Zero is a valid character number here and must not be taken for a missing one. The picture
    // names are built from it, hence the prefix c0.
    first->idx = 0;
    first->name = "@NAME9";
    MemorySource pictures;
    for (const char* name : {"c0_profile.png", "c0_tap1.png"}) {
        pictures.Add(name, EncodePng(Bitmap(4, 4, Color32{})));
    }
    Assets::Current().Mount(pictures);
    // With this value the hero counts as not named: the heading says so in place of showing the
    // raw text, and there is no rename button.
    Hero()->FirstName.Set("@NAME");

    Popups().OpenPopupTitleInfo(PopupTitleInfo::kProfile);
    EXPECT_NE(Shown<Image>("Frame/Photo").GetSprite(), nullptr);
    EXPECT_EQ(TextOf("Heading/Name"), "Not named yet");
    EXPECT_FALSE(Shows({"btnRename"}));
}

TEST_F(StoryPopups, ANameFromTheServerShowsAsItself) {
    // The name holds what a formatter or a translator would replace, such as {0} and %d. It has to
    // reach the heading unchanged, as it is data and not a pattern.
    const std::string name = "{Sol}%d{0}{ok}";
    Hero()->FirstName.Set(name);
    Popups().OpenPopupTitleInfo(PopupTitleInfo::kProfile);
    EXPECT_EQ(TextOf("Heading/Name"), "Seo " + name);
    EXPECT_TRUE(Shows({"btnRename"}));
}

TEST_F(StoryPopups, ALongNameKeepsToOneLineBesideTheRenameButton) {
    // Ten thousand wide letters cannot fit, so the heading must shorten the name; a shorter one
    // might pass by luck.
    Hero()->FirstName.Set(std::string(10'000, 'W'));
    Popups().OpenPopupTitleInfo(PopupTitleInfo::kProfile);
    mGame.Step();
    Text& name = Shown<Text>("Heading/Name");
    ASSERT_EQ(name.Generate().Lines().size(), 1u);
    const Rect heading = ScreenRect(*drive::Find({"Heading"}).at(0));
    const Rect button = ScreenRect(*drive::Find({"btnRename"}).at(0));
    // The end of the drawn line is its left edge plus its width, and it may not pass the button's
    // left edge. The extra 1 allows for rounding.
    EXPECT_LE(ScreenRect(name.GetObject()).x + name.Generate().Lines()[0].width, button.x + 1);
    EXPECT_LE(button.x + button.width, heading.x + heading.width + 1);
}

TEST_F(StoryPopups, TheMenuCopesWithATitleWithoutChapters) {
    // A fresh detail has nothing to play and nothing to preview, so a share worked out from the
    // two would divide by zero; the slider has to show 0.
    const auto detail = std::make_shared<ServerDataManager::TitleDetail>();
    ServerDataManager::Instance().SetListTitleDetail({{kLanternHouse, detail}});
    Popups().OpenPopupTitleInfo(PopupTitleInfo::kMenu);
    EXPECT_EQ(Shown<Slider>("Publishing/Progress").Value(), 0);

    detail->possible_play = 3;
    detail->preview_play = 1;
    // The record was changed in place while the menu was open, so the page is initialised again to
    // read it. With 3 and 1 the slider stands at 3 / (3 + 1) = 0.75.
    Shown<PopupMenu>("MenuPage").Initialize();
    EXPECT_EQ(Shown<Slider>("Publishing/Progress").Value(), 0.75f);
}

TEST_F(StoryPopups, TheMenusGiftBadgeShowsWhileGiftsWait) {
    Popups().OpenPopupTitleInfo(PopupTitleInfo::kMenu);
    EXPECT_TRUE(Shows({"btnGift/New"})) << "the welcome gifts wait";
    mGame.Tap({"btnGift"});
    mGame.Tap({"btn_receive_all"});
    // The badge follows the server's count, so the test waits for that to reach 0 and for the box
    // to close before it looks at the menu again.
    mGame.WaitUntil(
        [] { return session::CacheDataManager::Instance().inventory.present.Get() == 0; },
        "the server's count of the gifts left");
    mGame.Tap({"Popup_Gift//btnClose"});
    mGame.WaitUntil([] { return !Shows({"Popup_Gift"}); }, "the gift box closed");
    EXPECT_FALSE(Shows({"btnGift/New"}));
}

TEST_F(StoryPopups, TheOffersCountAndTheEnergyVideoIsClaimed) {
    const auto user = session::CacheDataManager::Instance().userData();
    // For hints the record holds what remains, and the popup shows what was watched: 3 - 1 = 2,
    // hence 2/3.
    user->videoHintLimitCount = 3;
    user->videoHintideoRemainView = 1;
    ShowOffer("Popup_GetHint");
    EXPECT_EQ(TextOf("Watched/Value"), "<color=#e476FF>2</color>/3");
    mGame.Tap({"btnOk"});

    ServerDataManager::Instance().VIDEO_ENERGY_EXCHANGE_DAILY_LIMIT = 2;
    ShowOffer("Popup_PurchaseEnergy");
    // Here the value counts the videos used, so 1 shows as 1/2. It is set after the offer has
    // opened, which proves that the text follows the value without a reopening.
    ServerDataManager::Instance().inventory.userVideoEnergyExchange.Set(1);
    EXPECT_EQ(TextOf("Watched/Value"), "1/2");
    mGame.Tap({"btnWatch"});
    EXPECT_FALSE(Shows({"Popup_PurchaseEnergy"}));
    // Watching closes the offer and brings up the video; going on from there is what sends the
    // claim.
    mGame.Tap({"btnContinue"});
    mGame.WaitUntil([&] { return mGame.Server().RequestCount("video/story_energy") == 1; },
                    "the claim");
}

TEST_F(StoryPopups, TheRewardVideoCountsItsClaimAgainstTheDailyLimit) {
    ShowOffer("Popup_TRD");
    mGame.Tap({"btnWatch"});
    mGame.Tap({"btnContinue"});
    mGame.WaitUntil([&] { return ServerDataManager::Instance().mUserVideoAdData->todayCount > 0; },
                    "the claim");
    EXPECT_FALSE(Shows({"Popup_TRD"}));
    // The offer is shown a second time because the number must come from the updated count: one
    // claim gives 1/5, and the server must have seen just one.
    ShowOffer("Popup_TRD");
    EXPECT_EQ(TextOf("Box/Watched"), "Watched today: 1/5");
    EXPECT_EQ(mGame.Server().RequestCount("video/video"), 1);
}

TEST_F(StoryPopups, TheEnergyOfferRefusesAtItsLimitAndTheOthersClose) {
    // Unlike the test of the claim, this one raises no daily limit, so the first tap is refused
    // with a toast. The offer stays open after that and is closed by its own button.
    ShowOffer("Popup_PurchaseEnergy");
    mGame.Tap({"btnWatch"});
    mGame.WaitUntil([] { return Shows({"Toast/Message"}); }, "the toast");
    EXPECT_EQ(TextOf("Toast/Message"), "There are no more videos today.");
    mGame.Tap({"Popup_PurchaseEnergy/Panel/btnClose"});

    // The first entry spells out std::pair, and the second takes its type from it.
    for (const auto& [offer, button] :
         {std::pair{"Popup_StoryFreeGem", "btnOk"}, {"Popup_AutoPlay", "Box/btnShop"}}) {
        ShowOffer(offer);
        mGame.Tap({button});
        mGame.WaitUntil([&] { return !Shows({offer}); }, offer);
    }
    // The auto-play advert leads to the shop, which hides the story wholly.
    mGame.WaitUntil([] { return Shows({"Popup_Shop"}); }, "the shop");
    EXPECT_EQ(Shown<Image>("Popup_Shop/Ground").Alpha(), 1);
}

TEST_F(StoryPopups, TheIntroButtonRunsOnlyItsLatestAction) {
    const auto button =
        Instantiate("IntroPurchaseBtn", Popups().GetObject())->GetComponent<IntroPurchaseBtn>();
    std::string ran;
    button->SetPurchaseBtn([&] { ran += "paid"; }, "Read on", "15");
    EXPECT_EQ(TextOf("Tag/Price"), "15");
    // The second call has to replace the first action and not add to it: one press must give
    // "free", not "paidfree". It also has to take the price tag away.
    button->SetNormalBtn([&] { ran += "free"; }, "Read on");
    EXPECT_FALSE(Shows({"Tag/Price"}));
    button->GetComponent<Button>()->Press();
    EXPECT_EQ(ran, "free");
}

}  // namespace
}  // namespace quillmere::classic
