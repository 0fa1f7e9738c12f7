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

/// What wearing a costume does to one factor: type 1 adds the value, 2 subtracts it.
struct DressEffect {
    int factor = 0;
    int type = 1;
    int value = 0;
};

/// A costume piece: a slot's skin for a skeleton figure, or a whole look of a classic one.
struct Dress {
    std::int64_t id = 0;
    int character = 0;
    int slot = 0;
    std::string skin;
    /// Its price in the closet; 0 for one that everyone has, or that is obtained elsewhere.
    int gems = 0;
    /// Percent off.
    int sale = 0;
    Wording name;
    std::vector<DressEffect> effects;
};

/// A tab of the closet.
struct ClosetCategory {
    int id = 0;
    int order = 0;
    std::string buttonOn;
    std::string buttonOff;
};

/// Pieces sold together.
struct DressSet {
    std::int64_t id = 0;
    Wording name;
    std::vector<std::int64_t> items;
};

/// What the closet offers: one piece or a set, filed under a character and a tab.
struct ClosetEntry {
    std::int64_t id = 0;
    int character = 0;
    int category = 0;
    int order = 0;
    bool isSet = false;
    std::int64_t target = 0;  ///< the piece's or the set's id
    std::string thumbnail;
    int tag = 0;
    int sale = 0;
    Wording tip;
    /// Where a piece that is not sold here is found; empty for one that is sold.
    Wording foundIn;
};

struct Closet {
    std::vector<ClosetCategory> categories;
    std::vector<DressSet> sets;
    std::vector<ClosetEntry> entries;
};

/// A paid choice or a costume.
struct SaleItem {
    std::string key;
    Wording name;
    int gems = 0;
    bool isDress = false;
    /// A part of a character's own look, such as a hairstyle, bought apart from the costumes.
    bool isLook = false;
    /// In a title of the action engine, the piece of `dresses` that a dress item sells and puts
    /// on; 0 for none.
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
    /// The item that sells that piece, if one does.
    const SaleItem* FindDressItem(std::int64_t dress) const;
    const CastMember* FindCastMember(int character) const;
    const Dress* FindDress(std::int64_t id) const;
    const DressSet* FindDressSet(std::int64_t id) const;
    const ClosetEntry* FindClosetEntry(std::int64_t id) const;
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
    Closet closet;
    std::vector<SaleItem> items;
    std::vector<Chapter> chapters;
    std::vector<std::string> illustrations;
    std::vector<Ending> endings;
    /// What the characters say in the title's home, as written in title.json.
    Json speech = Json::array();
    /// Its side stories, as written in title.json.
    Json sideStories = Json::array();
    /// Who may invite whom on its home, as written in title.json.
    Json invitations = Json::object();
    /// Its collection, as written in title.json.
    Json collection = Json::array();
    /// Its shops inside the story, as written in title.json.
    Json storyShops = Json::array();
};

}  // namespace quillmere::standin
