/*
 * Builds the language-dependent path of a built-in table and keeps the status messages after their
 * first load.
 */
#include "story/tables/managers/xml_table_manager.h"

#include "engine/base/format.h"
#include "session/cache_data_manager.h"

namespace quillmere::tables {

const Rows<NetworkDescTable>& XMLTableManager::NetworkDescTableInit() {
    // The optional marks the table as loaded, so one that gave no rows is not read again.
    if (!mNetworkDescTable) mNetworkDescTable = Load<NetworkDescTable>();
    return *mNetworkDescTable;
}

std::string XMLTableManager::PathOf(std::string_view name) {
    return engine::Format("XML/{0}/{1}",
                          engine::EnumName(session::CacheDataManager::Instance().language()), name);
}

}  // namespace quillmere::tables
