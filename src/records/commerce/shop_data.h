#pragma once

#include "records/record.h"

namespace quillmere::records {

/// The shop's catalogue.
struct ShopProductData {
    /// One product.
    struct ProductList {
        std::int64_t seq_product = 0;
        std::string product_name;
        std::string active_yn;
        std::string tab_id;  ///< "GEM", "SUBSCRIBE" or a package tab
        std::string show_type;
        std::string limit_type;  ///< "ACCOUNT": at most limit_value purchases
        int limit_value = 0;
        std::string pay_type;   ///< "CASH" is real money, anything else gems
        int cost = 0;           ///< gems, or the reference price in the Korean service
        float cost_second = 0;  ///< the reference price in the global service
        std::string aos_key;
        std::string ios_key;
        std::string banner_img;
        int display_order = 0;
        std::string display_yn;
        std::string localization_product_summary;
        std::string localization_product_tip;
        int seq_title = 0;
        std::int64_t require_buy_product = 0;  ///< must have been bought first; 0: none
        std::int64_t time_show_type = 0;
        std::int64_t start_date = 0;
        std::int64_t end_date = 0;
        std::int64_t package_group_id = 0;
        std::string detail_img;
        std::string detail_tip;
        std::string allinone_title;
        std::string is_sale;

        bool IsOffered() const { return IsYes(active_yn) && IsYes(display_yn); }
        /// The reference price as the running service writes it.
        std::string costStr() const;

        static const FieldTable& Fields();
    };

    /// One item that a product gives.
    struct ProductItemList {
        std::int64_t seq_product = 0;
        std::string reward_type;  ///< "NORMAL" or "BONUS"
        std::string item_category;
        std::string item_id;
        int item_qny = 0;
        int seq_title = 0;
        std::int64_t item_info_id = 0;  ///< the tid of a TotalItemInfo

        static const FieldTable& Fields();
    };

    struct PackageTabList {
        std::int64_t package_group_id = 0;
        std::string localization_group_title;

        static const FieldTable& Fields();
    };

    List<ProductList> product_list;
    List<ProductItemList> product_item_list;
    List<PackageTabList> product_package_tab_list;

    static const FieldTable& Fields();
};

/// The user's state of one product. Times are Unix seconds.
struct ShopData {
    std::int64_t seq_product = -1;
    std::optional<double> dailyRewardTimestamp;
    std::optional<double> endDate;
    std::int64_t count = -1;  ///< purchases made

    /// Whether the subscription's daily reward was taken today, in the service's time.
    bool IsGotDailyReward() const;

    static const FieldTable& Fields();
};

}  // namespace quillmere::records
