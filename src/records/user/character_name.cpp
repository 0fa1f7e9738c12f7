/*
 * Joins a family and a given name by the service's rule; GivenName trims the result of JoinedName,
 * so the rule lives in one place.
 */
#include "records/user/character_name.h"

#include "engine/base/strings.h"

namespace quillmere::records {

std::string JoinedName(std::string_view family, std::string_view given, bool global) {
    std::string name(family);
    if (global) name += ' ';
    name += given;
    return name;
}

std::string GivenName(std::string_view family, std::string_view given, bool global) {
    return engine::Trim(JoinedName(family, given, global));
}

}  // namespace quillmere::records
