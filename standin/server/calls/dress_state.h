#pragma once

#include <map>
#include <set>

#include "standin/server/calls/call.h"

namespace quillmere::standin {

/// A player's costumes in one title with skeleton figures.
struct TitleDresses {
    /// Pieces bought; those that cost nothing are everyone's and not listed.
    std::set<std::int64_t> owned;
    /// By character, then by slot: the piece worn. An empty slot shows the character's base look.
    std::map<int, std::map<int, std::int64_t>> worn;
};

/// The player's "dress" document: costume ownership and what is worn, by title id. Classic
/// titles keep both in the title's progress, as their story sells and puts on looks too.
struct DressState {
    std::map<int, TitleDresses> titles;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TitleDresses, owned, worn)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DressState, titles)

inline TitleDresses& DressesIn(Call& call, const Title& title) {
    return call.State<DressState>("dress").titles[title.id];
}

inline bool Owns(const TitleDresses& dresses, const Dress& dress) {
    return dress.price == 0 || dresses.owned.contains(dress.id);
}

/// The piece worn in a slot, or -1.
inline std::int64_t WornIn(const TitleDresses& dresses, int character, int slot) {
    const auto slots = dresses.worn.find(character);
    if (slots == dresses.worn.end()) {
        return -1;
    }
    const auto piece = slots->second.find(slot);
    return piece == slots->second.end() ? -1 : piece->second;
}

}  // namespace quillmere::standin
