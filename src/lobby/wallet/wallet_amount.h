#pragma once

#include <cstdint>
#include <string>

namespace quillmere::lobby {

/// An amount of the wallet as the wallet shows it: "1,250", or a dash until the server has told
/// the wallet, so that no player takes a count that was never read for a balance.
std::string WalletAmountText(std::int64_t amount);

}  // namespace quillmere::lobby
