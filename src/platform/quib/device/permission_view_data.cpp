#include "platform/quib/device/permission_view_data.h"

namespace quillmere::quib {

void PermissionViewUnitData::Read(const JsonValue& json) {
    permissionCategory = PermissionViewPermissionCategory::Other;
    ReadFields(json, *this);
}

}  // namespace quillmere::quib
