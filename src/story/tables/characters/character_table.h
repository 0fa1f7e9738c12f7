#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "story/tables/characters/costume.h"
#include "story/tables/row_type.h"

namespace quillmere::tables {

/// One sprite that a layer can show.
struct PartInfo {
    int partDepth = 0;
    int partIdx = 0;
    std::string fileName;
    engine::Vec2 position;
};

/// A character of a classic title: names, costumes, and the sprites of its ten layers.
struct CharacterTable : TableBase {
    /// A look's key, and its front hair or body part. The first is the character's own.
    using Looks = engine::OrderedMap<std::string, int>;

    static const RowType& Type();

    /// Builds `partInfo`, once the row has been read.
    void Initialize();
    const PartInfo* GetPartInfo(int depth, int partIdx) const;
    const PartInfo* GetPartInfo(int depth, std::string_view fileName) const;

    /// The costume string of a group, or "-2". Group 0 is the default costume.
    std::string GetCostumeGroup(int group) const;
    std::optional<std::string> GetCostumeGroup(std::string_view itemKey) const;
    /// Empty when there is no such group.
    std::string GetItemKey(int group) const;
    bool HasCostumeBeyondBasic() const;

    std::string GetCharacterFullName() const;
    /// The colour of the speaker's name, wherever it is shown: the first of `characterColor`
    /// (which may be a gradient), none when the row has none.
    std::optional<engine::Color> NameColor() const;

    const Looks& GetBaseHairs() const { return baseHairs; }
    const Looks& BaseBodies() const { return baseBodies; }
    /// These throw for a look without a key.
    void SetBaseHairGroupInfo(std::string_view text);
    void SetBaseBodyGroupInfo(std::string_view text);

    int idx = kNotSetNumber;
    std::string sur = kNotSet;  ///< The three names may hold "@SUR", "@NAME" and "@NICK" tokens.
    std::string name = kNotSet;
    std::string nick = kNotSet;
    std::string characterColor = kNotSet;
    std::string costumeGroupInfo = kNotSet;   ///< costume@itemKey@type@name[@description]/...
    std::string baseHairGroupInfo = kNotSet;  ///< costume@key[@...]/...
    std::string baseBodyGroupInfo = kNotSet;
    std::string phoneFaceFileName = kNotSet;
    std::string phoneTalkFaceFileName = kNotSet;  ///< Sprite names, separated by "/".
    std::string phoneTalkBoxFileName = kNotSet;

    /// The two columns of a layer, such as `bodyPos` and `bodyFileName`.
    struct LayerColumns {
        std::string pos = kNotSet;
        std::string fileNames = kNotSet;
    };
    std::array<LayerColumns, kLayerCount> layers;
    std::vector<PartInfo> partInfo;

private:
    template <CostumeLayer layer>
    void SetPos(std::string_view text) {
        layers[layer].pos = text;
    }
    template <CostumeLayer layer>
    void SetFileNames(std::string_view text) {
        layers[layer].fileNames = text;
    }

    Looks baseHairs;
    Looks baseBodies;
};

}  // namespace quillmere::tables
