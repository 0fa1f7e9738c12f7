// The row reader never throws, and the packed cells of whatever it returns can be read.

#include <cstdint>

#include "engine/base/log.h"
#include "story/tables/characters/character_table.h"
#include "story/tables/characters/costume_resolution.h"
#include "story/tables/rows/script.h"
#include "story/tables/rows/script_table.h"
#include "story/tables/xml_parser.h"

using namespace quillmere;
using namespace quillmere::tables;

// Reads the same bytes as three kinds of table row and calls the methods that unpack their cells.
// The results are dropped, since a run looks for crashes and escaping exceptions and not for right
// answers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::LogRedirect silence([](engine::LogLevel, std::string_view) {});
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    for (const auto& row : XmlParser::ReadFromText<ScriptTable>(text)) {
        row->GetFaderMaskType();
        row->GetBackgroundPosition();
        row->FindCameraEffect();
    }
    for (const auto& row : XmlParser::ReadFromText<Script>(text)) row->FindParamType("SA_4");
    for (const auto& row : XmlParser::ReadFromText<CharacterTable>(text)) {
        row->Initialize();
        // Two names come from the row's own costume groups and the third is built on its name, so
        // the names asked for follow the input.
        ResolveCostume(*row, BaseDressInfo::Of(*row),
                       {row->GetCostumeGroup(0), row->GetCostumeGroup(1), row->name + "/swim"});
    }
    return 0;
}
