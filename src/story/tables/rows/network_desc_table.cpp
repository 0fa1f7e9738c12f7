/*
 * Finds the message for a server status in the localised table, where several rows may share one
 * status.
 */
#include "story/tables/rows/network_desc_table.h"

#include "core/enums.h"
#include "engine/base/format.h"
#include "story/tables/managers/xml_table_manager.h"

namespace quillmere::tables {

QM_ROW(NetworkDescTable, QM_CELL(type), QM_CELL(msg), QM_CELL(desc));

std::string NetworkDescTable::GetDesc(int type, int idx) {
    for (const auto& row : XMLTableManager::Instance().NetworkDescTableInit()) {
        // `idx` drops on matching rows only: from 1, the first match makes it 0 and the second is
        // returned.
        if (row->type == type && idx-- == 0) return row->desc;
    }
    return engine::Format("Error Code : {0}",
                          engine::EnumName(static_cast<core::Enums::NetworkDescTableType>(type)));
}

}  // namespace quillmere::tables
