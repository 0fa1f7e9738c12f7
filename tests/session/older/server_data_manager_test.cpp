/*
 * Checks which of several sales ServerDataManager picks for a title, and how its clock, waits and
 * subscriptions behave as time passes. Both tests reach it through Instance, and its clock is set
 * separately from the Store's.
 */
#include "session/older/server_data_manager.h"

#include "support/services/store_test.h"

namespace quillmere::session {
namespace {

using records::SaleEvent;
using ContentType = SaleEvent::ContentType;
using SaleType = SaleEvent::SaleType;
using OlderStoreTest = test::StoreTest;

Ptr<SaleEvent> Sale(int index, ContentType type, std::vector<int> ids, int flags) {
    auto sale = std::make_shared<SaleEvent>();
    sale->eventIndex = index;
    sale->contentType = type;
    sale->contentIds = std::move(ids);
    sale->SetSaleTypeFlags(flags);
    // A sale runs without end unless a test gives it another date.
    sale->endDate = engine::DateTime::MaxValue();
    return sale;
}

TEST_F(OlderStoreTest, ChoosesTheRunningSaleWithTheLowestIndex) {
    auto& older = ServerDataManager::Instance();
    older.SetServerTimestamp(1'700'000'000);
    // It has the lowest index and covers everything, so it would win each choice if ended sales
    // were not left out.
    const auto ended = Sale(0, ContentType::Total, {}, 7);
    ended->endDate = engine::DateTime::MinValue();
    older.SetSaleEvents({ended, Sale(1, ContentType::Category, {5}, 7),
                         Sale(4, ContentType::Total, {}, 2),
                         Sale(3, ContentType::Title, {5, 5}, 7)});

    // Title 5 is covered by sales 3 and 4, and the lower index wins. The category sale at 1 does
    // not count, although its list holds a 5 too.
    EXPECT_EQ(older.GetSaleEventAnyType(5)->eventIndex, 3);
    EXPECT_EQ(older.GetSaleEvent(6, SaleType::Cloth)->eventIndex, 4);
    // Both bits of 6 must be set: flags 7 have them, flags 2 only one.
    EXPECT_TRUE(older.GetSaleEvent(5, SaleType{6}));
    EXPECT_FALSE(older.GetSaleEvent(6, SaleType{6}));

    int told = 0;
    older.SubscribeSaleEvent(ContentType::Title, 5, [&](const auto&) { ++told; });
    EXPECT_EQ(told, 1);

    const auto title = std::make_shared<records::ResourceTitleData>();
    title->mainTag = {9};
    older.SetListTitleData({{5, title}});
    // Title 5 has a sale, so its main tag 9 counts as having one as well.
    EXPECT_TRUE(older.HasSaleEvent(5) && older.HasSaleEvent(9));
    EXPECT_FALSE(older.HasSaleEvent(0));
}

TEST_F(OlderStoreTest, ItsClockAndWaitsStandStillWhileSubscriptionsRunOut) {
    auto& older = ServerDataManager::Instance();
    Store().SetServerTimestamp(1000);
    older.SetServerTimestamp(1000);
    older.inventory.SetWaitForFreeTime(30);
    older.inventory.AddOrSetSubscribeProduct(1, 0, 1002, true);
    EXPECT_TRUE(older.inventory.hasSubscribe());

    // Four seconds pass the end at 1002, although the older clock still reads 1000.
    RunFor(4);
    EXPECT_EQ(older.serverTimestamp(), 1000);
    EXPECT_EQ(older.inventory.waitForFreeTime(), 30);
    EXPECT_FALSE(older.inventory.hasSubscribe());
}

}  // namespace
}  // namespace quillmere::session
