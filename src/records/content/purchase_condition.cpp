/*
 * Computes the sale price used by the closet and binds the records of purchase conditions to their
 * data keys.
 */
#include "records/content/purchase_condition.h"

#include "engine/base/numbers.h"
#include "records/binder.h"

namespace quillmere::records {

int DiscountedPrice(int price, int sale) {
    // A price of 999 at 15 percent gives 85 * 999 = 84915, then 849.15, then 849. Floats hold
    // whole numbers exactly only up to 16777216, so an integer division could differ for larger
    // products.
    const auto hundredths = static_cast<int>((std::int64_t{100} - sale) * price);
    return engine::FloorToInt(static_cast<float>(hundredths) * 0.01F);
}

const FieldTable& PurchaseConditionData::Fields() {
    using R = PurchaseConditionData;
    static const FieldTable kTable{
        Key<&R::tid>("tid"),
        Key<&R::conditionGroup>("condition_group"),
        Key<&R::conditionType>("condition_type"),
        Key<&R::conditionTypeConfig>("condition_type_config"),
        Key<&R::conditionConfigFilter>("condition_config_filter"),
        Key<&R::conditionFilterValue>("condition_filter_value"),
        Key<&R::conditionTitle>("condition_title"),
        Key<&R::conditionDescription>("condition_desc"),
    };
    return kTable;
}

}  // namespace quillmere::records
