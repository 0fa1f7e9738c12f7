/*
 * Checks that the store review popup shows only when its stored date has come and its request
 * count is not spent, and that its labels carry the right text. The tests call the popup's static
 * entry, let frames run, then read back the prefs, the next date and the component, all of which
 * outlast a single request.
 */
#include "popups/events/store_review.h"

#include "core/prefs/prefs.h"
#include "core/scene/ui_layer.h"
#include "engine/text/text.h"
#include "popups/events/event_popups_test.h"
#include "session/store.h"
#include "ui/text/text_translator.h"

namespace quillmere::popups {
namespace {

using namespace engine;
using core::Prefs;

class StoreReviewTest : public test::EventPopupsTest {
protected:
    // Closes whatever it opened, so the next request starts from an empty screen. The answer is
    // therefore taken before the close.
    bool Request() {
        PopupStoreReview::Open();
        RunFor(0.4f);
        const bool shown = Shows("Popup_StoreReview");
        if (shown) FindObject("Popup_StoreReview")->GetComponent<core::UILayer>()->OnClickBtClose();
        RunFor(0.4f);
        return shown;
    }
    static DateTime Today() { return session::Store().serverTime().Date(); }
};

TEST_F(StoreReviewTest, TheFirstRequestSetsTheDateAndThreeRequestsSpendThePrompt) {
    EXPECT_FALSE(Request());
    EXPECT_EQ(Prefs::GetInt(Prefs::REVIEW_COUNT), 1);
    EXPECT_EQ(PopupStoreReview::nextRequestDate(), Today().AddDays(3)) << "the first wait";

    EXPECT_FALSE(Request()) << "before the date";
    // 86,400 seconds make a day, so the clock lands exactly on the date set above, which already
    // counts as due.
    session::Store().SetServerTimestamp(kNow + 3 * 86'400);
    EXPECT_TRUE(Request()) << "on the date itself";
    EXPECT_EQ(Prefs::GetInt(Prefs::REVIEW_COUNT), 3);

    EXPECT_FALSE(Request());
    EXPECT_EQ(Prefs::GetInt(Prefs::REVIEW_COUNT), 3) << "a fourth is not even counted";
}

TEST_F(StoreReviewTest, AButtonDoesWhatItsPageSays) {
    // With today as the date the popup is due at once. Without it the first request would merely
    // set a date.
    PopupStoreReview::SetNextRequestDate(Today());
    PopupStoreReview::Open();
    RunFor(0.4f);
    const auto review = FindComponent<PopupStoreReview>();
    ASSERT_EQ(review->buttonCount(), 3);
    EXPECT_EQ(FindObject("btnLater")->FindDeep("Label")->GetComponent<Text>()->GetText(),
              ui::TextTranslator::Translate("{Text_review_later}"));
    Tap("btnLater");
    RunFor(0.4f);
    EXPECT_FALSE(Shows("Popup_StoreReview"));
    EXPECT_EQ(PopupStoreReview::nextRequestDate(), Today().AddDays(7)) << "the second wait";
}

TEST_F(StoreReviewTest, ATitleIsShownAsWrittenAndABodyTranslated) {
    PopupStoreReview::SetNextRequestDate(Today());
    PopupStoreReview::Open();
    RunFor(0.4f);
    const auto review = FindComponent<PopupStoreReview>();
    review->SetTitle("{Text_review_title}");
    EXPECT_EQ(review->title(), "{Text_review_title}");
    review->SetDescription("{Text_review_body}");
    EXPECT_EQ(review->description(), ui::TextTranslator::Translate("{Text_review_body}"));
    EXPECT_NE(review->description(), "{Text_review_body}");
    // These are the waits in days that the other tests see added, first 3 and then 7.
    EXPECT_EQ(review->dayTable(), (std::vector<int>{3, 7}));

    const auto bare = Object::Create("Bare")->AddComponent<PopupStoreReview>();
    EXPECT_EQ(bare->title(), "") << "no title label";
}

}  // namespace
}  // namespace quillmere::popups
