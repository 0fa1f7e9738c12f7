#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/tween.h"
#include "engine/base/reactive.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Button;
class CanvasGroup;
class Image;
class Text;
class Toggle;
}  // namespace quillmere::engine
namespace quillmere::records {
struct PurchaseItem;
}

namespace quillmere::classic {

/// What a costume box shows.
struct CostumeInfo {
    int CharacterIdx = 0;
    int GroupIdx = 0;  ///< The group's position in the character's table.
    std::string Costume;
    std::string PurchaseKey;
    std::string CostumeGroupType;
    std::string CostumeName;
    std::string Description;  ///< How to unlock it.

    /// An `Enums::CostumeGroupType`; -1, with an error, for a text that is no integer.
    int GetContainType() const;
};

/// One costume of a list. A click puts it on, if the player may wear it; it buys nothing.
class CostumeBox final : public engine::Component {
public:
    enum class State { None = 0, Wearable = 1, Purchasable = 2, Locked = 4 };
    using Callback = std::function<void()>;
    using TextureCallback = std::function<void(bool made)>;

    static void Describe(engine::Schema<CostumeBox>& s);

    /// False when there is nothing to show, and the box stays as it was. A change or purchase
    /// callback that is left out keeps the one given before.
    bool SetCostumeBox(CostumeInfo costumeInfo, float delay, float fadeDuration,
                       engine::Ease easeType, bool deactiveOnStart, bool refreshTexture,
                       TextureCallback textureCallbackOrNull = {},
                       Callback changeCallbackOrNull = {}, Callback purchaseCallbackOrNull = {});
    /// Shows the last record again, with the thumbnail that it has.
    void Refresh();
    void Dispose() { mStateDisposable.Dispose(); }

    State state() const { return mState.Get(); }
    bool isLocked() const;
    bool isUsed() const;
    bool isDiscounted() const;

    int mBoxOrder = 0;
    /// Kept for the box's holder: the box never runs it.
    Callback mPurchaseCallback;

private:
    struct Fade {
        float seconds;
        engine::Ease ease;
        bool activates;
    };

    void OnEnable() override;
    void OnDisable() override { Dispose(); }

    void RequestThumbnail(float delay, Fade fade, TextureCallback callback);
    State FindState();
    bool IsWorn() const;
    void ShowState();
    void ShowPrice();
    void OnSaleEvent();
    void FadeIn(Fade fade);
    void PutOn();

    engine::Ref<engine::CanvasGroup> mCanvasGroup;
    engine::Ref<engine::Object> mContentPanel;
    engine::Ref<engine::Image> mThumbnailImg;
    engine::Ref<engine::Toggle> mDiscountToggle;
    engine::Ref<engine::Object> mUseImg;
    engine::Ref<engine::Object> mPurchaseGo;
    engine::Ref<engine::Button> mBtn;
    engine::Ref<engine::Text> mNameText;
    engine::Ref<engine::Text> mPriceText;
    engine::Ref<engine::Object> mLockPanel;
    engine::Ref<engine::Text> mLockText;

    std::optional<CostumeInfo> mCostumeInfo;
    std::shared_ptr<records::PurchaseItem> mLinkedItem;
    engine::Property<State> mState;
    engine::Ease mLastEaseType = engine::Ease::OutQuad;
    Callback mChangeCallback;
    engine::Subscription mStateDisposable;
    /// Counts the thumbnails asked for, so that a late one of an earlier costume is dropped.
    int mThumbnailRequests = 0;
};

/// The parts of a purchase question about one costume, for its opener to fill.
class PopupPurchaseItem final : public engine::Component {
public:
    static void Describe(engine::Schema<PopupPurchaseItem>& s);

    engine::Ref<CostumeBox> mCostumeBox;
    engine::Ref<engine::Text> mText;
    engine::Ref<engine::CanvasGroup> mCanvasGroup;
    std::function<void()> mWealthCallback;
};

}  // namespace quillmere::classic
