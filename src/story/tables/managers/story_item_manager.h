#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/singleton.h"
#include "engine/base/ordered_map.h"
#include "records/content/story_item.h"

namespace quillmere::tables {

/// The paid choices and costumes of the title, and which of them the player owns.
class StoryItemManager final : public core::Singleton<StoryItemManager> {
public:
    using StoryItems = engine::OrderedMap<std::string, std::shared_ptr<records::StoryItem>>;

    void Initialize(const StoryItems& items, const std::set<std::string>& obtainItemKeys);

    void AddItem(records::PurchaseItem item);
    std::shared_ptr<records::PurchaseItem> GetItem(const std::string& id) const;
    /// Marks the item as owned, if there is one.
    void BuyItem(const std::string& id);
    /// Forgets the items, which the server's answers then add again.
    bool InitializeFromServer();

    /// Lists the items in the log.
    void DebugMsg() const;

private:
    std::map<std::string, std::shared_ptr<records::PurchaseItem>> mItems;
};

}  // namespace quillmere::tables
