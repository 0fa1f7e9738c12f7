/*
 * Tries wardrobe entries on the figures of the title home and puts the figures back afterwards. A
 * classic title shows sprite figures, whose look is a costume string found by the item's key;
 * other titles show skeleton figures, which take the items themselves, grouped by character. A
 * sprite figure is put back by reading its current costume from the character table, so no earlier
 * look is kept here.
 */
#include "core/debug.h"
#include "engine/base/strings.h"
#include "records/content/dress_data.h"
#include "session/store.h"
#include "story/classic/stage/character.h"
#include "story/classic/stage/character_graphic.h"
#include "story/tables/characters/character_table_manager.h"
#include "titlehome/scene.h"

namespace quillmere::titlehome {

using engine::Vec2;
using tables::CharacterTableManager;

namespace {

// Items for characters 7, 3 and 7 give group 3 with one item and group 7 with two, in the order
// they came.
std::map<int, Scene::Dresses> ByCharacter(const Scene::Dresses& items) {
    std::map<int, Scene::Dresses> groups;
    for (const auto& item : items) groups[item->seq_character].push_back(item);
    return groups;
}

bool IsCustomisation(const std::string& skin) {
    return engine::Contains(skin, "Hair_") || engine::Contains(skin, "Body_");
}

}  // namespace

void Scene::PutDressesWithItem(const records::DressRoomData& entry) {
    const Dresses items = entry.items();
    if (items.empty()) return;
    if (session::Store().currentTitleIsClassic()) return PreviewClassicCostume(*items.front());
    for (const auto& [id, group] : ByCharacter(items)) {
        const auto figure = SkeletonFigure(id);
        // A character without a skeleton figure is passed over; the others are still dressed.
        if (!figure) continue;
        if (entry.isSetDresses()) {
            figure->SetDresses(true, {}, group);
        } else {
            figure->PutDresses(true, {}, group);
        }
    }
}

void Scene::PreviewClassicCostume(const records::DressItemData& item) {
    const auto figure = SpriteFigure(item.seq_character);
    if (!figure) return;
    // Hair and body keys are not looked up as costumes, so the figure keeps its look.
    if (IsCustomisation(item.skin)) return Debug::Log("Scene : 커스터마이즈 정보로 동작");

    Debug::Log("Scene : 의상 아이템 정보로 동작");
    const auto& characters = CharacterTableManager::Instance();
    // An unknown key and an empty costume both end up as "" and are logged alike.
    const std::string parts = characters.ItemKeyToCostumeInfo(item.skin).value_or("");
    if (parts.empty()) {
        // The row serves only the log's nickname.
        const auto row = characters.GetCharacterInfo(item.seq_character);
        Debug::LogErrorFormat("Scene : 옷 정보가 없습니다. - character({0}) key({1})",
                              row ? row->nick : "", item.skin);
    }
    figure->SetCharacter(figure->id(), parts, Vec2(0), 1);
}

void Scene::PutDressesWithItemReset(bool classic, const records::DressRoomData& entry,
                                    bool dressSet) {
    const Dresses items = entry.items();
    if (items.empty()) return;
    if (classic) return ShowStoredCostume(items.front()->seq_character);
    for (const auto& [id, group] : ByCharacter(items)) {
        if (const auto figure = SkeletonFigure(id)) {
            figure->ResetDress(id, items.front()->slot_index, dressSet);
        }
    }
}

void Scene::RemoveDressOfCurrentCharacter() {
    ShowStoredCostume(mCharacterId);
}

void Scene::RemoveDressesOfCurrentCharacter(const std::vector<int>& slotIndices) {
    if (const auto figure = SkeletonFigure(mCharacterId)) {
        figure->RemoveDresses(true, true, {}, slotIndices);
    }
}

void Scene::ShowStoredCostume(int id) {
    if (const auto figure = SpriteFigure(id)) {
        figure->SetCharacter(id, CharacterTableManager::Instance().GetCurrentCostumeInfo(id),
                             Vec2(0), 1);
    }
}

}  // namespace quillmere::titlehome
