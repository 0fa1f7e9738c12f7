#pragma once

#include "records/record.h"

namespace quillmere::records {

/// One condition of a purchase, evaluated by ConditionManager.
struct PurchaseConditionData {
    std::int64_t tid = -1;
    std::int64_t conditionGroup = -1;
    std::int64_t conditionType = -1;          ///< an Enums::ConditionType
    std::int64_t conditionTypeConfig = -1;    ///< the story kind, item or factor
    std::int64_t conditionConfigFilter = -1;  ///< 1 greater (or seen), 2 smaller (or not seen)
    std::string conditionFilterValue = "-1";  ///< a number, or an ending key
    std::string conditionTitle;
    std::string conditionDescription;

    static const FieldTable& Fields();
};

/// A null entry is kept, because it makes the whole list fail.
using PurchaseConditions = std::vector<std::optional<PurchaseConditionData>>;

/// `price` less `sale` percent, rounded down in single precision.
int DiscountedPrice(int price, int sale);

}  // namespace quillmere::records
