// The home's buttons whose screens this client lacks. Whoever builds one moves its entry beside it.

#include "engine/base/log.h"
#include "titlehome/dressroom.h"

namespace quillmere::titlehome {

using engine::NotBuilt;

void Dressroom::OpenSpecialStorySuggestion() {
    NotBuilt("PopupSpecialStorySuggestion");
}

void Dressroom::OpenSummon() {
    NotBuilt("PopCharSummon");
}

}  // namespace quillmere::titlehome
