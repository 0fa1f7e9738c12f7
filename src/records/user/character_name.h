#pragma once

#include <string>
#include <string_view>

namespace quillmere::records {

/// A character's family name and given name as one, as each service writes names: one blank
/// between them on the global service, none on the Korean one. The blank stands even when either
/// name is empty, as the story tables' names are shown.
std::string JoinedName(std::string_view family, std::string_view given, bool global);

/// A name that the player gave a character, as it is shown: joined as above, without blanks at
/// either end, so that a name without a family name does not start with one. Empty when it is
/// nothing but blanks.
std::string GivenName(std::string_view family, std::string_view given, bool global);

}  // namespace quillmere::records
