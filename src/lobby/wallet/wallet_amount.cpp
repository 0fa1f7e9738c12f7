/*
 * Formats a wallet amount, but only once the store says the wallet was read.
 */
#include "lobby/wallet/wallet_amount.h"

#include "session/store.h"
#include "ui/text/wording.h"

namespace quillmere::lobby {

std::string WalletAmountText(std::int64_t amount) {
    return session::Store().walletRead ? ui::AmountText(amount) : "–";
}

}  // namespace quillmere::lobby
