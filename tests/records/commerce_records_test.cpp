/*
 * Checks two commerce records whose results depend on more than a plain copy of their fields. A
 * product's price text combines the store's language, which picks the amount and its number
 * format, with a translated template that wraps it. A story item turns the kind names given to its
 * constructor into enum values.
 */
#include "records/commerce/shop_data.h"
#include "records/content/story_item.h"
#include "support/services/store_test.h"
#include "ui/text/text_translator.h"

namespace quillmere::records {
namespace {

using CommerceRecordsTest = test::StoreTest;

TEST_F(CommerceRecordsTest, AReferencePriceIsWrittenAsTheRunningServiceWritesMoney) {
    // The angle brackets prove that the amount went through the template; another key would come
    // back as itself and fail the comparison.
    ui::TextTranslator::SetTranslateHandler([](auto, std::string_view key) {
        return key == "{Text_mes_48}" ? std::string("<{0}>") : std::string(key);
    });
    const struct {
        engine::SystemLanguage language;
        int cost;
        float costSecond;
        // Korean takes cost, grouped and without decimals; English takes cost_second with two
        // decimals, even where cost is 0.
        const char* text;
    } cases[] = {
        {engine::SystemLanguage::Korean, 12000, 4.99F, "<12,000>"},
        {engine::SystemLanguage::Korean, 900, 0, "<900>"},
        {engine::SystemLanguage::English, 12000, 4.99F, "<4.99>"},
        {engine::SystemLanguage::English, 0, 10, "<10.00>"},
        {engine::SystemLanguage::English, 0, 1234.5F, "<1,234.50>"},
    };
    for (const auto& [language, cost, costSecond, text] : cases) {
        Store().SetLanguage(language);
        const ShopProductData::ProductList product{.cost = cost, .cost_second = costSecond};
        EXPECT_EQ(product.costStr(), text) << cost << " " << costSecond;
    }
}

TEST_F(CommerceRecordsTest, AStoryItemTakesItsKindsByNameInAnyLetterCase) {
    const PurchaseItem named("a", "Fan", 30, "gem", "Dress", true);
    EXPECT_EQ(named.price_type, Enums::ItemPriceType::GEM);
    EXPECT_EQ(named.type, Enums::ItemType::DRESS);
    EXPECT_TRUE(named.available);

    // A name that matches no member, the empty one included, becomes UNKNOWN instead of an error.
    const PurchaseItem unknown("b", "Fan", 30, "coin", "", false);
    EXPECT_EQ(unknown.price_type, Enums::ItemPriceType::UNKNOWN);
    EXPECT_EQ(unknown.type, Enums::ItemType::UNKNOWN);
}

}  // namespace
}  // namespace quillmere::records
