/*
 * Turns the packed text cells of a character row into looks, sprite parts and costume answers. The
 * cell writers store the raw text first, and the two base-look cells are parsed into maps at that
 * moment. Initialize then builds partInfo from the layer columns, and both GetPartInfo overloads
 * search that list. Costume groups are not kept in parsed form: each query splits costumeGroupInfo
 * again.
 */
#include "story/tables/characters/character_table.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/log.h"

namespace quillmere::tables {

namespace {

/// The fields of a costume group. A look has the first two.
enum Field : std::size_t { kCostume, kKey, kGroupType, kFieldsRead };
using Fields = std::vector<std::string>;

// Groups are split before fields, so "1,2@a/3,4@b" gives {"1,2", "a"} and {"3,4", "b"}. The commas
// stay inside the costume field for later.
std::vector<Fields> ReadGroups(std::string_view column) {
    if (column == kNotSet) return {};
    std::vector<Fields> groups;
    for (const std::string& group : engine::Split(column, '/')) {
        groups.push_back(engine::Split(group, '@'));
    }
    return groups;
}

/// The fields that a group leaves out are empty.
std::vector<Fields> ReadCostumeGroups(std::string_view column) {
    std::vector<Fields> groups = ReadGroups(column);
    for (Fields& fields : groups) fields.resize(kFieldsRead);
    return groups;
}

// Nullopt means that the group does not exist; a field left out of an existing group comes back as
// an empty string.
std::optional<std::string> FieldOf(std::string_view column, int group, Field field) {
    const auto groups = ReadCostumeGroups(column);
    if (group < 0 || group >= std::ssize(groups)) return std::nullopt;
    return groups[group][field];
}

// Keeps one entry of each look, the one at `layer`. For kBody, which is 2, "-2,-2,5@b1" stores b1
// with part 5. A repeated key keeps its first part, a costume too short for the layer is skipped,
// and an unreadable number is stored as 0 so that the key still exists.
void ReadLooks(std::string_view column, CostumeLayer layer, CharacterTable::Looks& looks) {
    for (const Fields& look : ReadGroups(column)) {
        if (look.size() <= kKey) throw std::invalid_argument("A base look has no key.");
        const auto entries = engine::Split(look[kCostume], ',');
        if (looks.contains(look[kKey])) {
            engine::LogError("CharacterTable : 중복된 커스터마이즈 키 - " + look[kKey]);
        } else if (std::ssize(entries) <= layer) {
            engine::LogError("CharacterTable : too few entries in " + look[kCostume]);
        } else {
            const auto part = engine::TryParseInt(entries[layer]);
            if (!part) engine::LogError("CharacterTable : 잘못된 코스튬 포맷 - " + look[kCostume]);
            looks.Add(look[kKey], part.value_or(0));
        }
    }
}

// The resize lets a cell with a missing number be read without going out of bounds. Each axis
// falls back to 0 on its own: "12,abc" is logged and gives (12, 0).
engine::Vec2 ReadPosition(const std::string& column) {
    auto fields = engine::Split(column, ',');
    fields.resize(2);
    const auto x = engine::TryParseFloat(fields[0]);
    const auto y = engine::TryParseFloat(fields[1]);
    if (!x || !y) engine::LogError("CharacterTable : not a position - " + column);
    return {x.value_or(0), y.value_or(0)};
}

}  // namespace

// Adjacent literals join, so the prefix "body" makes the cells "bodyPos" and "bodyFileName".
#define LAYER_CELLS(prefix, layer)                                   \
    Cell{prefix "Pos", WriteCell<Row, &Row::SetPos<layer>>}, Cell {  \
        prefix "FileName", WriteCell<Row, &Row::SetFileNames<layer>> \
    }

QM_ROW(CharacterTable, QM_CELL(idx), QM_CELL(sur), QM_CELL(name), QM_CELL(nick),
       QM_CELL(characterColor), QM_CELL(costumeGroupInfo),
       Cell{"baseHairGroupInfo", WriteCell<Row, &Row::SetBaseHairGroupInfo>},
       Cell{"baseBodyGroupInfo", WriteCell<Row, &Row::SetBaseBodyGroupInfo>},
       LAYER_CELLS("hair2", kBackHair), LAYER_CELLS("acc1", kAccessory1),
       LAYER_CELLS("body", kBody), LAYER_CELLS("face", kFace), LAYER_CELLS("acc2", kAccessory2),
       LAYER_CELLS("acc3", kAccessory3), LAYER_CELLS("acc4", kAccessory4),
       LAYER_CELLS("hair1", kFrontHair), LAYER_CELLS("acc5", kAccessory5),
       LAYER_CELLS("acc6", kAccessory6), QM_CELL(phoneFaceFileName), QM_CELL(phoneTalkFaceFileName),
       QM_CELL(phoneTalkBoxFileName));

// Numbers restart in each layer and follow the order of the file names: "a/b" in layer 2 gives
// parts (2, 0) and (2, 1). Costume strings refer to parts by these numbers, so reordering the
// names changes what they show.
void CharacterTable::Initialize() {
    partInfo.clear();
    for (int depth = 0; depth < kLayerCount; ++depth) {
        const LayerColumns& columns = layers[depth];
        if (columns.pos == kNotSet || columns.fileNames == kNotSet) continue;
        const engine::Vec2 position = ReadPosition(columns.pos);
        int partIdx = 0;
        for (const std::string& fileName : engine::Split(columns.fileNames, '/')) {
            partInfo.push_back({depth, partIdx++, fileName, position});
        }
    }
}

// The pointer leads into partInfo and is invalid once Initialize runs again. Indices start at 0,
// so "-1" and "-2" entries find nothing.
const PartInfo* CharacterTable::GetPartInfo(int depth, int partIdx) const {
    for (const PartInfo& part : partInfo) {
        if (part.partDepth == depth && part.partIdx == partIdx) return &part;
    }
    return nullptr;
}

const PartInfo* CharacterTable::GetPartInfo(int depth, std::string_view fileName) const {
    for (const PartInfo& part : partInfo) {
        if (part.partDepth == depth && part.fileName == fileName) return &part;
    }
    return nullptr;
}

std::string CharacterTable::GetCostumeGroup(int group) const {
    return FieldOf(costumeGroupInfo, group, kCostume).value_or(kNotSet);
}

std::optional<std::string> CharacterTable::GetCostumeGroup(std::string_view itemKey) const {
    // Groups without a key are padded with an empty one, which an empty itemKey would otherwise
    // match.
    if (itemKey.empty()) return std::nullopt;
    for (const Fields& group : ReadCostumeGroups(costumeGroupInfo)) {
        if (group[kKey] == itemKey) return group[kCostume];
    }
    return std::nullopt;
}

std::string CharacterTable::GetItemKey(int group) const {
    return FieldOf(costumeGroupInfo, group, kKey).value_or("");
}

// One digit from 1 to 4 anywhere in the type field is enough; an empty type or "0" does not count.
bool CharacterTable::HasCostumeBeyondBasic() const {
    return std::ranges::any_of(ReadCostumeGroups(costumeGroupInfo), [](const Fields& group) {
        return group[kGroupType].find_first_of("1234") != std::string::npos;
    });
}

// The raw text is kept as well, because BaseDressInfo::Of needs every layer of the first look,
// while the map holds only the front hair.
void CharacterTable::SetBaseHairGroupInfo(std::string_view text) {
    baseHairGroupInfo = text;
    ReadLooks(text, kFrontHair, baseHairs);
}

void CharacterTable::SetBaseBodyGroupInfo(std::string_view text) {
    baseBodyGroupInfo = text;
    ReadLooks(text, kBody, baseBodies);
}

}  // namespace quillmere::tables
