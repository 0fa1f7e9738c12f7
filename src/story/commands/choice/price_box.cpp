/*
 * Decides whether a choice button carries a price tag and what it says. `SetPrice` picks by state
 * between an owned label, a hidden tag and a price. Only the price is live: it is drawn once and
 * then redrawn through `DrawPrice` whenever the choice buff or the all-in-one pass reports a
 * change, until `Dispose` ends both subscriptions.
 */
#include "story/commands/choice/price_box.h"

#include "engine/base/numbers.h"
#include "engine/canvas/layout_group.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "records/content/title_data.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/event_state.h"

namespace quillmere::commands {

using namespace engine;
using session::CacheDataManager;

namespace {

/// The gem's picture has a margin of its own.
constexpr float kIconPadding = -12;

int Discounted(int price, int percent) {
    // Single precision, rounded down: a double would show another price for some percentages.
    const float share = 1 + static_cast<float>(percent) * -0.01f;
    // Half off a price of 25 is 12.5 and shows 12. More than 100 percent would go below zero and
    // is held at 0; the upper bound keeps the cast within an int.
    return static_cast<int>(std::clamp(std::floor(share * static_cast<float>(price)), 0.f, 2e9f));
}

}  // namespace

QM_COMPONENT(PriceBox);

void PriceBox::Describe(Schema<PriceBox>& s) {
    QM_FIELD(mPriceText);
    QM_FIELD(mWealthIcon);
    QM_FIELD(mSaleTag);
    QM_FIELD(mLayoutGroup);
}

void PriceBox::SetPrice(ChoiceState state, int price, bool useBuff, bool rewardType) {
    mSaleTag->SetActive(false);
    if (state == ChoiceState::AlreadyPurchase) {
        mPriceText->SetLocalizedText("{GAME_2}");
        return Show(true);
    }
    if (state != ChoiceState::AvailablePurchase) {
        // Hidden with the gem's margin, as an owned item's tag has it.
        SetPadding(kIconPadding);
        return SetActive(false);
    }
    // A free choice shows no tag unless it is a reward, and returning here also means that nothing
    // is subscribed.
    if (price == 0 && !rewardType) return SetActive(false);
    Show(price != 0);
    // The flag passed in is ignored and the buff is read afresh, so the same function serves the
    // first draw and both subscriptions.
    const auto redraw = [=, this](bool) {
        DrawPrice(price, useBuff, CacheDataManager::Instance().inventory.buff_choice.Get());
    };
    redraw(false);
    mDisposable = CacheDataManager::Instance().inventory.SubscribeBuffChoice(*this, redraw);
    mAllinoneDisposable = CacheDataManager::Instance().inventory.SubscribeAllinone(*this, redraw);
}

void PriceBox::Dispose() {
    mDisposable.Dispose();
    mAllinoneDisposable.Dispose();
}

void PriceBox::Show(bool withIcon) {
    mWealthIcon->SetActive(withIcon);
    SetPadding(withIcon ? kIconPadding : 0);
    SetActive(true);
}

void PriceBox::SetPadding(float left) {
    Padding padding = mLayoutGroup->GetPadding();
    padding.left = left;
    mLayoutGroup->SetPadding(padding);
}

void PriceBox::DrawPrice(int price, bool useBuff, bool buff) {
    const CacheDataManager& session = CacheDataManager::Instance();
    const auto& title = session.currentTitleData();
    // A price of 0 is tested first in the label, so a free choice keeps its own text even in an
    // all-in-one title.
    if (price == 0 || (title && title->allinone_title)) {
        mSaleTag->SetActive(false);
        return mPriceText->SetLocalizedText(price == 0 ? "{GAME_1}" : "Free");
    }
    const bool buffed = useBuff && buff;
    const bool onSale = useBuff && session.Events().isSaleEvent("SALE_CHOICE");
    // Buff and sale percentages are added, not applied in turn: 20 and 30 make 50, so a price of
    // 100 becomes 50, not 56.
    int percent = buffed ? session.userData()->GetChoiceBuffValue() : 0;
    if (const auto sale =
            onSale ? session.Events().GetSaleEvent("SALE_CHOICE", session.seqTitle) : nullptr) {
        percent += sale->event_value;
    }
    mSaleTag->SetActive(buffed || onSale);
    mPriceText->SetText(std::to_string(percent == 0 ? price : Discounted(price, percent)));
}

}  // namespace quillmere::commands
