/*
 * Reads each listed short story from its poster in the lobby to its end, once in English and once
 * in Korean. The language goes into the driver's options and also picks the answers, so the two
 * readers can take different branches of a story. TapPosterOf opens the story's page, Start gets
 * past the download, and ReadToTheEnd answers questions until the server has been told that the
 * chapter ended. The story's scene and its number of chapters then decide which screens lead home.
 */
#include <gtest/gtest.h>

#include "core/prefs/prefs.h"
#include "engine/canvas/scroll_view.h"
#include "engine/scene/tree.h"
#include "records/content/title_data.h"
#include "session/cache_data_manager.h"
#include "standin/server/local_server.h"
#include "support/screens/launch.h"
#include "tools/drive/screen_reader.h"

namespace quillmere::test {
namespace {

struct Short {
    std::string name;
    int id;
    // The scene the story plays in. "Scene_Game" also means that an end screen has to be left
    // before the story leads on.
    std::string scene;
    /// A short of more than one chapter goes home after its first.
    bool hasMoreChapters = false;
};

void PrintTo(const Short& story, std::ostream* out) {
    *out << story.name;
}

const Short kShorts[] = {
    {"LowTideLetters", 2, "Scene_Story"},    {"RoomSeven", 3, "Scene_Story", true},
    {"FirstSnowSupper", 4, "Scene_Story"},   {"ClockworkWaltz", 6, "Scene_Game"},
    {"CloudWhaleCrossing", 7, "Scene_Game"}, {"DeadLetterOffice", 8, "Scene_Game"},
};

/// A short story and a language.
class ShortStory : public testing::TestWithParam<std::tuple<Short, std::string>> {
protected:
    // Static because it runs in the initialiser of mGame; gtest sets the parameter before it
    // builds the fixture, so GetParam is ready by then.
    static drive::DriverOptions Options() {
        drive::DriverOptions options;
        options.language = std::get<std::string>(GetParam());
        return options;
    }

    /// Scrolls a list down to the target, as a reader looking for it would.
    void ScrollTo(const drive::Target& target, const std::string& list) {
        const auto view = engine::FindObject(list)->GetComponentInChildren<engine::ScrollView>();
        // Position 1 is the top and 0 the bottom, covered in about twenty steps. The target is
        // checked before each step, so one already in reach causes no scrolling. A target that is
        // not found ends the loop without a failure of its own.
        for (float position = 1; position >= 0 && !CanBeTapped(target); position -= 0.05f) {
            view->SetVerticalNormalizedPosition(position);
            mGame.RunFor(0.1f);
        }
    }

    static bool CanBeTapped(const drive::Target& target) {
        // One match with a point to tap is enough; without a match the result is false.
        return std::ranges::any_of(drive::Find(target), [](const auto& object) {
            return drive::TapPoint(*object).has_value();
        });
    }

    void TapPosterOf(int id) {
        const auto& store = session::CacheDataManager::Instance();
        const drive::Target shorts{"Prefab_SubGroup_Square/Heading/btnDetail"};
        // The poster is found by the title's name in the current language, so the same code serves
        // both readers.
        const drive::Target poster{
            store.GetLocalizationData(store.GetTitleData(id)->localization_name), true};
        ScrollTo(shorts, "PageTotal");
        mGame.Tap(shorts);
        mGame.RunFor(0.5f);
        ScrollTo(poster, "Popup_TitleDetail");
        mGame.Tap(poster);
    }

    /// The Korean service asks nothing before a download.
    void Start(const std::string& scene) {
        mGame.Tap({"Popup_Prologue/Safe/Column/btnStart"});
        if (mGame.GetOptions().language != "ko") {
            mGame.Tap({"Popup_SizeMes/Panel/Box/Buttons/btnYes"});
        }
        AwaitScene(mGame, scene);
    }

    /// The English reader takes the first answer and the Korean one the second where there is
    /// one, of whichever kind the story asks with; a name is left as it is offered, and a word is
    /// typed. In a search, both take the first spot's first button.
    void ReadToTheEnd() {
        const bool first = mGame.GetOptions().language != "ko";
        // The first entry that can be tapped wins, so the order counts. The plain Choice1 at the
        // end is the fallback for the Korean reader: a question with a single answer has no
        // Choice2, and the search runs on to it.
        const std::vector<drive::Target> answers{
            {first ? "Choice1" : "Choice2"},
            {"UserInfo_Name//Confirm"},
            {"Phone_CallScreen//btnAnswer"},
            {first ? "Alarm_Messenger//btnSend" : "Alarm_Messenger//btnClose"},
            {first ? "Choice_Image//Choice1/Frame/Circle" : "Choice_Image//Choice2/Frame/Circle"},
            {"Choice_InputText//Confirm"},
            {first ? "Choice_Custom//Card1/Box" : "Choice_Custom//Card2/Box"},
            {"Choice1"}};
        const drive::Target spot{"Glint/Hit"};
        const drive::Target spotAnswer{"Box/Buttons/Choice1"};
        // Points into the list above, or is null while nothing is asked.
        const auto asked = [&]() -> const drive::Target* {
            const auto found = std::ranges::find_if(
                answers, [](const auto& answer) { return CanBeTapped(answer); });
            return found == answers.end() ? nullptr : &*found;
        };
        // The end is read from the server and not from the screen, which makes it the same for
        // both kinds of scene.
        const auto ended = [&] { return mGame.Server().RequestCount("usergame/chapter_end") > 0; };
        while (true) {
            mGame.ReadUntil([&] { return ended() || asked() || Shows(spot); },
                            "a question, a search or the end");
            if (ended()) return;
            if (Shows(spot)) {
                // A search that the reader comes back to may end at once, by itself.
                mGame.RunFor(3);
                if (!Shows(spot)) continue;
                mGame.Tap(spot);
                mGame.RunFor(1);
                // Not every spot has to ask something; without buttons the search is simply
                // awaited.
                if (Shows(spotAnswer)) mGame.Tap(spotAnswer);
                mGame.ReadUntil([&] { return ended() || !Shows(spot); }, "the search to end");
                continue;
            }
            // Gives the question time to settle. If it has gone by then, the loop looks at the
            // screen afresh.
            mGame.RunFor(1);
            if (!asked()) continue;
            const drive::Target answer = *asked();
            // The field has to be tapped before the word is typed, and the word typed before it is
            // confirmed.
            if (answer.text == "Choice_InputText//Confirm") {
                mGame.Tap({"Choice_InputText//Answer"});
                mGame.Type("starlight");
            }
            mGame.Tap(answer);
            // Without this wait the next round could find the same question still open and answer
            // it twice.
            mGame.ReadUntil([&] { return !CanBeTapped(answer); }, "the story to go on");
        }
    }

    void LeaveTheActionEndScreen() {
        // The interstitial is closed first, then the leave button is tapped and the question about
        // leaving confirmed.
        mGame.Tap({"Interstitial/btnClose"});
        mGame.Tap({"btnLeave"});
        mGame.Tap(kQuestionYes);
    }

    drive::Driver mGame{Options()};
};

TEST_P(ShortStory, IsReadFromItsPosterToItsEndAndLeadsToItsHome) {
    const Short& story = std::get<Short>(GetParam());
    ReachQuietLobby(mGame);

    TapPosterOf(story.id);
    Start(story.scene);
    EXPECT_EQ(session::CacheDataManager::Instance().seqTitle, story.id);
    ReadToTheEnd();
    if (story.scene == "Scene_Game") LeaveTheActionEndScreen();
    // With further chapters the story skips the recommendations, so the test ends here.
    if (story.hasMoreChapters) return AwaitScene(mGame, "Scene_DressRoom");

    AwaitScene(mGame, "Scene_TitleRecomm");
    EXPECT_TRUE(Shows({"Posters/Poster"}));
    mGame.Tap({"btnGoOn"});
    AwaitScene(mGame, "Scene_DressRoom");
    mGame.RunFor(2);
}

// Six stories in two languages make twelve tests, with names such as RoomSeven_ko.
INSTANTIATE_TEST_SUITE_P(Lobby, ShortStory,
                         testing::Combine(testing::ValuesIn(kShorts), testing::Values("en", "ko")),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + "_" + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace quillmere::test
