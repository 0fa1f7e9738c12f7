#pragma once

#include <string>

namespace quillmere::titlehome {

/// What the home calls a character of a newer title: the name that the player gave it, else its
/// default name, else its figure's full name; empty when it has none of them.
std::string NewerCharacterName(int id);

/// The full name of a newer title's character as its figure has it, whatever the player calls it;
/// empty without a figure. The developer's lines name a character by it.
std::string FigureName(int id);

}  // namespace quillmere::titlehome
