/*
 * Checks how sales are presented: the end date as the service's players see it, and one card for
 * each title that has sales under way. The fixture sets the store's clock to 100 seconds before
 * the end of the year in UTC. Sale makes an active record that started 1000 seconds before that
 * moment and ends exactly on it, so it is running unless a test changes it.
 */
#include "popups/events/sale_event.h"

#include "engine/scene/assets.h"
#include "engine/text/text.h"
#include "records/content/title_data.h"
#include "records/events/sale_event.h"
#include "session/event_state.h"
#include "support/services/store_test.h"
#include "ui/text/text_container.h"

namespace quillmere::popups {
namespace {

using namespace engine;

constexpr std::int64_t kNewYearsEve = 1'767'225'599;  // 2025-12-31 23:59:59 UTC

class SaleEventTest : public test::StoreTest {
protected:
    SaleEventTest() {
        UsePackedAssets();
        Object::Create("Texts")->AddComponent<ui::TextContainer>();
        ui::TextContainer::instance()->LoadBuiltIn("system");
        Store().SetServerTimestamp(kNewYearsEve - 100);
    }
    static records::Ptr<records::SaleEventData> Sale(int title, std::string desc) {
        auto sale = std::make_shared<records::SaleEventData>();
        sale->seq_title = title;
        sale->active_yn = "Y";
        sale->event_desc = std::move(desc);
        sale->start_date_timeStamp = kNewYearsEve - 1000;
        sale->end_date_timeStamp = kNewYearsEve;
        return sale;
    }
};

TEST_F(SaleEventTest, TheEndIsTheDateOfTheService) {
    Store().SetLanguage(SystemLanguage::Korean);
    // Korea is nine hours ahead of UTC, so 23:59:59 there is already 08:59:59 on the next day, in
    // the next year.
    EXPECT_EQ(SaleEndDate(kNewYearsEve), "2026.01.01");
    Store().SetLanguage(SystemLanguage::English);
    EXPECT_EQ(SaleEndDate(kNewYearsEve), "2025.12.31");
}

TEST_F(SaleEventTest, ATitleHasOneCardWithEachOfItsSalesAndAnUnknownTitleNone) {
    auto title = std::make_shared<records::TitleData>();
    title->localization_name = "title_1";
    Store().localizationData["title_1"] = "The Lantern House";
    // Title 1 is the only one set here, so the sale for title 9 has no title to make a card for.
    Store().SetTitleData(1, title);
    auto ended = Sale(1, "over");
    // 200 seconds before the end of the year is 100 before the store's clock, so this sale is over
    // though still marked active.
    ended->end_date_timeStamp = kNewYearsEve - 200;
    Store().Events().SetSaleEventListData(
        {Sale(1, "first"), Sale(9, "nobody's"), ended, Sale(1, "second")});
    const Ref<Object> list = Instantiate("popups/SaleList", Object::Create("Screen"));
    Step();
    const auto cards = list->GetComponentsInChildren<PreSaleEvent>();
    ASSERT_EQ(cards.size(), 1U);
    EXPECT_EQ(cards[0]->GetObject().FindDeep("Text_summary")->GetComponent<Text>()->GetText(),
              "first\nsecond\n");
}

}  // namespace
}  // namespace quillmere::popups
