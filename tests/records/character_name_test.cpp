/*
 * Runs the same family and given names through JoinedName and GivenName, which differ only in
 * whether outer blanks survive.
 */
#include "records/user/character_name.h"

#include <gtest/gtest.h>

namespace quillmere::records {
namespace {

TEST(CharacterName, TheTablesNameKeepsItsBlankAndThePlayersNameIsTrimmed) {
    struct Case {
        std::string family, given;
        bool global;
        std::string joined, playerGiven;
    };
    // The global form puts a blank between the parts even when one is empty, so an empty family
    // name gives " Mina" until GivenName trims it. Two blank names trim down to nothing.
    const Case cases[] = {
        {"Kim", "Mina", true, "Kim Mina", "Kim Mina"},
        {"Kim", "Mina", false, "KimMina", "KimMina"},
        {"", "Mina", true, " Mina", "Mina"},
        {"Kim", "", true, "Kim ", "Kim"},
        {" ", " ", false, "  ", ""},
        {"한", "미나", false, "한미나", "한미나"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(JoinedName(each.family, each.given, each.global), each.joined)
            << "'" << each.family << "' '" << each.given << "' " << each.global;
        EXPECT_EQ(GivenName(each.family, each.given, each.global), each.playerGiven)
            << "'" << each.family << "' '" << each.given << "' " << each.global;
    }
}

}  // namespace
}  // namespace quillmere::records
