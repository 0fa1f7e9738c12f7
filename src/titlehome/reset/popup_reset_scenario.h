#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/scene/ui_layer.h"
#include "engine/base/math.h"

namespace quillmere::core {
class ObjectPool;
}
namespace quillmere::engine {
class ScrollView;
class Text;
class Toggle;
}  // namespace quillmere::engine
namespace quillmere::records {
struct ChapterRouteData;
}

namespace quillmere::titlehome {

/// One chapter of the rewind list: reached or not, where the routes part, and where the player is.
class ResetScenarioItem final : public engine::Component {
public:
    using Entry = std::shared_ptr<records::ChapterRouteData>;

    static void Describe(engine::Schema<ResetScenarioItem>& s);

    bool isUnlocked() const;
    void SetIsUnlocked(bool on);
    bool isSelected() const;
    void SetIsSelected(bool on);
    bool isBranchPoint() const;
    void SetIsBranchPoint(bool on);
    bool isPlayingPoint() const;
    void SetIsPlayingPoint(bool on);

    /// The digits of the shown number, -1 when none shows.
    int chapter() const;
    void SetChapter(int number);
    std::string title() const;
    void SetTitle(std::string_view text);
    std::string description() const;
    void SetDescription(std::string_view text);

    const Entry& data() const { return mData; }
    void SetData(Entry data);
    void refresh();

private:
    void OnCreate() override;
    void ShowSelection(bool selected);

    engine::Ref<engine::Toggle> mToggleUnlock;
    engine::Ref<engine::Toggle> mToggleSelect;
    engine::Ref<engine::Toggle> mToggleBranchTag;
    engine::Ref<engine::Toggle> mTogglePlayingTag;
    engine::Ref<engine::Text> mTextChapter;
    engine::Ref<engine::Text> mTextTitle;
    engine::Ref<engine::Text> mTextDescription;
    engine::Color mSelectionColor{1, 1, 1, 1};
    engine::Color mDeselectionColor{1, 1, 1, 1};

    Entry mData;
};

/// The chapters of the current title, from which the player may go back to one already reached.
class PopupResetScenario final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopupResetScenario>& s);

    /// Call it before showing the popup.
    void Init();
    void Clear();
    engine::Ref<ResetScenarioItem> AddOrSet(ResetScenarioItem::Entry entry);
    engine::Ref<ResetScenarioItem> Get(int chapter) const;
    void Remove(int chapter);
    void SetPlayingPoint(int chapter);

    /// Asks, shows a video, and on its reward moves the player to the pressed row's chapter.
    void OnResetScenario(engine::Ref<engine::Object> pressed);

    /// The list's normalised vertical position that brings a row at `rowY` into view.
    static float ScrollPositionFor(float rowY, float viewportHeight, float contentHeight);
    /// Forgets where the reader stopped in the title's main story, so that the next start begins
    /// where the server has put them.
    static void WipeResumePoint();

private:
    void OnEnable() override;
    void Release(ResetScenarioItem& row);
    void selectItem(engine::Ref<ResetScenarioItem> row);
    void ScrollTo(engine::Ref<ResetScenarioItem> row);
    engine::Task<> ResetTo(ResetScenarioItem::Entry entry);
    engine::Task<> JumpTo(int title, int chapter);

    engine::Ref<core::ObjectPool> mItemPool;
    engine::Ref<engine::Object> mItemRoot;
    engine::Ref<engine::ScrollView> mScrollRect;

    std::map<int, engine::Ref<ResetScenarioItem>> mScenarioItems;
    std::map<int, engine::Ref<engine::Object>> mScenarioObjects;
    /// Selected while the popup was hidden: brought into view once it shows.
    engine::Ref<ResetScenarioItem> mPendingScroll;
    bool mResetting = false;
};

}  // namespace quillmere::titlehome
