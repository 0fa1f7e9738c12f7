/*
 * Opens a title that has special story settings for chapters 2 and 3, then prepares the suggestion
 * popup and looks at the script it shows. The store's current chapter selects the settings, so
 * each check sets the chapter before it calls Prepare.
 */
#include "titlehome/suggestion/popup_special_story_suggestion.h"

#include "records/content/title_data.h"
#include "session/store.h"
#include "support/engine/world_test.h"

namespace quillmere::titlehome {
namespace {

using records::TitleData;
using session::Store;

class SuggestionTest : public test::WorldTest {
protected:
    SuggestionTest() {
        auto title = std::make_shared<TitleData>();
        title->titleVersionFlag = core::Enums::TitleVersionFlag::NEW;
        // Each chapter gets its own comment key, so the script text tells which chapter's settings
        // were used.
        for (const int chapter : {2, 3}) {
            auto info = std::make_shared<TitleData::PopupInfo>();
            info->seq_chapter = chapter;
            info->special_story_popup = 1;
            info->localization_comment = chapter == 2 ? "comment_two" : "comment_three";
            title->title_popup_info.push_back(info);
        }
        Store().OpenTitle(title);
        mPopup = Build(R"(<Object>
          <PopupSpecialStorySuggestion mScript="@Script"/>
          <Object name="Script"><Text/></Object>
        </Object>)")
                     ->GetComponent<PopupSpecialStorySuggestion>();
    }

    /// Whether the callback ran.
    bool Prepare() {
        bool ran = false;
        // Init only yields a task, and StartTask and the simulated half second carry it out. A
        // callback that came later than that would count as not run.
        mPopup->StartTask(mPopup->Init([&ran] { ran = true; }));
        RunFor(0.5F);
        return ran;
    }

    engine::Ref<PopupSpecialStorySuggestion> mPopup;
};

TEST_F(SuggestionTest, OnlyTheCurrentChaptersSettingsAreUsed) {
    Store().seq_chapter = 1;
    EXPECT_FALSE(Prepare()) << "no settings for the chapter";
    EXPECT_EQ(mPopup->script(), "");

    Store().seq_chapter = 3;
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(mPopup->script(), "comment_three") << "a missing text shows its key";
    // The text table has no such key, so the lookup also logs an error that names it. The test
    // expects that error as well as the fallback text.
    EXPECT_TRUE(TookError("comment_three"));
}

}  // namespace
}  // namespace quillmere::titlehome
