/*
 * Fills the popups that offer energy, gems, hints and auto-play, mostly in return for watching an
 * ad. PopupOffers decides on enabling which offers are shown, from limits and rewards held by
 * ServerDataManager and the user data. The ad popups copy their limits from the same store when
 * enabled and show them beside the count watched. ShowAD then starts a rewarded ad whose callback
 * claims the reward through NetworkStory.
 */
#include "story/classic/popups/offer_popups.h"

#include "engine/base/format.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "net/network_story.h"
#include "platform/ads/quillmere_google_ad_mob_manager.h"
#include "popups/base_popup_manager.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/older/server_data_manager.h"
#include "ui/text/toast.h"
#include "ui/text/wording.h"

namespace quillmere::classic {

using namespace engine;
using platform::QuillmereGoogleAdMobManager;
using session::ServerDataManager;

namespace {

std::string WatchedToday(int count, int limit) {
    return ui::Phrase("{popup_TRD_3}", count, limit);
}

void ClaimEnergy() {
    net::NetworkStory::Instance().Video_AD_StoryEnergy([](const net::Result<>& claimed) {
        // A claim that fails passes without a message.
        if (claimed) ui::Toast("{video_ad_reward_text_2}");
    });
}

}  // namespace

QM_COMPONENT(PopupOffers);
QM_COMPONENT(PopupPurchaseEnergy);
QM_COMPONENT(PopupStoryFreeGem);
QM_COMPONENT(PopupTRD);
QM_COMPONENT(PopupGetHint);
QM_COMPONENT(PopupAutoPlay);

void PopupOffers::Describe(Schema<PopupOffers>& s) {
    s.Base<UILayer>();
    QM_FIELD(mEnergy);
    QM_FIELD(mFreeGem);
    QM_FIELD(mTRD);
    QM_FIELD(mGetHint);
    QM_FIELD(mAutoPlay);
}

void PopupOffers::OnEnable() {
    UILayer::OnEnable();
    const ServerDataManager& store = ServerDataManager::Instance();
    const auto& user = session::CacheDataManager::Instance().userData();
    // Limit and reward must both be above 0: a daily limit of 5 with a reward of 0 still hides the
    // offer.
    mEnergy->SetActive(store.VIDEO_ENERGY_EXCHANGE_DAILY_LIMIT > 0 &&
                       store.VIDEO_ENERGY_EXCHANGE_REWARD > 0);
    mFreeGem->SetActive(store.VIDEO_STORY_FREE_GEM_DAILY_LIMIT > 0 &&
                        store.VIDEO_STORY_FREE_GEM_REWARD > 0);
    mTRD->SetActive(store.VIDEO_VIEW_LIMIT_PER_DAY > 0);
    // The user data can be null, and then the hint offer is hidden.
    mGetHint->SetActive(user && user->videoHintLimitCount > 0);
    mAutoPlay->SetActive(popups::BasePopupManager::Instance().TitlePackageCheck());
}

void PopupPurchaseEnergy::Describe(Schema<PopupPurchaseEnergy>& s) {
    QM_FIELD(mLayer);
    QM_FIELD(mRewardEnergy);
    QM_FIELD(mLimitCount);
    QM_METHOD(ShowAD);
    QM_METHOD(PurchaseEnergy);
}

void PopupPurchaseEnergy::OnEnable() {
    const ServerDataManager& store = ServerDataManager::Instance();
    mEnergyRewardQuantity = store.VIDEO_ENERGY_EXCHANGE_REWARD;
    // Read before the subscription below, whose handler prints it: a count of 2 with a limit of 5
    // gives 2/5.
    mEnergyAdLimitCount = store.VIDEO_ENERGY_EXCHANGE_DAILY_LIMIT;
    mRewardEnergy->SetText(std::to_string(mEnergyRewardQuantity));
    mCountWatch = store.inventory.userVideoEnergyExchange.Subscribe(*this, [this](int count) {
        mCurrentViewCount = count;
        mLimitCount->SetText(Format("{0}/{1}", count, mEnergyAdLimitCount));
    });
}

void PopupPurchaseEnergy::ShowAD() {
    // At 5 of 5 the player gets a message, no ad starts and the popup stays open.
    if (mCurrentViewCount >= mEnergyAdLimitCount) {
        ui::Toast("{video_ad_reward_text_3}");
        return;
    }
    // The callback captures nothing of this popup, which closes on the next line without waiting
    // for the ad.
    QuillmereGoogleAdMobManager::Instance().ShowRewardedAD([](bool) { ClaimEnergy(); });
    mLayer->EndLayer();
}

void PopupStoryFreeGem::Describe(Schema<PopupStoryFreeGem>& s) {
    s.Base<UILayer>();
    QM_FIELD(mRewardText);
    QM_FIELD(mLimitCount);
    QM_METHOD(ShowAD);
}

void PopupStoryFreeGem::OnEnable() {
    UILayer::OnEnable();
    const ServerDataManager& store = ServerDataManager::Instance();
    // The limit has to be in place before the count is watched, since the handler writes both into
    // one phrase.
    mStoryFreeGemLimit = store.VIDEO_STORY_FREE_GEM_DAILY_LIMIT;
    mStoryFreeGemRewardCount = store.VIDEO_STORY_FREE_GEM_REWARD;
    mRewardText->SetText(ui::Phrase("{popup_storyfreegem_4}", mStoryFreeGemRewardCount));
    mCountWatch = store.inventory.userStoryFreeGem.Subscribe(*this, [this](int count) {
        mLimitCount->SetText(WatchedToday(count, mStoryFreeGemLimit));
    });
}

void PopupStoryFreeGem::OnDisable() {
    // Ends the watch, so that a disabled popup no longer rewrites its text; OnEnable starts a new
    // one.
    mCountWatch.Dispose();
    UILayer::OnDisable();
}

void PopupTRD::Describe(Schema<PopupTRD>& s) {
    s.Base<UILayer>();
    QM_FIELD(mLimitCount);
    QM_METHOD(ShowAD);
}

void PopupTRD::OnEnable() {
    UILayer::OnEnable();
    const ServerDataManager& store = ServerDataManager::Instance();
    mTrdLimitCount = store.VIDEO_VIEW_LIMIT_PER_DAY;
    // The count is read once, so unlike the energy and free gem popups this one does not follow
    // later changes while it is open.
    mLimitCount->SetText(WatchedToday(store.mUserVideoAdData->todayCount, mTrdLimitCount));
}

void PopupTRD::ShowAD() {
    // The reward is claimed even if the popup has gone by then.
    QuillmereGoogleAdMobManager::Instance().ShowRewardedAD([popup = Ref(this)](bool) {
        net::NetworkStory::Instance().Video_AD_TRD();
        // The captured Ref tests false once the popup is destroyed, so closing is skipped but the
        // claim above has been sent.
        if (popup) popup->OnClickBtClose();
    });
}

void PopupGetHint::Describe(Schema<PopupGetHint>& s) {
    QM_FIELD(mCountText);
}

void PopupGetHint::ShowCount() {
    // The user data must be present when this is called, as the pointer is dereferenced directly.
    const records::UserData& user = *session::CacheDataManager::Instance().userData();
    // Turns what remains into what is used: a limit of 5 with 3 views left shows 2/5, with the 2
    // in colour.
    const int used = user.videoHintLimitCount - user.videoHintideoRemainView;
    mCountText->SetStyledText(
        Format("<color=#e476FF>{0}</color>/{1}", used, user.videoHintLimitCount));
}

void PopupAutoPlay::Describe(Schema<PopupAutoPlay>& s) {
    s.Base<UILayer>();
    QM_METHOD(GoShop);
}

void PopupAutoPlay::GoShop() {
    popups::BasePopupManager::Instance().OpenShopPopup(Enums::ShopTap::PACKAGE);
    // The popup is only deactivated here, after the shop has been opened on its package tab.
    SetActive(false);
}

}  // namespace quillmere::classic
