#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace quillmere::standin {

/// A script that the reader has entered, with the factors they brought to it.
struct Waypoint {
    std::string script;
    std::vector<int> factors;
};

struct ChapterRecord {
    int endCount = 0;
    int route = 0;
    std::int64_t rented = 0;
    std::int64_t rentalEnd = 0;
    std::int64_t bought = 0;
};

/// What the player has changed about a character; an empty look is the default one. The costume
/// that it wears is in the "dress" document.
struct CharacterRecord {
    bool renamed = false;
    std::string lastName;
    std::string firstName;
    std::string nickname;
    std::string baseDress;
};

/// One player's state in one title.
struct Progress {
    bool InChapter() const { return !trail.empty(); }
    bool HasFinished(int number) const {
        const auto found = chapters.find(number);
        return found != chapters.end() && found->second.endCount > 0;
    }

    int chapter = 1;
    int route = 0;
    int furthestChapter = 0;
    int playCount = 0;
    std::int64_t lastPlayed = 0;
    std::int64_t chapterStarted = 0;
    std::int64_t favouriteSince = 0;
    std::vector<int> factors;
    /// The current chapter's scripts in the order entered; empty between chapters.
    std::vector<Waypoint> trail;
    std::map<int, ChapterRecord> chapters;
    std::map<int, CharacterRecord> characters;
    std::set<std::string> items;
    std::set<std::string> illustrations;
    std::map<std::string, std::int64_t> endings;
    /// After the last chapter: the factors it began with, so that reading it again earns no more.
    std::vector<int> replayFactors;
};

// The stored form. A member added later reads as its default from older rows.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Waypoint, script, factors)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChapterRecord, endCount, route, rented, rentalEnd,
                                                bought)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CharacterRecord, renamed, lastName, firstName,
                                                nickname, baseDress)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Progress, chapter, route, furthestChapter,
                                                playCount, lastPlayed, chapterStarted,
                                                favouriteSince, factors, trail, chapters,
                                                characters, items, illustrations, endings,
                                                replayFactors)

}  // namespace quillmere::standin
