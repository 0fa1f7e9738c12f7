#include "story/tables/characters/costume_resolution.h"

#include <algorithm>

#include "story/tables/characters/character_table.h"

namespace quillmere::tables {

namespace {

// A part with variants is named like body_01_<body>_<tag>, and a face like face_01_<body>_x_<tag>.
constexpr std::size_t kBodyPiece = 2;
constexpr std::size_t kTagPiece = 3;
constexpr std::size_t kFaceTagPiece = 4;

std::string FirstLookCostume(const std::string& column) {
    return column.substr(0, column.find_first_of("@/"));
}

/// The pieces of the file name of a layer's part; empty when the entry names no part.
std::vector<std::string> NamePieces(const CharacterTable& character, const Costume& costume,
                                    int layer) {
    const auto index = engine::TryParseInt(costume[layer]);
    const PartInfo* part = index ? character.GetPartInfo(layer, *index) : nullptr;
    return part ? engine::Split(part->fileName, '_') : std::vector<std::string>();
}

/// Under a variant tag, a forced part that has variants gives way to the variant of the worn one.
Costume WithoutVariantParts(const CharacterTable& character, const Costume& defaults,
                            Costume forced) {
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (layer == kFace || forced[layer] == kNoPart || forced[layer] == kNotSet) continue;
        const auto pieces = NamePieces(character, forced, layer);
        if (pieces.empty()) {
            forced[layer] = kNoPart;
        } else if (pieces.size() > kTagPiece && defaults[layer] != kNoPart) {
            forced[layer] = kNotSet;
        }
    }
    return forced;
}

void SwitchToVariant(const CharacterTable& character, const std::string& tag, Costume& costume) {
    const auto bodyPieces = NamePieces(character, costume, kBody);
    for (int layer = 0; layer < kLayerCount; ++layer) {
        auto pieces = NamePieces(character, costume, layer);
        const std::size_t tagPiece = layer == kFace ? kFaceTagPiece : kTagPiece;
        if (layer == kAccessory2 || pieces.size() <= tagPiece) continue;
        if (bodyPieces.size() > kBodyPiece) pieces[kBodyPiece] = bodyPieces[kBodyPiece];
        pieces[tagPiece] = tag;
        if (const PartInfo* variant = character.GetPartInfo(layer, engine::Join("_", pieces))) {
            costume[layer] = std::to_string(variant->partIdx);
        }
    }
}

/// Where a costume just repeats the default hair or body, the player's own shows instead.
void RestoreBaseLook(const BaseDressInfo& info, const Costume& base, Costume& costume) {
    const auto isDefault = [&](int layer) { return costume[layer] == info.defaults[layer]; };
    if (std::ranges::all_of(info.baseSet, isDefault)) {
        for (const int layer : info.baseSet) costume[layer] = base[layer];
        return;
    }
    // The two hair layers only fit as a pair.
    if (isDefault(kBackHair) && isDefault(kFrontHair)) {
        costume[kBackHair] = base[kBackHair];
        costume[kFrontHair] = base[kFrontHair];
    }
    for (const int layer : info.baseSet) {
        const bool isHair = layer == kBackHair || layer == kFrontHair;
        if (!isHair && isDefault(layer)) costume[layer] = base[layer];
    }
}

}  // namespace

BaseDressInfo BaseDressInfo::Of(const CharacterTable& character) {
    BaseDressInfo info{.defaults = ReadCostume(character.GetCostumeGroup(0))};
    const Costume look = OverrideCostume({kNotSet, FirstLookCostume(character.baseBodyGroupInfo),
                                          FirstLookCostume(character.baseHairGroupInfo)});
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (look[layer] != kNotSet) info.baseSet.push_back(layer);
    }
    return info;
}

Costume ResolveCostume(const CharacterTable& character, const BaseDressInfo& info,
                       const Outfit& outfit) {
    const auto forcedAndTag = engine::Split(outfit.forced, '/');
    const bool hasTag = forcedAndTag.size() > 1;
    Costume forced = ReadCostume(forcedAndTag[0]);
    if (hasTag) forced = WithoutVariantParts(character, info.defaults, forced);

    // Wearing the default costume shows the player's base look.
    const bool wearsDefault = outfit.worn == character.GetCostumeGroup(0);
    Costume costume =
        OverrideCostume({kNotSet, outfit.base, wearsDefault ? outfit.base : outfit.worn,
                         engine::Join(",", forced)});
    if (hasTag) SwitchToVariant(character, forcedAndTag[1], costume);
    RestoreBaseLook(info, ReadCostume(outfit.base), costume);
    return costume;
}

}  // namespace quillmere::tables
