#pragma once

namespace quillmere::popups {

/// The gems that the player still lacks for a price, as the shortage guide names them; none when
/// the wallet holds enough and only the server found them short, and the guide then names no
/// amount.
int MissingGems(int price);

/// The shortage guide for a price, naming what is missing: yes leads to the shop, any other answer
/// to the free-gem offers.
void OfferGemsFor(int price);

}  // namespace quillmere::popups
