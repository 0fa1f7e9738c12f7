/*
 * Shows the gem count on a label while the component is enabled, through a subscription that ends
 * when it is disabled.
 */
#include "ui/widgets/gem_balance.h"

#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/cache_data_manager.h"
#include "session/store.h"
#include "ui/text/wording.h"

namespace quillmere::ui {

std::string WalletAmountText(std::int64_t amount) {
    return session::Store().walletRead ? AmountText(amount) : "–";
}

QM_COMPONENT(GemBalance);

void GemBalance::Describe(engine::Schema<GemBalance>& s) {
    QM_FIELD(mLabel);
}

void GemBalance::OnEnable() {
    // The callback below uses the label unchecked, so nothing is subscribed without one.
    if (!mLabel) return;
    mSubscription.Add(session::Store().inventory.gem.Subscribe(
        *this, [this](int gems) { mLabel->SetText(WalletAmountText(gems)); }));
}

}  // namespace quillmere::ui
