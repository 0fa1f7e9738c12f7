/*
 * Decides which of two purchase offers the story screen shows and opens the matching popup when
 * one is tapped. Draw works everything out afresh from the store, so it can run at any time; it
 * runs on enabling, on inventory changes and after a successful premium purchase. StandAside works
 * separately on the whole canvas group, so covering the offers does not change which icons are
 * chosen.
 */
#include "story/buff/game_buff_vip.h"

#include "core/ports/ports.h"
#include "core/ports/shop_port.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "popups/base_popup_manager.h"
#include "records/content/title_data.h"
#include "session/cache_data_manager.h"
#include "session/shop_state.h"

namespace quillmere::buff {

using namespace engine;
using popups::BasePopupManager;
using session::CacheDataManager;

namespace {

CacheDataManager& Store() {
    return CacheDataManager::Instance();
}

/// The all-in-one pass of the running title that is on sale, or 0.
std::int64_t TitlePass() {
    const auto& title = Store().currentTitleData();
    return title ? core::Port<core::ShopPort>().GetAllinoneProductID(title->seq_title) : 0;
}

/// The global service's look, or the Korean one.
std::shared_ptr<Sprite> ServiceLook(const std::vector<std::shared_ptr<Sprite>>& looks) {
    // A list too short for the service gives no sprite instead of being read past its end.
    const std::size_t at = Store().isGlobal() ? 0 : 1;
    return at < looks.size() ? looks[at] : nullptr;
}

}  // namespace

QM_COMPONENT(GameBuff_Vip);

void GameBuff_Vip::Describe(Schema<GameBuff_Vip>& s) {
    QM_FIELD(mVipIcon);
    QM_FIELD(mAllinoneIcon);
    QM_FIELD(mVipImage);
    QM_FIELD(mAllinoneImage);
    QM_FIELD(mCanvasGroup);
    QM_METHOD(BuyVIP);
    QM_METHOD(OnClick_Allinone);
}

void GameBuff_Vip::OnEnable() {
    Draw();
    // Old subscriptions are dropped before new ones are made, so one change does not draw twice.
    // The Draw above catches up with whatever changed while the component was disabled.
    mBuffChoice.Dispose();
    mAllinone.Dispose();
    mBuffChoice = Store().inventory.SubscribeBuffChoice(*this, [this](bool) { Draw(); });
    mAllinone = Store().inventory.SubscribeAllinone(*this, [this](bool) { Draw(); });
}

void GameBuff_Vip::OnDisable() {
    mBuffChoice.Dispose();
    mAllinone.Dispose();
}

void GameBuff_Vip::Draw() {
    const auto& title = Store().currentTitleData();
    const bool ownsPass = title && title->allinone_title;
    // Owning the pass rules out both offers, while the premium package rules out only this one, so
    // a premium player can still be offered the pass.
    const bool offerVip = !ownsPass && !Store().Shop().isPremiumPackage();
    const bool offerPass = !ownsPass && TitlePass() != 0;

    mVipIcon->SetActive(offerVip);
    if (offerVip) mVipIcon->SetSprite(ServiceLook(mVipImage));
    mAllinoneIcon->SetActive(offerPass);
    if (offerPass) mAllinoneIcon->SetSprite(ServiceLook(mAllinoneImage));
}

void GameBuff_Vip::BuyVIP() {
    BasePopupManager::Instance().OpenPreminumPackage(Guard([this](bool success) {
        if (success) Draw();
    }));
}

void GameBuff_Vip::OnClick_Allinone() {
    // The pass may have gone off sale while the chapter ran.
    if (const std::int64_t pass = TitlePass()) {
        BasePopupManager::Instance().OpenPackageOne(pass, false);
    } else {
        // TitlePass() is now 0, so drawing again takes the outdated icon away.
        Draw();
    }
}

void GameBuff_Vip::StandAside(Cover by, bool aside) {
    const auto bit = static_cast<std::uint8_t>(by);
    // With Command (1) and Call (4) both set, mCovers is 5. Releasing Call leaves 1, so the offers
    // stay hidden; releasing Command then gives 0 and they return. Setting or releasing the same
    // cover twice changes nothing more.
    mCovers = aside ? mCovers | bit : mCovers & ~bit;
    const bool shown = mCovers == 0;
    mCanvasGroup->SetAlpha(shown ? 1 : 0);
    mCanvasGroup->SetInteractable(shown);
    mCanvasGroup->SetBlocksRaycasts(shown);
}

}  // namespace quillmere::buff
