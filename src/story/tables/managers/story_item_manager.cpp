/*
 * Holds the title's purchasable items by id, each with a flag for ownership. The records are
 * shared, so a purchase marked here shows in a pointer that GetItem handed out before.
 */
#include "story/tables/managers/story_item_manager.h"

#include "engine/base/format.h"
#include "engine/base/log.h"

namespace quillmere::tables {

void StoryItemManager::Initialize(const StoryItems& items,
                                  const std::set<std::string>& obtainItemKeys) {
    mItems.clear();
    std::string listing = "******* 스토리 아이템 리스트 *******";
    for (const auto& [key, item] : items) {
        // Ownership is checked by the map's key, while the item is stored under its own id.
        const bool owned = obtainItemKeys.contains(key);
        AddItem({item->id, item->name, item->price, item->price_type, item->type, owned});
        listing +=
            engine::Format("{0},{1},{2},{3},{4}\n", item->id, item->price,
                           engine::EnumName(item->price_type), engine::EnumName(item->type), owned);
    }
    engine::LogInfo(listing);
}

void StoryItemManager::AddItem(records::PurchaseItem item) {
    const auto stored = std::make_shared<records::PurchaseItem>(std::move(item));
    // The key is read from the stored record because `item` has been moved from. A repeated id
    // replaces the record, and holders of the old one no longer see purchases.
    mItems[stored->id] = stored;
}

std::shared_ptr<records::PurchaseItem> StoryItemManager::GetItem(const std::string& id) const {
    return records::FindIn(mItems, id);
}

void StoryItemManager::BuyItem(const std::string& id) {
    if (const auto item = GetItem(id)) item->available = true;
}

bool StoryItemManager::InitializeFromServer() {
    mItems.clear();
    return true;
}

void StoryItemManager::DebugMsg() const {
    for (const auto& [id, item] : mItems) {
        engine::LogInfo(engine::Format("{0}, {1}, {2}", id, item->price, item->available));
    }
}

}  // namespace quillmere::tables
