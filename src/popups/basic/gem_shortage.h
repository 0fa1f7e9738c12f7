#pragma once

#include "core/ports/popup_port.h"
#include "core/scene/popup_manager.h"

namespace quillmere::popups {

/// The gems that the player still lacks for a price, as the shortage guide names them; none when
/// the wallet holds enough and only the server found them short, and the guide then names no
/// amount.
int MissingGems(int price);

/// The one gem-shortage guide, naming the gems still missing (none when `missing` is 0): yes opens
/// the shop on its package tab, and any other answer leads where `otherwise` says. `answered`
/// hears the answer after that.
void OfferGemsFor(int missing, core::NoLeadsTo otherwise,
                  core::PopupManager::CALLBACK answered = {});

}  // namespace quillmere::popups
