/*
 * Loads the background groups and parses each group's layer cell once, at load time. Two
 * containers result: the rows, searched by number for width and flips, and the parsed layers,
 * keyed by the number as text. A group counts as valid only if its assets can be fetched, which is
 * tested at each question and not at load.
 */
#include "story/tables/managers/bg_manager.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/object.h"
#include "session/delivery/asset_manager.h"

namespace quillmere::tables {

namespace {

// "sky,0,0,-20,FFFFFF/rain,2,5,0,FFFFFF" gives two layers, the second of type 2 at (5, 0). One
// entry with under five items, or with a type or position that is no integer, refuses the whole
// cell. Items after the fifth are ignored, and the type's range is not checked.
std::optional<std::vector<BGLayerTable>> ReadLayers(std::string_view cell) {
    std::vector<BGLayerTable> layers;
    for (const std::string& entry : engine::Split(cell, '/')) {
        const auto items = engine::Split(entry, ',');
        if (items.size() < 5) return std::nullopt;
        const auto type = engine::TryParseInt(items[1]);
        const auto x = engine::TryParseInt(items[2]);
        const auto y = engine::TryParseInt(items[3]);
        if (!type || !x || !y) return std::nullopt;
        layers.push_back(
            {.name = items[0], .type = *type, .posX = *x, .posY = *y, .hexColor = items[4]});
    }
    return layers;
}

bool CanLoad(const BGLayerTable& layer) {
    if (layer.type == BGLayerTable::kParticle) {
        return static_cast<bool>(session::AssetManager::Instance().getTemplate(layer.name));
    }
    // All types but particles are looked up as a sprite of the layer's name.
    return session::AssetManager::Instance().getObject<engine::Sprite>(layer.name) != nullptr;
}

}  // namespace

QM_ROW(BGGroupTable, QM_CELL(idx), QM_CELL(name), QM_CELL(layer), QM_CELL(isWide), QM_CELL(isFlip));

bool BgManager::InitializeFromAssetBundle(std::string_view fileName) {
    ReleaseManager();
    if (!XmlParser::ReadFromAsset(fileName, mBgGroupTableList)) return false;
    for (const auto& group : mBgGroupTableList) {
        const auto layers = ReadLayers(group->layer);
        // The rows are already complete here, so after a failure IsWide can still answer for a
        // later group that GetBGLayer does not find.
        if (!layers || !mBgGroupTable.emplace(std::to_string(group->idx), *layers).second) {
            engine::LogWarning(engine::Format("{0}: group {1} is repeated or has a bad layer",
                                              fileName, group->idx));
            return false;
        }
    }
    return true;
}

void BgManager::ReleaseManager() {
    mBgGroupTableList.clear();
    mBgGroupTable.clear();
}

std::vector<BGLayerTable> BgManager::GetBGLayer(std::string_view groupIdx) const {
    const auto group = mBgGroupTable.find(groupIdx);
    return group == mBgGroupTable.end() ? std::vector<BGLayerTable>() : group->second;
}

bool BgManager::isValidIndex(std::string_view groupIndex) const {
    const auto layers = GetBGLayer(groupIndex);
    // The test for emptiness is needed because all_of is true for no layers, which would make an
    // unknown group valid.
    return !layers.empty() && std::ranges::all_of(layers, CanLoad);
}

std::optional<std::string> BgManager::FirstValidIndex() const {
    for (const auto& group : mBgGroupTableList) {
        const std::string key = std::to_string(group->idx);
        if (isValidIndex(key)) return key;
    }
    return std::nullopt;
}

bool BgManager::IsWide(std::string_view idx) const {
    const auto group = FindGroup(idx);
    return group && group->isWide == 1;
}

int BgManager::IsFlip(std::string_view idx) const {
    const auto group = FindGroup(idx);
    if (!group) return kNotSetNumber;
    // The mode stands before the first comma: "2,tree/lamp" gives 2, and GetFlips gives "tree" and
    // "lamp". A plain "1" gives 1 and no names.
    return engine::TryParseInt(engine::Split(group->isFlip, ',').front()).value_or(kNotSetNumber);
}

int BgManager::IsFlip(int idx) const {
    // Group 0 is cut off only in this form; the text "0" is looked up like any other.
    return idx == 0 ? kNotSetNumber : IsFlip(std::to_string(idx));
}

std::vector<std::string> BgManager::GetFlips(std::string_view idx) const {
    const auto group = FindGroup(idx);
    if (!group || !engine::Contains(group->isFlip, ',')) return {};
    return engine::Split(group->isFlip.substr(group->isFlip.find(',') + 1), '/');
}

std::vector<std::string> BgManager::GetFlips(int idx) const {
    if (idx == 0) return {};
    return GetFlips(std::to_string(idx));
}

std::shared_ptr<BGGroupTable> BgManager::FindGroup(std::string_view idx) const {
    return FindRow(mBgGroupTableList, &BGGroupTable::idx, engine::TryParseInt(idx));
}

}  // namespace quillmere::tables
