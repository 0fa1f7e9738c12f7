/*
 * Drives the gift box and its detail popup against a scripted server, from the first list to the
 * receipt. A test queues a list, opens the box, pumps frames until the answer has become rows, and
 * then taps or calls the box. It checks both sides: the rows on screen and the requests that the
 * server recorded. Receiving a gift opens the detail over the box and asks for the list again, so
 * the two popups and two requests overlap. A `PreGift` row stands for a gift in the list, a
 * `PreGiftIden` row for an item inside one gift.
 */
#include "popups/events/gift_box.h"

#include "core/ports/ports.h"
#include "core/scene/ui_layer.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/text/text.h"
#include "popups/events/boards.h"
#include "popups/events/event_popups_test.h"
#include "records/commerce/wealth_data.h"
#include "support/services/fake_popups.h"
#include "ui/text/text_translator.h"
#include "ui/text/wording.h"

namespace quillmere::popups {
namespace {

using namespace engine;

// This lies before the fixture's kNow, and so does the kServerNow + 999 that the listed gifts
// carry: 1,700,000,999 against 1,800,000,000.
constexpr std::int64_t kServerNow = 1'700'000'000;  // what the scripted server's answers say

class GiftBoxTest : public test::EventPopupsTest {
protected:
    // Reads the titles from the live rows, so a row left over from an earlier list shows up as an
    // extra entry.
    std::vector<std::string> ShownTitles() {
        std::vector<std::string> titles;
        for (const auto& row : FindComponents<PreGift>()) {
            titles.push_back(
                row->GetObject().FindDeep("Text_title")->GetComponent<Text>()->GetText());
        }
        return titles;
    }
    // Sequence numbers start at 1 but names at 0: Gifts(2, "new") lists gift 1 as new0 and gift 2
    // as new1. The answer has no user_info, which the test of the gift count relies on.
    static std::string Gifts(int count, const std::string& name) {
        std::string json = R"({"list_passed":[],"list_receivable":[)";
        for (int i = 0; i < count; ++i) {
            json += (i ? "," : "") +
                    test::GiftJson(i + 1, name + std::to_string(i), 5, kServerNow + 999);
        }
        return json + "]}";
    }
    /// A gift of goods of the kind `tid`, whose picture is that kind's.
    static std::string GoodsGift(int seq, std::int64_t tid) {
        std::string gift = test::GiftJson(seq, "goods", 1, kServerNow + 999);
        const std::string category = R"("item_category":"GOOD","item_id":"1")";
        // This rests on the exact text that GiftJson writes. If `category` were not found, the
        // position would be npos and replace would throw std::out_of_range.
        gift.replace(gift.find(category), category.size(),
                     R"("item_category":"GOODS","item_id":")" + std::to_string(tid) + R"(")");
        return gift;
    }
    /// The picture that the first shown row of that kind has at `path`, or none.
    template <class Row>
    static const Sprite* FirstIcon(std::string_view path) {
        const auto rows = FindComponents<Row>();
        if (rows.empty()) return nullptr;
        const auto image = rows.front()->GetObject().Find(path)->template GetComponent<Image>();
        // A disabled image counts as no picture even if it still holds a sprite. A null result can
        // also mean that there is no row at all, so callers check for the row separately.
        return image->IsEnabled() ? image->GetSprite().get() : nullptr;
    }
    /// The box with one gift in it, which holds nothing more to show.
    void OpenWithOneGift() {
        mServer.Answer("usergame/giftlist", Gifts(1, "gift"));
        mServer.Answer("usergame/gift_receive",
                       R"({"receive_title_hint_info":[],"collection_list":[],"new_item_list":[],)"
                       R"("receive_title_allinone_info":[]})");
        Popups().OpenGiftPopup();
        Pump(1);
    }
};

TEST_F(GiftBoxTest, TimeLeftCountsWholeDaysThenHoursThenMinutes) {
    // Only the largest unit is told, rounded down. 30 hours is one day and the other six are
    // dropped, 5 hours 20 minutes is 5 hours, and 40 minutes 59 seconds is 40 minutes. Exactly
    // 86,400 seconds is already a day and not 24 hours.
    const struct {
        std::int64_t seconds;
        std::string_view key;
        int count;
    } cases[] = {{30 * 3600, "{Text_mes_49}", 1},
                 {5 * 3600 + 20 * 60, "{Text_mes_50}", 5},
                 {40 * 60 + 59, "{Text_mes_51}", 40},
                 {86'400, "{Text_mes_49}", 1}};
    for (const auto& each : cases) {
        EXPECT_EQ(GiftTimeLeft(each.seconds), ui::Phrase(each.key, each.count)) << each.seconds;
    }
    // Zero has a sentence of its own, without a number.
    EXPECT_EQ(GiftTimeLeft(0), ui::TextTranslator::Translate("{Text_mes_52}"));
}

TEST_F(GiftBoxTest, AReloadReplacesTheRowsThatAreStillBeingBuilt) {
    mServer.Answer("usergame/giftlist", Gifts(12, "old"));
    Popups().OpenGiftPopup();
    const auto box = FindComponent<PopGiftBox>();
    while (FindComponents<PreGift>().size() < 2) Pump(0.02f);

    // At least two of the old rows exist by now. The new list is asked for at once, so what is
    // left of the twelve must neither be added to nor mixed with it.
    mServer.Answer("usergame/giftlist", Gifts(2, "new"));
    box->GiftDataCheck();
    Pump(2);
    EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"new0", "new1"}));
    // The count follows the new list as well: 2, not 12 or 14.
    EXPECT_EQ(box->ReceivableCount(), 2);
}

TEST_F(GiftBoxTest, TheBulkButtonsAskOnlyWhenThereIsSomethingToDo) {
    const auto lit = [](std::string_view name) {
        return FindObject(name)->GetComponent<Button>()->IsInteractable();
    };
    mServer.Answer("usergame/giftlist", R"({"list_receivable":[],"list_passed":[]})");
    Popups().OpenGiftPopup();
    Pump(1);
    EXPECT_TRUE(Shows("Empty"));
    EXPECT_FALSE(lit("btn_receive_all")) << "it has nothing to receive";
    EXPECT_TRUE(lit("btn_delete_all")) << "it says why it deletes nothing";
    // Both taps must send nothing, but for different reasons: the first button is not
    // interactable, while the second one is and answers with the toast checked below.
    Tap("btn_receive_all");
    Tap("btn_delete_all");
    Pump(1);
    EXPECT_TRUE(mServer.Sent("usergame/gift_receive").empty());
    EXPECT_TRUE(mServer.Sent("usergame/gift_delete").empty());
    EXPECT_TRUE(Shows("Toast"));

    mServer.Answer("usergame/giftlist", Gifts(1, "gift"));
    // The same box is reloaded without being closed, so the receive button has to light up from
    // the new list alone.
    FindComponent<PopGiftBox>()->GiftDataCheck();
    Pump(1);
    EXPECT_TRUE(lit("btn_receive_all"));
}

TEST_F(GiftBoxTest, ASingleGiftShowsWhatItHeldAndTheListIsAskedForAgain) {
    OpenWithOneGift();
    Tap("btn_receive");
    Pump(1);
    EXPECT_EQ(mServer.Sent("usergame/gift_receive").size(), 1U);
    // One request comes from opening the box and the other follows the receipt.
    EXPECT_EQ(mServer.Sent("usergame/giftlist").size(), 2U);
    ASSERT_TRUE(Shows("Popup_GiftIden"));
    EXPECT_EQ(FindComponents<PreGiftIden>().size(), 1U);
}

TEST_F(GiftBoxTest, TheListIsReloadedAfterASingleGiftEvenWhenWhatItHeldIsClosedAtOnce) {
    OpenWithOneGift();
    // The emptied list is queued before the tap, because the reload goes out along with the detail
    // and may be answered before the test could set it later.
    mServer.Answer("usergame/giftlist", R"({"list_receivable":[],"list_passed":[]})");
    Tap("btn_receive");
    // The detail is closed before the list that was asked for with it has come.
    ASSERT_TRUE(RunUntil([&] {
        mWorld->Get<engine::Http>().WaitForTransfers(std::chrono::milliseconds(200));
        return Shows("Popup_GiftIden");
    }));
    FindObject("Popup_GiftIden")->GetComponent<core::UILayer>()->OnClickBtYes();
    Pump(1);
    // Closing the detail must not drop the reload: the second request was sent, and its empty
    // answer has to reach the rows, as the next two checks show.
    EXPECT_EQ(mServer.Sent("usergame/giftlist").size(), 2U);
    EXPECT_TRUE(ShownTitles().empty()) << "the received gift is still listed";
    EXPECT_TRUE(Shows("Empty"));
}

TEST_F(GiftBoxTest, AGiftTappedTwiceBeforeItsAnswerIsAskedForOnce) {
    OpenWithOneGift();
    const auto box = FindComponent<PopGiftBox>();
    // One tap for each way of sending: a single receipt, the bulk receipt and a deletion.
    const std::function<void()> taps[] = {[&] { box->OnClick_Reward(1); },
                                          [&] { box->OnClick(FindObject("btn_receive_all")); },
                                          [&] { box->OnClick_Delete(4, "old"); }};
    for (const auto& receive : taps) {
        // No frame runs between the two calls, so the second one always comes before an answer to
        // the first.
        receive();
        receive();
        Pump(1);
        if (Shows("Popup_GiftIden"))
            FindObject("Popup_GiftIden")->GetComponent<core::UILayer>()->OnClickBtYes();
        // This leaves time for the list that follows a receipt, so that the next kind of tap does
        // not start while the last one is still under way.
        Pump(0.5f);
    }
    // The single and the bulk receipt share this address, which makes two; the deletion has its
    // own.
    EXPECT_EQ(mServer.Sent("usergame/gift_receive").size(), 2U) << "one for each kind of tap";
    EXPECT_EQ(mServer.Sent("usergame/gift_delete").size(), 1U);

    // A refused receipt lets the gift be tapped again.
    const auto errors = std::make_shared<test::FakePopups>();
    // From here on the fake receives what goes through the popup port, so the test can count the
    // refusal and answer it itself.
    core::InstallPort<core::PopupPort>(errors);
    mServer.Answer("usergame/gift_receive", "{}", 507);
    box->OnClick_Reward(1);
    Pump(1);
    ASSERT_EQ(errors->OpenCount(), 1) << "the refusal is told";
    errors->Answer();
    Pump(0.5f);
    box->OnClick_Reward(1);
    Pump(1);
    // Two from the loop, the refused one and the one after it make four. A box that stayed blocked
    // after the refusal would stop at three.
    EXPECT_EQ(mServer.Sent("usergame/gift_receive").size(), 4U);
}

TEST_F(GiftBoxTest, TheBoxFadesWhileWhatAGiftHeldStandsOverItAndComesBackAfter) {
    OpenWithOneGift();
    // The panel is looked up below Popup_Gift, and the same group is read again at the end, so the
    // test follows this box and not another popup's panel.
    const auto frame = FindObject("Popup_Gift")->Find("Panel")->GetComponent<CanvasGroup>();
    ASSERT_TRUE(frame);
    EXPECT_FLOAT_EQ(frame->Alpha(), 1);
    Tap("btn_receive");
    Pump(1);
    ASSERT_TRUE(Shows("Popup_GiftIden"));
    // The box is only made invisible while the detail is up; it is not closed.
    EXPECT_FLOAT_EQ(frame->Alpha(), 0);
    FindObject("Popup_GiftIden")->GetComponent<core::UILayer>()->OnClickBtYes();
    Pump(1);
    EXPECT_FALSE(Shows("Popup_GiftIden"));
    EXPECT_FLOAT_EQ(frame->Alpha(), 1);
}

TEST_F(GiftBoxTest, ARowWithASubTextCutsItsTitleShorterOnTheKoreanService) {
    std::string gift = test::GiftJson(1, "Lanterns over the river", 5, kServerNow + 999);
    // 13 is the length of the replaced text, the key with its quotes, the colon and two empty
    // quotes. The gift thereby gets a line below its title.
    gift.replace(gift.find(R"("contents":"")"), 13, R"("contents":"From the festival")");
    // The list cuts the message at 13 letters, and a row with a line below it at 18 or 12.
    const struct {
        SystemLanguage language;
        std::string title;
    } cases[] = {{SystemLanguage::English, "Lanterns over..."},
                 {SystemLanguage::Korean, "Lanterns ove..."}};
    // Both cuts act one after the other. The list turns the title into "Lanterns over...", which
    // is 16 characters long. That fits within 18 and stays as it is for English, but the limit of
    // 12 on the Korean service cuts it again, to "Lanterns ove" and three dots.
    for (const auto& [language, title] : cases) {
        SCOPED_TRACE(title);
        // The language is set before the box opens, as the rows are filled with titles during the
        // opening.
        Store().SetLanguage(language);
        mServer.Answer("usergame/giftlist",
                       R"({"list_passed":[],"list_receivable":[)" + gift + "]}");
        Popups().OpenGiftPopup();
        Pump(1);
        EXPECT_EQ(ShownTitles(), std::vector<std::string>{title});
        Tap("btnClose");
        Pump(0.5f);
    }
}

TEST_F(GiftBoxTest, TheDetailShowsOnlyTheItemsOfTheGiftItIsOpenedFor) {
    auto gift = records::FromText<records::GiftData>(test::GiftJson(1, "Bundle", 10, 0));
    // Repeating the one item is enough, since only the number of rows is checked.
    gift.gift_item.push_back(gift.gift_item.front());
    gift.gift_item.push_back(gift.gift_item.front());
    Popups().OpenGiftIdenPopup(gift);
    RunFor(0.4f);
    EXPECT_EQ(FindComponents<PreGiftIden>().size(), 3U);
    Tap("btnYes");
    RunFor(0.4f);
    ASSERT_FALSE(Shows("Popup_GiftIden"));

    Popups().OpenGiftIdenPopup(
        records::FromText<records::GiftData>(test::GiftJson(2, "One", 5, 0)));
    RunFor(0.4f);
    // One row and not four: the three of the first gift must be gone when the popup is opened for
    // the second.
    EXPECT_EQ(FindComponents<PreGiftIden>().size(), 1U);
}

TEST_F(GiftBoxTest, ARowFilledForAGiftWithoutAPictureShowsNoneAndNotTheLastGifts) {
    // A kind of goods whose picture is in no bundle.
    auto lost = std::make_shared<records::ItemGoodsData>();
    lost->tid = 77;
    lost->icon_thumnail = "icon_of_nothing";
    Store().itemGoodsData.push_back(lost);

    mServer.Answer("usergame/giftlist", Gifts(1, "gems"));
    Popups().OpenGiftPopup();
    Pump(1);
    // Without this check, the null expected below could also mean that the box shows no pictures
    // at all.
    ASSERT_NE(FirstIcon<PreGift>("Icon/Image"), nullptr) << "gems have their picture";
    mServer.Answer("usergame/giftlist",
                   R"({"list_passed":[],"list_receivable":[)" + GoodsGift(2, 77) + "]}");
    FindComponent<PopGiftBox>()->GiftDataCheck();
    Pump(1);
    // FirstIcon gives null for a missing row too, so the title first proves that the new gift has
    // its row.
    EXPECT_EQ(ShownTitles(), std::vector<std::string>{"goods"});
    EXPECT_EQ(FirstIcon<PreGift>("Icon/Image"), nullptr);
    Tap("btnClose");
    Pump(0.5f);

    // The detail's rows likewise, for an item whose picture is in no bundle.
    auto ticket = std::make_shared<records::TotalItemInfo>();
    // This item has a text that can be found and a picture that cannot, so a row can be recognised
    // by the one while it lacks the other.
    ticket->tid = 404;
    ticket->localization_item_info = "gift_lost_ticket";
    ticket->post_icon_image = "icon_of_nothing";
    Store().totalItemInfoData.push_back(ticket);
    Store().localizationData["gift_lost_ticket"] = "A ticket";
    Popups().OpenGiftIdenPopup(
        records::FromText<records::GiftData>(test::GiftJson(1, "Gems", 10, 0)));
    RunFor(0.4f);
    ASSERT_NE(FirstIcon<PreGiftIden>("Icon"), nullptr);
    Tap("btnYes");
    RunFor(0.4f);
    auto goods = records::FromText<records::GiftData>(GoodsGift(2, 77));
    // Links the gift's item to the record above by its tid, 404.
    goods.gift_item.front()->item_info_id = 404;
    Popups().OpenGiftIdenPopup(goods);
    RunFor(0.4f);
    ASSERT_EQ(FindComponents<PreGiftIden>().size(), 1U);
    // The text shows that the record was found, so the missing picture is not just the result of
    // an unknown item.
    EXPECT_EQ(FindComponent<PreGiftIden>()
                  ->GetObject()
                  .FindDeep("Text_ex")
                  ->GetComponent<Text>()
                  ->GetText(),
              "A ticket");
    EXPECT_EQ(FirstIcon<PreGiftIden>("Icon"), nullptr);
}

TEST_F(GiftBoxTest, TheGiftCountIsWhatTheServerSaysAndNotTheLengthOfTheList) {
    // The list comes a page at a time; the server counts every gift that waits.
    mServer.Answer("usergame/giftlist", R"({"list_passed":[],"list_receivable":[)" +
                                            test::GiftJson(1, "one", 5, kServerNow + 999) +
                                            R"(],"user_info":{"present":4}})");
    Popups().OpenGiftPopup();
    Pump(1);
    EXPECT_EQ(Store().inventory.present.Get(), 4);

    // Gifts writes no user_info, so two rows arrive together with no word about the count.
    mServer.Answer("usergame/giftlist", Gifts(2, "two"));
    FindComponent<PopGiftBox>()->GiftDataCheck();
    Pump(1);
    EXPECT_EQ(ShownTitles().size(), 2U);
    EXPECT_EQ(Store().inventory.present.Get(), 4) << "an answer that does not say keeps the count";
}

TEST_F(GiftBoxTest, TheGiftCheckHandsEachAnswerToItsCaller) {
    const struct {
        const char* button;
        core::PopupRespond answer;
    } cases[] = {{"btnYes", core::PopupRespond::YES},
                 {"btnNo", core::PopupRespond::NO},
                 {"btnClose", core::PopupRespond::CLOSE}};
    for (const auto& each : cases) {
        // Starts empty in each pass, so a popup that closes without calling back fails the
        // comparison instead of repeating the last answer.
        std::optional<core::PopupRespond> answered;
        Popups().OpenGiftCheckPopup(
            [&](core::PopupRespond answer, const std::any&) { answered = answer; });
        RunFor(0.4f);
        ASSERT_TRUE(Shows("Popup_GiftCheck")) << each.button;
        Tap(each.button);
        RunFor(0.4f);
        EXPECT_EQ(answered, each.answer) << each.button;
        EXPECT_FALSE(Shows("Popup_GiftCheck")) << each.button;
    }
}

}  // namespace
}  // namespace quillmere::popups
