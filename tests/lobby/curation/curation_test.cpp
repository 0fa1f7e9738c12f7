/*
 * Plays the character knockout from its data file to its result. Open writes the encrypted file,
 * puts the screen on the canvas and starts it with a callback that counts its calls; the tests
 * then hand buttons to OnClick and let time run. AwaitMatch has to come before a pick, because the
 * game takes one only while takesPick is true. Outcomes are read from the game's state, the
 * visible parts and the analytics lines in the log. CurationPopups repeats the setup over the base
 * scene, so that error and skip popups can open and be answered.
 */
#include "lobby/curation/pre_curation.h"

#include <gmock/gmock.h>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/constants.h"
#include "core/prefs/security_player_prefs.h"
#include "core/scene/ui_layer.h"
#include "engine/base/format.h"
#include "engine/canvas/slider.h"
#include "engine/io/files.h"
#include "engine/scene/assets.h"
#include "engine/scene/scenes.h"
#include "support/screens/lobby_test.h"

namespace quillmere::test {
namespace {

using engine::Format;
using engine::Ref;
using lobby::PreCuration;

/// The screen on a canvas, with a data file of `count` characters. Character i belongs to title
/// 100 + i and has i % 5 hashtags, so that neighbours in a bracket differ in how many they show.
class Curation : public LobbyTest {
protected:
    // Writes the file before the screen is made, so the game finds it when it starts. A figure
    // with no skeleton, such as "nobody", makes a match fail to load.
    void Open(int count, std::string_view figure = "harin") {
        nlohmann::json characters = nlohmann::json::array();
        for (int i = 0; i < count; ++i) {
            std::vector<std::string> tags;
            for (int k = 0; k < i % 5; ++k) tags.push_back(Format("tag{0}_{1}", i, k));
            characters.push_back({{"seq_title", 100 + i},
                                  {"character_spine_resource", figure},
                                  {"character_name", Format("Name{0}", i)},
                                  {"hash_tag", tags},
                                  {"battle_ment", {Format("battle{0}", i)}},
                                  {"victory_ment", {Format("victory{0}", i)}}});
        }
        engine::WriteFile(
            Constants::LocalFilePath("curation_en.json"),
            core::SecurityPlayerPrefs::Encrypt(nlohmann::json{{"resource", characters}}.dump()));
        mScreen = engine::Instantiate("lobby/curation/Curation", mCanvas);
        mScreen->SetActive(true);
        mGame = mScreen->GetComponent<PreCuration>();
        // The callback reports that the screen has ended. Counting the calls lets a test require
        // exactly one.
        mGame->CurationSetting([this] { ++mSkips; });
        RunFor(1);
    }

    // Goes straight to OnClick, past any pointer handling, so a hidden or covered button still
    // reaches the game and the game itself must ignore it. The screen must still exist.
    void Tap(std::string_view button) { mGame->OnClick(mScreen->FindDeep(button)); }

    /// Waits until a match waits for its pick, and checks that each side shows its own tags.
    void AwaitMatch() {
        // A failed ASSERT leaves only this helper, so a caller that loops has to check HasFailure
        // itself.
        ASSERT_TRUE(RunUntil([this] { return mGame->takesPick(); }));
        for (const auto& [row, charNum] : {std::pair{"Safe/Left/Tags", mGame->leftCharNum()},
                                           std::pair{"Safe/Right/Tags", mGame->rightCharNum()}}) {
            const auto tags = mScreen->Find(row);
            int shown = 0;
            for (const auto& slot : tags->Children()) shown += slot->IsActiveSelf();
            // A row shows no more tags than it has slots, and slots left over from the match
            // before must be off. Character 7 has 7 % 5 = 2 tags, so exactly two slots may be on.
            EXPECT_EQ(shown, std::min(charNum % 5, tags->ChildCount())) << "character " << charNum;
        }
    }

    std::string Shown(std::string_view path) const {
        return mScreen->Find(path)->GetComponentInChildren<engine::Text>()->GetText();
    }

    // Counts log lines by the start of the event name, so "cu_select_char_" covers every round and
    // "cu_select_char_1_" only the first.
    int Events(std::string_view prefix) const {
        return static_cast<int>(std::ranges::count_if(mLog, [&](const std::string& line) {
            return line.find(Format("Analytics event: {0}", prefix)) != line.npos;
        }));
    }

    /// The round marks that are switched on, by name.
    std::vector<std::string> MarksOn() const {
        std::vector<std::string> on;
        for (int mark = 0; mark < 4; ++mark) {
            const auto name = Format("Mark{0}", mark);
            if (mScreen->FindDeep(name)->IsActiveSelf()) on.push_back(name);
        }
        return on;
    }

    float SliderValue(int bar) const {
        return mScreen->FindDeep(Format("Bar{0}", bar))->GetComponent<engine::Slider>()->Value();
    }

    // Turns false once the object is destroyed, which is how the tests see that the screen has
    // closed.
    Ref<engine::Object> mScreen;
    Ref<PreCuration> mGame;
    int mSkips = 0;
};

TEST_F(Curation, PlaysTheWholeBracketOnceEvenWhenEachPickIsTappedAgain) {
    for (const int count : {16, 8}) {
        SCOPED_TRACE(count);
        // Drops the events of the bracket before, so that the counts below belong to this one.
        mLog.clear();
        Open(count);
        const int rounds = count == 16 ? 4 : 3;
        EXPECT_EQ(mScreen->FindDeep("Bar1")->IsActiveSelf(), count == 16);
        EXPECT_EQ(TextOf("Label0"), count == 16 ? "Round of 16" : "Quarter-finals");
        EXPECT_EQ(TextOf("Label1"), count == 16 ? "Quarter-finals" : "Semi-finals");

        Tap("Btn_Start");
        int winner = -1;
        std::vector<std::vector<std::string>> marks(rounds);
        // Each pick knocks out one character, so 16 take 15 picks and 8 take 7.
        for (int pick = 0; pick < count - 1; ++pick) {
            AwaitMatch();
            if (HasFailure()) return;
            // A later match of the same round overwrites the entry, so each round keeps the marks
            // seen at its last match.
            if (pick > 0) marks[mGame->roundNum()] = MarksOn();
            // Alternating sides lets both the left and the right win in one bracket.
            const bool left = pick % 2 == 0;
            winner = left ? mGame->leftCharNum() : mGame->rightCharNum();
            // Taps on both sides while the pick plays out count for nothing.
            Tap(left ? "Button_Left" : "Button_Right");
            Tap(left ? "Button_Left" : "Button_Right");
            RunFor(0.3f);
            Tap(left ? "Button_Right" : "Button_Left");
            EXPECT_FALSE(mGame->takesPick());
        }
        ASSERT_TRUE(RunUntil([this] { return mGame->seqTitle() != 0; }));

        EXPECT_EQ(Events("cu_select_char_"), count - 1);
        for (int round = 1; round <= rounds; ++round) {
            // The events number rounds from 1, while roundNum starts at 0. Each round halves the
            // field: 16 >> 1 = 8 picks, then 4, 2 and 1.
            EXPECT_EQ(Events(Format("cu_select_char_{0}_", round)), count >> round) << round;
        }
        // Each round shows its own mark alone; with eight the final takes the last one.
        using Marks = std::vector<std::string>;
        const std::vector<Marks> expected =
            count == 16 ? std::vector<Marks>{{"Mark0"}, {"Mark1"}, {"Mark2"}, {"Mark3"}}
                        : std::vector<Marks>{{"Mark0"}, {"Mark1"}, {"Mark3"}};
        EXPECT_EQ(marks, expected);
        EXPECT_EQ(mGame->seqTitle(), 100 + winner);
        EXPECT_EQ(mGame->nextMatchList(), std::vector<int>{winner});
        EXPECT_EQ(Shown("Safe/Result/Card/Name"), Format("Name{0}", winner));
        EXPECT_EQ(Shown("Safe/Result/Card/Line"), Format("Your favourite is Name{0}!", winner));
        for (int bar = 0; bar < 3; ++bar) {
            // With eight characters Bar1 is switched off, so its value does not matter.
            if (count == 8 && bar == 1) continue;
            EXPECT_FLOAT_EQ(SliderValue(bar), 1.0f) << bar;
        }

        // Playing again starts from every character with empty bars.
        Tap("Btn_ReStart");
        AwaitMatch();
        EXPECT_EQ(mGame->roundNum(), 0);
        EXPECT_EQ(mGame->matchList().size(), static_cast<std::size_t>(count));
        EXPECT_EQ(SliderValue(0), 0);
        mScreen->Destroy();
        // Lets the destroyed screen go before the next bracket opens its own.
        RunFor(0.5f);
    }
}

TEST_F(Curation, AFirstRoundIsEachCharacterOnceInRandomOrder) {
    Open(16);
    Tap("Btn_Start");
    AwaitMatch();
    std::vector<int> entrants = mGame->matchList();
    // Sorting removes the shuffle: the list equals 0 to 15 only if no character is missing or
    // drawn twice.
    std::ranges::sort(entrants);
    std::vector<int> all(16);
    for (int i = 0; i < 16; ++i) all[i] = i;
    EXPECT_EQ(entrants, all);
    // The winner of the first pick is the first of the next round's list.
    const int left = mGame->leftCharNum();
    Tap("Button_Left");
    AwaitMatch();
    EXPECT_EQ(mGame->nextMatchList(), std::vector<int>{left});
    EXPECT_EQ(mGame->matchNum(), 1);
}

TEST_F(Curation, StartsOnlyWithAFileOfSixteenOrEight) {
    Open(5);
    Tap("Btn_Start");
    // Leaves ample time for a match to begin, so that the empty list means the game refused to
    // start.
    RunFor(4);
    EXPECT_TRUE(mGame->matchList().empty());
    EXPECT_FALSE(mGame->takesPick());
    EXPECT_TRUE(WasLogged("has 5 characters"));
}

/// The same, over the shared popups.
class CurationPopups : public Curation {
protected:
    CurationPopups() {
        engine::Scenes::Current().LoadNow("Scene_Base");
        ui::TextContainer::instance()->LoadBuiltIn("system");
        // Replaces the inherited canvas once the base scene is loaded; Open puts the screen on
        // this one.
        mCanvas = Build("<Object><Canvas/></Object>");
        RunFor(1);
    }

    /// Answers the open popup of that name.
    static void Answer(std::string_view name, core::PopupRespond respond) {
        // Answers through the layer's own callback instead of a button. A missing popup fails the
        // test but returns only from this helper.
        const auto popup = engine::FindObject(name);
        ASSERT_TRUE(popup) << name;
        popup->GetComponent<core::UILayer>()->CallBackEndLayer(respond);
    }
};

TEST_F(CurationPopups, AFigureWithoutItsSkeletonEndsTheGameOnceItsErrorIsClosed) {
    Open(8, "nobody");
    Tap("Btn_Start");
    RunFor(3);
    EXPECT_FALSE(mGame->takesPick());
    const auto error = engine::FindObject("Popup_ErrorMes");
    ASSERT_TRUE(error);
    EXPECT_THAT(error->FindDeep("Text_mes")->GetComponent<engine::Text>()->GetText(),
                testing::HasSubstr("nobody"));
    Tap("Btn_Skip");
    RunFor(0.5f);
    EXPECT_FALSE(engine::FindObject("Popup_Basic")) << "no button answers while the error is open";
    Answer("Popup_ErrorMes", core::PopupRespond::CLOSE);
    // Closing the error ends the game by the same path as a skip: the screen goes and the callback
    // runs once.
    RunFor(3);
    EXPECT_FALSE(mScreen);
    EXPECT_EQ(mSkips, 1);
}

TEST_F(CurationPopups, ASkipIsAskedOnceAndEndsTheScreenForGood) {
    Open(8);
    Tap("Btn_Skip");
    RunFor(0.5f);
    Answer("Popup_Basic", core::PopupRespond::NO);
    RunFor(0.5f);
    // NO must leave the screen alive and the skip button ready to ask again.
    ASSERT_TRUE(mScreen) << "kept playing";

    Tap("Btn_Skip");
    RunFor(0.5f);
    Answer("Popup_Basic", core::PopupRespond::YES);
    // These taps follow YES at once, while the screen is still closing. They must neither open
    // another popup nor report a second skip.
    Tap("Btn_Skip");
    Tap("Btn_Start");
    RunFor(0.5f);
    EXPECT_FALSE(engine::FindObject("Popup_Basic")) << "asked no second time";
    RunFor(3);
    EXPECT_FALSE(mScreen);
    EXPECT_EQ(mSkips, 1);
}

}  // namespace
}  // namespace quillmere::test
