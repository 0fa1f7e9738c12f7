#include "standin/server/content/title.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

constexpr int kHighestFactorIndex = 999;

void Check(bool condition, const char* rule) {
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

Dress ParseDress(const Json& json) {
    return {json.at("id"), json.at("character"), json.at("slot"), json.at("skin")};
}

SaleItem ParseItem(const Json& json) {
    SaleItem item{json.at("key"), json.at("name"), json.at("gems"),
                  json.value("kind", "choice") == "dress", json.value("dress", std::int64_t{0})};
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
                .items = ParseList(json, "items", ParseItem),
                .chapters = {},
                .illustrations = json.value("illustrations", Names{}),
                .endings = ParseList(json, "endings", ParseEnding)};
    for (const Json& chapter : ListOf(json, "chapters")) {
        title.chapters.push_back(ParseChapter(chapter, title.ChapterCount() + 1, title.released));
    }
    Check(title.id >= 1, "the id must be positive");
    Check(!title.chapters.empty(), "a title needs a chapter");
    for (const SaleItem& item : title.items) {
        Check(item.dress == 0 || title.FindDress(item.dress), "a dress item names one of dresses");
    }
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
