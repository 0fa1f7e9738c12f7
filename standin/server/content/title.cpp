#include "standin/server/content/title.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

constexpr int kHighestFactorIndex = 999;

void Check(bool condition, const std::string& rule) {
    if (!condition) {
        throw std::runtime_error(rule);
    }
}

std::int64_t ParseDate(const std::string& text) {
    const auto fields = SplitFields(text, "-");
    const auto field = [&](std::size_t i) {
        return fields.size() == 3 ? ParseNumber(fields[i]).value_or(0) : 0;
    };
    const auto date = std::chrono::year(field(0)) / field(1) / field(2);
    Check(date.ok(), "a date is written YYYY-MM-DD");
    return std::chrono::sys_seconds(std::chrono::sys_days(date)).time_since_epoch().count();
}

template <typename Parse>
auto ParseList(const Json& json, const char* key, Parse parse) {
    std::vector<decltype(parse(json))> list;
    for (const Json& entry : ListOf(json, key)) {
        list.push_back(parse(entry));
    }
    return list;
}

CastMember ParseCastMember(const Json& json) {
    return {json.at("id"), json.value("hero", false), json.value("last_name", Wording{}),
            json.at("first_name"), json.value("nickname", Wording{})};
}

FactorRule::Milestone ParseMilestone(const Json& json) {
    return {json.at("value"), json.at("plate")};
}

FactorRule ParseFactor(const Json& json) {
    FactorRule factor{.index = json.at("index"),
                      .name = json.at("name"),
                      .character = json.value("character", 0),
                      .start = json.value("start", 0),
                      .max = json.at("max"),
                      .icon = json.value("icon", ""),
                      .plate = json.value("plate", ""),
                      .portrait = json.value("portrait", ""),
                      .milestones = ParseList(json, "milestones", ParseMilestone)};
    Check(factor.index >= 1 && factor.index <= kHighestFactorIndex && factor.max >= 1,
          "a factor needs an index from 1 to 999 and a positive max");
    return factor;
}

DressEffect ParseDressEffect(const Json& json) {
    DressEffect effect{json.at("factor"), json.value("type", 1), json.at("value")};
    Check(effect.type == 1 || effect.type == 2, "a costume's effect adds (1) or subtracts (2)");
    return effect;
}

Dress ParseDress(const Json& json) {
    Dress dress{json.at("id"),
                json.at("character"),
                json.at("slot"),
                json.at("skin"),
                json.value("gems", 0),
                json.value("sale", 0),
                json.value("name", Wording{}),
                ParseList(json, "effects", ParseDressEffect)};
    Check(dress.gems >= 0 && dress.sale >= 0 && dress.sale <= 100,
          "a dress needs a price of 0 or more and a sale from 0 to 100");
    return dress;
}

ClosetCategory ParseClosetCategory(const Json& json) {
    return {json.at("id"), json.value("order", 0), json.at("on"), json.at("off")};
}

DressSet ParseDressSet(const Json& json) {
    return {json.at("id"), json.at("name"), json.at("items").get<std::vector<std::int64_t>>()};
}

ClosetEntry ParseClosetEntry(const Json& json) {
    const bool isSet = json.contains("set");
    return {.id = json.at("id"),
            .character = json.at("character"),
            .category = json.at("category"),
            .order = json.value("order", 0),
            .isSet = isSet,
            .target = isSet ? json.at("set") : json.at("item"),
            .thumbnail = json.at("thumbnail"),
            .tag = json.value("tag", 0),
            .sale = json.value("sale", 0),
            .tip = json.value("tip", Wording{}),
            .foundIn = json.value("found_in", Wording{})};
}

/// Without a section of its own, the closet sells each dress that has a price, by its id.
Closet ParseCloset(const Json& json, const std::vector<Dress>& dresses) {
    if (!json.contains("closet")) {
        Closet closet;
        for (const Dress& dress : dresses) {
            if (dress.gems > 0) {
                closet.entries.push_back({.id = dress.id,
                                          .character = dress.character,
                                          .target = dress.id,
                                          .thumbnail = dress.skin,
                                          .sale = dress.sale});
            }
        }
        return closet;
    }
    const Json& closet = json.at("closet");
    return {ParseList(closet, "categories", ParseClosetCategory),
            ParseList(closet, "sets", ParseDressSet),
            ParseList(closet, "entries", ParseClosetEntry)};
}

/// Every entry names a piece or set, a character and a tab that exist.
void CheckCloset(const Title& title) {
    for (const ClosetEntry& entry : title.closet.entries) {
        const bool known = entry.isSet ? title.FindDressSet(entry.target) != nullptr
                                       : title.FindDress(entry.target) != nullptr;
        Check(known, fmt::format("closet entry {} names no piece or set", entry.id));
        Check(title.FindCastMember(entry.character) != nullptr,
              fmt::format("closet entry {} names no character", entry.id));
        Check(title.closet.categories.empty() ||
                  std::ranges::count(title.closet.categories, entry.category, &ClosetCategory::id) >
                      0,
              fmt::format("closet entry {} names no tab", entry.id));
    }
    for (const DressSet& set : title.closet.sets) {
        for (const std::int64_t item : set.items) {
            Check(title.FindDress(item) != nullptr,
                  fmt::format("costume set {} names no piece {}", set.id, item));
        }
    }
}

SaleItem ParseItem(const Json& json) {
    const std::string kind = json.value("kind", "choice");
    Check(kind == "choice" || kind == "dress" || kind == "look",
          "an item is a choice, a dress or a look");
    SaleItem item{json.at("key"),  json.at("name"), json.at("gems"),
                  kind == "dress", kind == "look",  json.value("dress", std::int64_t{0})};
    Check(item.gems >= 0, "a price cannot be negative");
    Check(item.dress == 0 || item.isDress, "only a dress item puts on a costume");
    return item;
}

Ending ParseEnding(const Json& json) {
    return {json.at("id"), json.at("name"), json.value("summary", Wording{}),
            json.value("hint", Wording{})};
}

Chapter ParseChapter(const Json& json, int number, std::int64_t released) {
    const auto firstScript = json.value("script", fmt::format("UlvoStoryScenario_{}_1", number));
    const auto parseRoute = [&](const Json& route) {
        return Route{route.at("title"), route.at("summary"), route.value("script", firstScript)};
    };
    Chapter chapter{ParseList(json, "routes", parseRoute), json.value("ticket", false),
                    json.contains("published") ? ParseDate(json.at("published")) : released};
    chapter.routes.insert(chapter.routes.begin(), parseRoute(json));
    return chapter;
}

}  // namespace

Title Title::Parse(std::string folderName, const Json& json) {
    using Names = std::vector<std::string>;
    const std::string engine = json.at("engine");
    Check(engine == "classic" || engine == "action", "the engine is \"classic\" or \"action\"");

    Title title{.folder = std::move(folderName),
                .parent = json.value("parent", ""),
                .id = json.at("id"),
                .classic = engine == "classic",
                .released = ParseDate(json.at("released")),
                .publishDay = json.value("publish_day", "comp"),
                .best = json.value("best", false),
                .mature = json.value("mature", false),
                .tags = json.value("tags", Names{}),
                .features = json.value("features", std::set<std::string>{}),
                .name = json.at("name"),
                .tagline = json.at("tagline"),
                .hook = json.contains("hook") ? json.at("hook") : json.at("tagline"),
                .summary = json.at("summary"),
                .progressTip = json.value("progress_tip", Wording{}),
                .trivia = json.value("trivia", std::vector<Wording>{}),
                .cast = ParseList(json, "cast", ParseCastMember),
                .factors = ParseList(json, "factors", ParseFactor),
                .dresses = ParseList(json, "dresses", ParseDress),
                .closet = {},
                .items = ParseList(json, "items", ParseItem),
                .chapters = {},
                .illustrations = json.value("illustrations", Names{}),
                .endings = ParseList(json, "endings", ParseEnding),
                .speech = json.value("speech", Json::array()),
                .sideStories = json.value("side_stories", Json::array()),
                .invitations = json.value("invitations", Json::object()),
                .collection = json.value("collection", Json::array()),
                .storyShops = json.value("story_shops", Json::array())};
    for (const Json& chapter : ListOf(json, "chapters")) {
        title.chapters.push_back(ParseChapter(chapter, title.ChapterCount() + 1, title.released));
    }
    Check(title.id >= 1, "the id must be positive");
    Check(!title.chapters.empty(), "a title needs a chapter");
    for (const SaleItem& item : title.items) {
        Check(item.dress == 0 || title.FindDress(item.dress), "a dress item names one of dresses");
    }
    title.closet = ParseCloset(json, title.dresses);
    CheckCloset(title);
    return title;
}

int Title::PublishedChapters(std::int64_t now) const {
    const auto upcoming = std::ranges::find_if(
        chapters, [now](const Chapter& chapter) { return chapter.published > now; });
    return static_cast<int>(upcoming - chapters.begin());
}

bool Title::HasTag(const std::string& tag) const {
    return std::ranges::find(tags, tag) != tags.end();
}

const SaleItem* Title::FindItem(const std::string& key) const {
    const auto found = std::ranges::find(items, key, &SaleItem::key);
    return found == items.end() ? nullptr : &*found;
}

const SaleItem* Title::FindDressItem(std::int64_t dress) const {
    const auto found = std::ranges::find(items, dress, &SaleItem::dress);
    return dress == 0 || found == items.end() ? nullptr : &*found;
}

const Dress* Title::FindDress(std::int64_t id) const {
    const auto found = std::ranges::find(dresses, id, &Dress::id);
    return found == dresses.end() ? nullptr : &*found;
}

const DressSet* Title::FindDressSet(std::int64_t id) const {
    const auto found = std::ranges::find(closet.sets, id, &DressSet::id);
    return found == closet.sets.end() ? nullptr : &*found;
}

const ClosetEntry* Title::FindClosetEntry(std::int64_t id) const {
    const auto found = std::ranges::find(closet.entries, id, &ClosetEntry::id);
    return found == closet.entries.end() ? nullptr : &*found;
}

const CastMember* Title::FindCastMember(int character) const {
    const auto found = std::ranges::find(cast, character, &CastMember::id);
    return found == cast.end() ? nullptr : &*found;
}

std::vector<int> Title::StartingFactors() const {
    std::vector<int> values;
    for (const FactorRule& factor : factors) {
        const auto count = static_cast<std::size_t>(factor.index);
        values.resize(std::max(values.size(), count));
        values[count - 1] = factor.start;
    }
    return values;
}

}  // namespace quillmere::standin
