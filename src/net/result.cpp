/*
 * Gives an outcome its text, looked up by the status's numeric code.
 */
#include "net/result.h"

#include "story/tables/rows/network_desc_table.h"

namespace quillmere::net {

std::string Outcome::Description() const {
    return tables::NetworkDescTable::GetDesc(Code());
}

}  // namespace quillmere::net
