#pragma once

#include "platform/quib/bridge/record.h"

namespace quillmere::quib {

QM_ENUM(PermissionViewPermissionCategory, Camera = 1, Contacts = 2, Location = 3, Microphone = 4,
        Phone = 5, Photo = 6, Push = 7, Storage = 8, Common = 9, IDFA = 10, Other = 99999);

/// One permission, as the consent view explains it.
struct PermissionViewUnitData {
    std::string title;
    std::string contents;
    std::string nativePermissionName;
    PermissionViewPermissionCategory permissionCategory{};
    QUIB_RECORD(PermissionViewUnitData, title, contents, nativePermissionName, permissionCategory);

    void Read(const JsonValue& json);
};

/// The contents of the permission-consent view.
struct PermissionViewData {
    std::string contents;
    std::vector<PermissionViewUnitData> permissions;
    std::vector<PermissionViewUnitData> commons;
    QUIB_RECORD(PermissionViewData, contents, permissions, commons);
};

}  // namespace quillmere::quib
