/*
 * Keeps the gem counts and the expiry notice in step with the inventory. OnStart subscribes to
 * three values, the total, the free gems and the expiry text; the first two end in TextGem and the
 * third in ShowExpiry, which measures it against the server's time.
 */
#include "lobby/wallet/gem_script.h"

#include "engine/anim/particle_system.h"
#include "engine/base/format.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "popups/base_popup_manager.h"
#include "records/service_time.h"
#include "session/cache_data_manager.h"
#include "ui/text/wording.h"
#include "ui/widgets/gem_balance.h"

namespace quillmere::lobby {

using namespace engine;
using session::CacheDataManager;

namespace {

constexpr int kLongestShownDays = 30;

struct ExpiryLine {
    std::string text = "D-0";
    bool shown = false;
    bool urgent = false;
};

// Five days left give "D-5", shown but not urgent; one day is urgent too; 45 days give a text that
// stays hidden. Below a day the hours count, or else the minutes, and both are urgent. Under a
// minute, or once the time has passed, the default line stays hidden.
ExpiryLine DescribeExpiry(TimeSpan left) {
    const auto urgent = [](std::string_view key, int count) {
        return ExpiryLine{ui::Phrase(key, count), true, true};
    };
    if (const int days = left.Days(); days > 0) {
        return {Format("D-{0}", days), days <= kLongestShownDays, days == 1};
    }
    if (left.Hours() > 0) return urgent("{Text_mes_Hours}", left.Hours());
    if (left.Minutes() > 0) return urgent("{Text_mes_Minutes}", left.Minutes());
    return {};
}

}  // namespace

QM_COMPONENT(GemScript);

void GemScript::Describe(Schema<GemScript>& s) {
    QM_FIELD(Text_PaidGem);
    QM_FIELD(Text_FreeGem);
    QM_FIELD(Text_Day);
    QM_FIELD(mFreeGemNotice);
    QM_FIELD(mFreeGemDate);
    QM_FIELD(mRedot);
    QM_METHOD(OnClick);
}

void GemScript::OnStart() {
    CacheDataManager::Instance().inventory.SubscribeMiscs(
        *this, [this](int total) { TextGem(total, false); },
        [this](int free) { TextGem(free, true); },
        [this](const std::string& expiry) { ShowExpiry(expiry); });
}

void GemScript::OnClick() {
    popups::BasePopupManager::Instance().OpenShopPopup(Enums::ShopTap::PACKAGE);
}

void GemScript::TextGem(int gem, bool free) {
    (free ? mFreeGem : mPaidGem) = gem;
    // The total and the free count arrive in separate calls. With 50 free gems known and the total
    // still 0, the clamp shows 0 and not -50; a total of 120 then gives 70.
    Text_PaidGem->SetText(ui::WalletAmountText(std::max(mPaidGem - mFreeGem, 0)));
    Text_FreeGem->SetText(ui::WalletAmountText(mFreeGem));
}

void GemScript::ShowExpiry(const std::string& expiry) {
    const DateTime now = records::FromUnixSeconds(CacheDataManager::Instance().serverTimestamp());
    // A text that is no date is read as now, which leaves a span of zero and hides the notice.
    const ExpiryLine line = DescribeExpiry(DateTime::TryParse(expiry).value_or(now) - now);
    Text_Day->SetText(line.text);
    if (mFreeGemDate) mFreeGemDate->SetActive(line.shown);
    if (mFreeGemNotice) mFreeGemNotice->SetActive(line.urgent);
    for (const auto& dot : mRedot) dot->SetActive(line.urgent);
}

QM_COMPONENT(GemEffect);

void GemEffect::Describe(Schema<GemEffect>& s) {
    QM_FIELD(gemParticle);
}

void GemEffect::Set(int count) {
    gemParticle->SetMaxParticles(count);
}

}  // namespace quillmere::lobby
