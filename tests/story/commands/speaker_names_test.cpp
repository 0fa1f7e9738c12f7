/*
 * Plays a dialogue row through the speaker box and reads its labels, its layout and the back log
 * entry it leaves. The hero's name lives in a server row of a singleton manager, so a test sets it
 * before Start builds the text.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/text/text.h"
#include "story/classic/overlays/popup_back_log.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/scene_story.h"
#include "story/commands/dialogue/speaker.h"
#include "story/tables/characters/character_table_manager.h"
#include "tests/story/commands/command_test.h"
#include "ui/text/text_ex.h"

namespace quillmere::test {
namespace {

using namespace engine;
using namespace commands;

class SpeakerNames : public CommandTest {
protected:
    // Int_1 is the same 1 that NameTheHero looks up, so the speaker of the row is the character
    // whose name the tests change.
    static classic::ScriptRow Line(std::string text) {
        auto row = Row("A001");
        row->Int_1 = 1;
        row->String_1 = std::move(text);
        return row;
    }
    Ref<ui::TextEx> Label(const std::string& name) const {
        return mSpeaker->GetObject().FindDeep(name)->GetComponent<ui::TextEx>();
    }
    // The last name is cleared too, so a test that wants one must set it after this call.
    static void NameTheHero(std::string name) {
        const auto hero = tables::CharacterTableManager::Instance().GetCharacterServerTable(1);
        hero->LastName.Set("");
        hero->FirstName.Set(std::move(name));
    }

    Ref<Speaker> mSpeaker = CommandOf<Speaker>(Kind::LeftLine);
};

TEST_F(SpeakerNames, AServerNameIsInsertedAsTextIntoTheLine) {
    NameTheHero("{0}%s&lt;\\n");
    tables::CharacterTableManager::Instance().GetCharacterServerTable(1)->LastName.Set("@NAME");
    Start(mSpeaker, Line("Hello, @SUR @NAME &amp; co."));
    // The row's own &amp; is decoded, but the inserted names are left as they are: the last name
    // "@NAME" is not replaced a second time, and "{0}", "%s", "&lt;" and the backslash with its n
    // survive as plain characters.
    EXPECT_EQ(Label("Line")->GetText(), "Hello, @NAME {0}%s&lt;\\n & co.");
}

TEST_F(SpeakerNames, AVeryLongNameStaysOnOneLineOfItsBox) {
    NameTheHero(std::string(10'000, 'W'));
    Start(mSpeaker, Line("The line being read."));
    const Rect box = ScreenRect(*mSpeaker->GetObject().FindDeep("NamePlate")->Parent());
    const Rect name = ScreenRect(Label("Name")->GetObject());
    const Rect line = ScreenRect(Label("Line")->GetObject());
    // One and a half font sizes leave room for one line but not for two.
    EXPECT_LE(name.height, Label("Name")->FontSize() * 1.5f);
    EXPECT_GE(name.x, box.x);
    EXPECT_LE(name.x + name.width, box.x + box.width);
    EXPECT_GE(line.y + line.height, box.y) << "the line lies inside the box";
    EXPECT_LE(line.y, box.y + box.height);
    // The rectangle of the label can fit the box while its glyphs run past it, so the generated
    // text is measured as well. The 1 added to the width allows for rounding.
    const auto lines = Label("Name")->Generate().Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(lines[0].width, Label("Name")->GetTransform().GetRect().width + 1);
}

TEST_F(SpeakerNames, TheBackLogShowsTheNameOnThePlateColourOfTheBox) {
    Start(mSpeaker, Line("The line being read."));
    const auto deco = mSpeaker->GetObject().FindDeep("Deco")->GetComponent<Image>();
    // The last speech in the log is the one the row above has just added.
    const auto entry = classic::Scene_Story::mStoryPopupManager->Popup_BackLog->GetObject()
                           .GetComponentsInChildren<classic::BackLogSpeech>()
                           .back();
    const auto plate = entry->GetObject().FindDeep("Plate")->GetComponent<Image>();
    EXPECT_TRUE(plate->IsEnabled());
    EXPECT_EQ(plate->GetColor(), deco->GetColor());
    // Without this check, two plates that both stayed white would pass as equal.
    EXPECT_NE(plate->GetColor(), Color::White()) << "the character's own colour";
}

}  // namespace
}  // namespace quillmere::test
