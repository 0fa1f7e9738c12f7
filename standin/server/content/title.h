#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "standin/server/content/wording.h"

namespace quillmere::standin {

struct CastMember {
    int id = 0;
    bool hero = false;
    Wording lastName;
    Wording firstName;
    Wording nickname;
};

struct FactorRule {
    struct Milestone {
        int value = 0;
        std::string plate;
    };

    int index = 0;
    Wording name;
    int character = 0;
    int start = 0;
    int max = 0;
    std::string icon;
    std::string plate;
    std::string portrait;
    std::vector<Milestone> milestones;
};

struct Dress {
    std::int64_t id = 0;
    int character = 0;
    int slot = 0;
    std::string skin;
};

/// A paid choice or a costume.
struct SaleItem {
    std::string key;
    Wording name;
    int gems = 0;
    bool isDress = false;
    /// The costume of `dresses` that a dress item puts on; 0 for none.
    std::int64_t dress = 0;
};

struct Ending {
    std::string id;
    Wording name;
    Wording summary;
    Wording hint;
};

/// One variant of a chapter.
struct Route {
    Wording title;
    Wording summary;
    std::string firstScript;
};

struct Chapter {
    std::vector<Route> routes;  ///< Never empty.
    bool needsTicket = false;
    std::int64_t published = 0;
};

/// A title as its title.json describes it (docs/content.md).
struct Title {
    /// Throws when the description is incomplete or out of range.
    static Title Parse(std::string folderName, const Json& json);

    /// Chapters count from 1.
    const Chapter& ChapterAt(int number) const { return chapters.at(std::size_t(number) - 1); }
    int ChapterCount() const { return static_cast<int>(chapters.size()); }
    int PublishedChapters(std::int64_t now) const;
    bool HasTag(const std::string& tag) const;
    const SaleItem* FindItem(const std::string& key) const;
    /// The item that sells that costume, if one does.
    const SaleItem* FindDressItem(std::int64_t dress) const;
    const Dress* FindDress(std::int64_t id) const;
    const CastMember* FindCastMember(int character) const;
    /// One value for each index from 1 to the highest.
    std::vector<int> StartingFactors() const;

    std::string folder;
    std::string parent;
    int id = 0;
    bool classic = true;
    std::int64_t released = 0;
    std::string publishDay;
    bool best = false;
    bool mature = false;
    std::vector<std::string> tags;
    std::set<std::string> features;
    Wording name;
    Wording tagline;
    Wording hook;
    Wording summary;
    Wording progressTip;
    std::vector<Wording> trivia;
    std::vector<CastMember> cast;
    std::vector<FactorRule> factors;
    std::vector<Dress> dresses;
    std::vector<SaleItem> items;
    std::vector<Chapter> chapters;
    std::vector<std::string> illustrations;
    std::vector<Ending> endings;
};

}  // namespace quillmere::standin
