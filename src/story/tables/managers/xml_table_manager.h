#pragma once

#include <optional>
#include <string>

#include "core/singleton.h"
#include "story/tables/rows/network_desc_table.h"
#include "story/tables/xml_parser.h"

namespace quillmere::tables {

/// The built-in localised tables.
class XMLTableManager final : public core::Singleton<XMLTableManager> {
public:
    /// The server's status messages, in the language of the first call.
    const Rows<NetworkDescTable>& NetworkDescTableInit();
    void Init() { NetworkDescTableInit(); }

    template <class Row>
    static Rows<Row> Load(std::string_view name = Row::Type().element) {
        return XmlParser::Read<Row>(PathOf(name));
    }

private:
    static std::string PathOf(std::string_view name);

    std::optional<Rows<NetworkDescTable>> mNetworkDescTable;
};

}  // namespace quillmere::tables
