#pragma once

#include "core/scene/ui_layer.h"
#include "engine/base/event.h"

namespace quillmere::engine {
class Text;
}

// The small offers of a running story. Each reads its limits anew whenever it is shown.
namespace quillmere::classic {

/// The list of the offers, each shown only when it has something to give.
class PopupOffers final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopupOffers>& s);

private:
    void OnEnable() override;

    engine::Ref<engine::Object> mEnergy;
    engine::Ref<engine::Object> mFreeGem;
    engine::Ref<engine::Object> mTRD;
    engine::Ref<engine::Object> mGetHint;
    engine::Ref<engine::Object> mAutoPlay;
};

/// Energy for a video.
class PopupPurchaseEnergy final : public engine::Component {
public:
    static void Describe(engine::Schema<PopupPurchaseEnergy>& s);

    void ShowAD();
    /// Energy is not sold here: this only closes the popup.
    void PurchaseEnergy() { mLayer->EndLayer(); }

private:
    void OnEnable() override;
    void OnDisable() override { mCountWatch.Dispose(); }

    engine::Ref<core::BCLayer> mLayer;
    engine::Ref<engine::Text> mRewardEnergy;
    engine::Ref<engine::Text> mLimitCount;
    int mEnergyRewardQuantity = 0;
    int mEnergyAdLimitCount = 0;
    int mCurrentViewCount = 0;
    engine::Subscription mCountWatch;
};

/// Tells what the free-gem videos give, and how many have been watched today.
class PopupStoryFreeGem final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopupStoryFreeGem>& s);

    /// No request claims this reward, so no video is shown for it.
    void ShowAD() {}

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::Text> mRewardText;
    engine::Ref<engine::Text> mLimitCount;
    int mStoryFreeGemLimit = 0;
    int mStoryFreeGemRewardCount = 0;
    engine::Subscription mCountWatch;
};

/// The title's reward video. Its limit is the server's to enforce.
class PopupTRD final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopupTRD>& s);

    void ShowAD();

private:
    void OnEnable() override;

    engine::Ref<engine::Text> mLimitCount;
    int mTrdLimitCount = 0;
};

/// Shows how many of the title's hint videos have been used.
class PopupGetHint final : public engine::Component {
public:
    static void Describe(engine::Schema<PopupGetHint>& s);

private:
    void OnStart() override { ShowCount(); }
    void OnEnable() override { ShowCount(); }
    void ShowCount();

    engine::Ref<engine::Text> mCountText;
};

/// The auto-play advert, which leads to the shop's packages.
class PopupAutoPlay final : public core::UILayer {
public:
    static void Describe(engine::Schema<PopupAutoPlay>& s);

    void GoShop();
};

}  // namespace quillmere::classic
