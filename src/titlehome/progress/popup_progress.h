#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/scene/ui_layer.h"
#include "engine/base/composite_disposables.h"

namespace quillmere::core {
class ObjectPool;
}
namespace quillmere::engine {
class Image;
class Text;
class Toggle;
}  // namespace quillmere::engine
namespace quillmere::records {
struct TitleCharacterProgressData;
}

namespace quillmere::titlehome {

class StatusDisplay;

/// One gauge of the progress popup: the sum of a group of factors, which it follows while shown.
class ProgressItem final : public engine::Component {
public:
    using Definition = std::shared_ptr<records::TitleCharacterProgressData>;
    static constexpr int kNoMilestone = -1;

    static void Describe(engine::Schema<ProgressItem>& s);

    const Definition& data() const { return mData; }
    void SetData(Definition data);
    void refresh();

    /// The highest milestone that `value` has reached, counted from 1. A threshold below the one
    /// before it ends the list.
    static int MilestoneFor(const records::TitleCharacterProgressData& gauge, int value);

private:
    void OnEnable() override;
    void OnDisable() override;
    void ShowPlate(const std::string& name);

    engine::Ref<engine::Image> mThumbnail;
    engine::Ref<engine::Image> mMilestonePlate;
    engine::Ref<StatusDisplay> mProgress;

    Definition mData;
    engine::CompositeDisposables mUniqueFactorDisposable;
    engine::Subscription mStoryFactorDisposable;
};

/// How far the player has come in the current title: with its story, and with each character.
class PopupProgress final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopupProgress>& s);

    /// Call it before showing the popup.
    void Init();
    void Clear();
    /// There is one row for each category.
    void AddOrSet(ProgressItem::Definition definition);
    void Remove(int category);

    std::string tip() const;
    void SetTip(std::string_view text);

private:
    void Release(ProgressItem& row);

    engine::Ref<core::ObjectPool> mItemPool;
    engine::Ref<engine::Object> mItemRoot;
    engine::Ref<StatusDisplay> mStoryStatus;
    engine::Ref<engine::Text> mTip;
    engine::Ref<engine::Toggle> mToggleTip;
    engine::Ref<engine::Object> mBtnDate;

    std::map<int, engine::Ref<ProgressItem>> mItems;
};

}  // namespace quillmere::titlehome
