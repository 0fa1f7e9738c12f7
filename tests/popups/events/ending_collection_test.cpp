/*
 * Checks the collection of endings: its counts, the lock on each row, the reuse of rows between
 * two showings, and the folding of a row's summary. The fixture puts one reached and one unreached
 * ending into the shared server data. Show then opens the popup and runs frames for 0.4 seconds
 * before handing it back. The tests read rows from the live scene in the order of that data,
 * reached ending first.
 */
#include "popups/events/ending_collection.h"

#include "core/scene/ui_layer.h"
#include "engine/canvas/layout_element.h"
#include "engine/text/text.h"
#include "popups/events/event_popups_test.h"
#include "records/service_time.h"
#include "session/older/server_data_manager.h"
#include "ui/text/text_translator.h"

namespace quillmere::popups {
namespace {

using namespace engine;
using Ending = records::UserEndListData::EndingData;

class EndingCollectionTest : public test::EventPopupsTest {
protected:
    EndingCollectionTest() {
        auto reached = std::make_shared<Ending>(Ending{.name = "Dawn", .summary = "They stay."});
        // Zero seconds is the edge case: it must still count as reached, while `locked` keeps its
        // default date and must not.
        reached->endDateTime = records::FromUnixSeconds(0);
        auto locked =
            std::make_shared<Ending>(Ending{.name = "Dusk", .adviceDescription = "Be kind"});
        session::ServerDataManager::Instance().mUserEndListData = {reached, locked};
    }
    Ref<PopupEndingCollection> Show() {
        const auto list = Popups().Provide<PopupEndingCollection>();
        Popups().OpenPopup(list->GetObject());
        RunFor(0.4f);
        return list;
    }
};

TEST_F(EndingCollectionTest, ReachedEndingsAreCountedAndRowsAreKeptBetweenShowings) {
    const auto list = Show();
    EXPECT_EQ(list->totalCount(), 2);
    EXPECT_EQ(list->archievedCount(), 1) << "a date from 1970 on counts";
    auto rows = FindComponents<EndingCollectionItem>();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_FALSE(rows[0]->isLocked());
    EXPECT_TRUE(rows[1]->isLocked());

    list->GetComponent<core::UILayer>()->OnClickBtClose();
    RunFor(0.4f);
    // Closing empties the count but not the popup object, which is why `list` can be read again
    // after the second Show.
    EXPECT_EQ(list->totalCount(), 0);
    Show();
    EXPECT_EQ(list->totalCount(), 2) << "not doubled";
    EXPECT_EQ(FindComponents<EndingCollectionItem>(), rows) << "the same rows again";

    list->ShowNotArchievedMessage(rows[1]);
    RunFor(0.4f);
    // The toast joins the translated sentence and the ending's own adviceDescription with a line
    // break.
    EXPECT_EQ(FindObject("Toast")->FindDeep("Message")->GetComponent<Text>()->GetText(),
              ui::TextTranslator::Translate("{branchview_not_achieved_ending}") + "\nBe kind");
}

TEST_F(EndingCollectionTest, ARowUnfoldsToItsSummaryAndFoldsAwayEvenWhenCutShort) {
    Show();
    const auto row = FindComponents<EndingCollectionItem>().front();
    const Transform& body = row->GetObject().FindDeep("Body")->GetTransform();
    const Transform& summary = row->GetObject().FindDeep("Summary")->GetTransform();
    const auto fitter = row->GetObject().FindDeep("Body")->GetComponent<ContentSizeFitter>();

    row->OnDetail(true);
    RunFor(0.6f);
    EXPECT_GT(body.SizeDelta().y, 0);
    EXPECT_EQ(summary.LocalScale(), Vec2(1, 1));
    EXPECT_TRUE(fitter->IsEnabled()) << "an open row follows its text";

    // Folding before the unfolding ends still leaves the summary flat and the fitter off.
    row->OnDetail(true);
    RunFor(0.1f);
    row->OnDetail(false);
    RunFor(0.6f);
    EXPECT_EQ(body.SizeDelta().y, 0);
    // Only the height is scaled to nothing; the width stays at 1.
    EXPECT_EQ(summary.LocalScale(), Vec2(1, 0));
    EXPECT_FALSE(fitter->IsEnabled());
}

}  // namespace
}  // namespace quillmere::popups
