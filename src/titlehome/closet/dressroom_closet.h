#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/reactive.h"
#include "engine/scene/component.h"

namespace quillmere::core {
class UILayerEvent;
}
namespace quillmere::engine {
class Button;
}
namespace quillmere::records {
struct DressItemData;
struct DressRoomData;
struct EffectGroupData;
}  // namespace quillmere::records

namespace quillmere::titlehome {

class ClosetContainer;
class ClosetMenuPanel;

/// The closet of the reactive home: the browser, the panel of the costume last tried on, and
/// the previews that the current character wears.
class DressroomCloset {
public:
    using Entry = std::shared_ptr<records::DressRoomData>;
    using Effects = std::vector<std::shared_ptr<records::EffectGroupData>>;
    /// Puts on (true) or takes off the entry last tried on.
    using PutDressHandler = std::function<void(bool on, const Effects& effects)>;

    static void Describe(engine::Schema<DressroomCloset>& s);

    engine::Ref<ClosetMenuPanel> menuCloset() const { return mMenuCloset; }
    engine::Ref<ClosetContainer> closetContainer() const { return mClosetContainer; }
    engine::Ref<engine::Button> btnRemoveAllDresses() const { return mBtnRemoveAllDresses; }
    engine::Ref<core::UILayerEvent> layer() const { return mUILayerEvent; }

    const Entry& recentDressRoomData() const { return mRecentDressRoomData.Get(); }
    void SetRecentDressRoomData(Entry entry) { mRecentDressRoomData.Set(std::move(entry)); }
    /// An empty observer makes none.
    engine::Subscription Subscribe(const engine::Tracked& owner,
                                   std::function<void(const Entry&)> observer) const;

    /// By slot.
    std::map<int, std::shared_ptr<records::DressItemData>>& previewDresses() {
        return mPreviewDresses;
    }

    void ResetMenuPanel();
    void ClearEndLayerCondition();

    PutDressHandler putDressHandler;

private:
    engine::Ref<ClosetMenuPanel> mMenuCloset;
    engine::Ref<ClosetContainer> mClosetContainer;
    engine::Ref<engine::Button> mBtnRemoveAllDresses;
    engine::Ref<core::UILayerEvent> mUILayerEvent;

    engine::Property<Entry> mRecentDressRoomData;
    std::map<int, std::shared_ptr<records::DressItemData>> mPreviewDresses;
};

}  // namespace quillmere::titlehome
