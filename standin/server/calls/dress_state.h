#pragma once

#include <map>
#include <set>
#include <string>

#include "standin/server/calls/call.h"

namespace quillmere::standin {

/// A player's costumes in one title. A classic title's costumes and looks go by their item key
/// ("Dress_Sion_Festival"), those of the action engine by their dress id ("10122").
struct TitleDresses {
    std::set<std::string> owned;
    /// What each character wears now; a character without an entry wears its usual costume.
    std::map<int, std::string> worn;
    /// In a title of the action engine: by character, then by slot, the dress id worn. An empty
    /// slot shows the character's base look.
    std::map<int, std::map<int, std::int64_t>> slots;
};

/// The player's "dress" document: the costumes that they own and what is put on, by title.
struct Dresses {
    std::map<int, TitleDresses> titles;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TitleDresses, owned, worn, slots)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Dresses, titles)

/// The player's costumes in the title, to be changed in place.
TitleDresses& DressesIn(Call& call, const Title& title);

/// Charges for a costume or a look that the player does not own yet, with one dress ticket when
/// `ticket`, else with `gems`, and makes it theirs. False when they owned it already.
bool BuyDress(Call& call, const Title& title, const std::string& key, int gems, bool ticket,
              std::string_view filedAs = {});

/// What the costumes that the player has bought or been given in the title add to each unique
/// factor: each piece counts once, however it came and whether it is worn or not.
std::map<int, int> CostumeFactors(Call& call, const Title& title);

/// A dress of the action engine that costs nothing is everyone's, unless the story sells it.
inline bool Owns(const Title& title, const TitleDresses& dresses, const Dress& dress) {
    return (dress.gems == 0 && title.FindDressItem(dress.id) == nullptr) ||
           dresses.owned.contains(std::to_string(dress.id));
}

/// The dress worn in a slot, or -1.
inline std::int64_t WornIn(const TitleDresses& dresses, int character, int slot) {
    const auto slots = dresses.slots.find(character);
    if (slots == dresses.slots.end()) {
        return -1;
    }
    const auto piece = slots->second.find(slot);
    return piece == slots->second.end() ? -1 : piece->second;
}

}  // namespace quillmere::standin
