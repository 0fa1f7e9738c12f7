#pragma once

#include <cstdint>
#include <string>

#include "engine/base/composite_disposables.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Text;
}  // namespace quillmere::engine

namespace quillmere::ui {

/// An amount of the wallet as the wallet shows it: "1,250", or a dash until the server has told
/// the wallet, so that no player takes a count that was never read for a balance.
std::string WalletAmountText(std::int64_t amount);

/// The player's gems on a label, kept up to date, beside a price that the player is asked to pay.
class GemBalance final : public engine::Component {
public:
    static void Describe(engine::Schema<GemBalance>& s);

private:
    void OnEnable() override;
    void OnDisable() override { mSubscription.Dispose(); }

    engine::Ref<engine::Text> mLabel;
    engine::CompositeDisposables mSubscription;
};

}  // namespace quillmere::ui
