/*
 * Lists which JSON keys fill the shop's records and answers two questions about them: how a price
 * is written and whether today's reward was taken. The reader starts at a record's `Fields` and
 * reaches the nested tables through the list members. Each table is built on the first call and
 * shared by later reads.
 */
#include "records/commerce/shop_data.h"

#include "engine/base/format.h"
#include "records/binder.h"
#include "records/service_time.h"
#include "session/cache_data_manager.h"
#include "ui/text/wording.h"

namespace quillmere::records {

std::string ShopProductData::ProductList::costStr() const {
    // The two services use different members: `cost_second` can hold a fraction and is written
    // with "N2", while `cost` is a whole number.
    const std::string amount = session::CacheDataManager::Instance().isGlobal()
                                   ? engine::FormatNumber(cost_second, "N2")
                                   : ui::AmountText(cost);
    return ui::Phrase("{Text_mes_48}", amount);
}

bool ShopData::IsGotDailyReward() const {
    // The missing timestamp is tested first, so it is never dereferenced and means not taken.
    // Calendar dates are compared, not elapsed hours: a reward taken at 23:50 no longer counts at
    // 00:10, twenty minutes later.
    return dailyRewardTimestamp && ServiceTime(*dailyRewardTimestamp).Date() ==
                                       session::CacheDataManager::Instance().serverTime().Date();
}

const FieldTable& ShopProductData::ProductList::Fields() {
    using R = ProductList;
    // `product_name` is filled from "localization_product_name"; a plain "product_name" key would
    // match no entry and be ignored. A `cost` sent as the text "1200" is parsed to 1200.
    static const FieldTable kTable{
        Key<&R::seq_product>("seq_product"),
        Key<&R::product_name>("localization_product_name"),
        Key<&R::active_yn>("active_yn"),
        Key<&R::tab_id>("tab_id"),
        Key<&R::show_type>("show_type"),
        Key<&R::limit_type>("limit_type"),
        Key<&R::limit_value>("limit_value"),
        Key<&R::pay_type>("pay_type"),
        Key<&R::cost>("cost"),
        Key<&R::cost_second>("cost_second"),
        Key<&R::aos_key>("aos_key"),
        Key<&R::ios_key>("ios_key"),
        Key<&R::banner_img>("banner_img"),
        Key<&R::display_order>("display_order"),
        Key<&R::display_yn>("display_yn"),
        Key<&R::localization_product_summary>("localization_product_summary"),
        Key<&R::localization_product_tip>("localization_product_tip"),
        Key<&R::seq_title>("seq_title"),
        Key<&R::require_buy_product>("require_buy_product"),
        Key<&R::time_show_type>("time_show_type"),
        Key<&R::start_date>("start_date"),
        Key<&R::end_date>("end_date"),
        Key<&R::package_group_id>("package_group_id"),
        Key<&R::detail_img>("detail_img"),
        Key<&R::detail_tip>("detail_tip"),
        Key<&R::allinone_title>("allinone_title"),
        Key<&R::is_sale>("is_sale"),
    };
    return kTable;
}

const FieldTable& ShopProductData::ProductItemList::Fields() {
    using R = ProductItemList;
    // `item_id` is a text, so a numeric 1001 in the document is stored as "1001".
    static const FieldTable kTable{
        Key<&R::seq_product>("seq_product"),     Key<&R::reward_type>("reward_type"),
        Key<&R::item_category>("item_category"), Key<&R::item_id>("item_id"),
        Key<&R::item_qny>("item_qny"),           Key<&R::seq_title>("seq_title"),
        Key<&R::item_info_id>("item_info_id"),
    };
    return kTable;
}

const FieldTable& ShopProductData::PackageTabList::Fields() {
    using R = PackageTabList;
    static const FieldTable kTable{
        Key<&R::package_group_id>("package_group_id"),
        Key<&R::localization_group_title>("localization_group_title"),
    };
    return kTable;
}

const FieldTable& ShopProductData::Fields() {
    using R = ShopProductData;
    // A key that is absent or null leaves its list empty.
    static const FieldTable kTable{
        Key<&R::product_list>("product_list"),
        Key<&R::product_item_list>("product_item_list"),
        Key<&R::product_package_tab_list>("product_package_tab_list"),
    };
    return kTable;
}

const FieldTable& ShopData::Fields() {
    using R = ShopData;
    // A null "get_daily_reward_date" leaves the optional empty, which `IsGotDailyReward` reads as
    // not taken. Without a "count" key the member stays -1, distinct from a sent 0.
    static const FieldTable kTable{
        Key<&R::seq_product>("seq_product"),
        Key<&R::dailyRewardTimestamp>("get_daily_reward_date"),
        Key<&R::endDate>("end_date"),
        Key<&R::count>("count"),
    };
    return kTable;
}

}  // namespace quillmere::records
