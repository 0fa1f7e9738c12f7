#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/scene/ui_layer.h"

namespace quillmere::core {
class ObjectPool;
}
namespace quillmere::engine {
class Text;
class Toggle;
}  // namespace quillmere::engine
namespace quillmere::records {
struct ChapterRouteData;
}

namespace quillmere::titlehome {

class ResetScenarioItem;

/// The chapters of the current title as the rewind list shows them, each on the route that the
/// reader is on in its chapter and on the first route elsewhere, with no reset to offer.
class PopupInvitation final : public core::UILayer {
public:
    using Entry = std::shared_ptr<records::ChapterRouteData>;

    static void Describe(engine::Schema<PopupInvitation>& s);

    void Init();
    void Clear();
    /// A row replaced under the same chapter goes back to the pool.
    engine::Ref<ResetScenarioItem> AddOrSet(Entry routeData);
    /// Marks the row of that chapter, kept within the number of rows.
    void SetPlayingPoint(int index);
    engine::Ref<ResetScenarioItem> Get(int chapter) const;
    void Remove(int chapter);

    int count() const { return static_cast<int>(mScenarioItems.size()); }

private:
    engine::Ref<core::ObjectPool> mItemPool;
    engine::Ref<engine::Object> mItemRoot;

    std::map<int, engine::Ref<ResetScenarioItem>> mScenarioItems;
    std::map<int, engine::Ref<engine::Object>> mScenarioObjects;
};

/// A character of an invitation list: its name, whether it is invited, and a value out of a
/// maximum.
class InvitationItem final : public engine::Component {
public:
    using Data = std::shared_ptr<records::ChapterRouteData>;

    static void Describe(engine::Schema<InvitationItem>& s);

    bool isInvited() const;
    void SetIsInvited(bool invited);
    std::string characterName() const;
    void SetCharacterName(std::string_view name);
    /// The digits of the text, -1 when it has none.
    int value() const;
    void SetValue(int value);
    int maxValue() const;
    void SetMaxValue(int value);
    const Data& data() const { return mData; }
    void SetData(Data data) { mData = std::move(data); }
    void refresh() {}

private:
    engine::Ref<engine::Toggle> mToggleIsInvited;
    engine::Ref<engine::Text> mTextCharacterName;
    engine::Ref<engine::Text> mTextValue;
    engine::Ref<engine::Text> mTextMaxValue;
    Data mData;
};

/// The number that a text's digits spell, whatever stands between them; -1 when it has none.
int DigitsOf(std::string_view text);

}  // namespace quillmere::titlehome
