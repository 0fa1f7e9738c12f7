/*
 * Loads service.json, lobby.json and the titles of the packed content when it is constructed, and
 * then answers lookups from memory. ReadTitle fills gaps in a short's JSON from its parent before
 * parsing it, and Bundles does the like for the files to download. Story maps are the exception:
 * they are built from those bundles on the first request for a title and language, and kept. A
 * fault in service.json or lobby.json ends construction, while one in a title or a story bundle
 * only brings a warning.
 */
#include "standin/server/content/catalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

// A short takes these from its parent when it lacks them. A key that is not listed here has to
// stand in the short's own title.json.
constexpr const char* kInheritedKeys[] = {"engine",  "features", "cast",   "factors",
                                          "dresses", "closet",   "trivia", "progress_tip"};

/// The kinds of bundle, by a part of their names, that a short may or must bring itself.
constexpr std::string_view kStory = "_story";
constexpr std::string_view kTables = "_tables";

ServiceRules ParseRules(const Json& json) {
    ServiceRules rules{.minimumVersion = json.value("minimum_version", "0"),
                       .serviceTransfer = json.value("service_transfer", false),
                       .goods = {},
                       .chapterGems = json.value("chapter_gems", 0),
                       .rentalHours = json.value("rental_hours", 0),
                       .texts = json.value("texts", std::map<std::string, Wording>{})};
    for (const Json& goods : json.at("goods")) {
        // The braces fill GoodsRule by position, so the order here must follow its members. An
        // entry without "id", "kind" or "max" throws.
        rules.goods.push_back({goods.at("id"), goods.at("kind"), goods.value("start", 0),
                               goods.at("max"), goods.value("recharge_seconds", 0),
                               goods.value("recharge_to", 0)});
    }
    return rules;
}

}  // namespace

// Members are initialised in the order the header declares them: ReadJson needs mContent, and
// ParseRules needs mService, so those declarations must keep their order.
Catalogue::Catalogue(PackedContent content, Warn warn)
    : mContent(std::move(content)),
      mWarn(std::move(warn)),
      mService(ReadJson("service.json")),
      mRules(ParseRules(mService)),
      mLobby(ReadJson("lobby.json")) {
    for (const auto& [path, file] : mContent.Files()) {
        // Only paths such as "titles/rose/title.json" count, and the middle part is the folder.
        const auto segments = SplitFields(path, "/");
        if (segments.size() != 3 || segments[0] != "titles" || segments[2] != "title.json") {
            continue;
        }
        try {
            mTitles.push_back(ReadTitle(segments[1]));
        } catch (const std::exception& error) {
            mWarn(fmt::format("{} is left out: {}", path, error.what()));
        }
    }
    if (mTitles.empty()) {
        mWarn(
            fmt::format("{} lists no usable title", (mContent.Root() / "manifest.json").string()));
    }
    // ReadTitle has searched the list while it was still unsorted, which works because FindTitle
    // looks at one title after another.
    std::ranges::sort(mTitles, {}, &Title::id);
}

Json Catalogue::ReadJson(const std::string& path) const {
    const auto file = mContent.Root() / path;
    const auto text = ReadWholeFile(file);
    if (!text) {
        throw std::runtime_error("cannot read " + file.string());
    }
    try {
        return Json::parse(*text);
    } catch (const Json::parse_error& error) {
        throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
    }
}

Title Catalogue::ReadTitle(const std::string& folder) const {
    const auto read = [this](const std::string& name) {
        return ReadJson(fmt::format("titles/{}/title.json", name));
    };
    Json json = read(folder);
    if (json.contains("parent")) {
        const Json parent = read(json.at("parent"));
        // A key is taken whole or not at all: a short with one factor of its own gets none of its
        // parent's. The parent is read as it stands, so keys that it would take from a parent of
        // its own do not come along.
        for (const char* key : kInheritedKeys) {
            if (!json.contains(key) && parent.contains(key)) {
                json[key] = parent.at(key);
            }
        }
    }
    Title title = Title::Parse(folder, json);
    // The title read first keeps the id; the later one throws and is left out by the constructor.
    if (const Title* other = FindTitle(title.id)) {
        throw std::runtime_error(fmt::format("its id belongs to {}", other->folder));
    }
    return title;
}

const Json& Catalogue::Section(std::string_view name) const {
    // Static, so that the returned reference outlives the call.
    static const Json kNone = Json::object();
    const auto found = mService.find(name);
    return found == mService.end() ? kNone : *found;
}

const Title* Catalogue::FindTitle(int id) const {
    const auto found = std::ranges::find(mTitles, id, &Title::id);
    return found == mTitles.end() ? nullptr : &*found;
}

const Title* Catalogue::FindTitle(const std::string& folder) const {
    const auto found = std::ranges::find(mTitles, folder, &Title::folder);
    return found == mTitles.end() ? nullptr : &*found;
}

std::string Catalogue::Picture(const Title& title, std::initializer_list<std::string_view> kinds,
                               Language language) const {
    for (const std::string_view kind : kinds) {
        const std::string stem = fmt::format("titles/{0}/{0}_{1}", title.folder, kind);
        if (std::string path = mContent.Picture(stem, language); !path.empty()) {
            return path;
        }
    }
    return {};
}

std::vector<std::string> Catalogue::Bundles(const Title& title, Language language) const {
    const auto named = [](const std::string& url, std::string_view kind) {
        // The search starts at the last slash, so a folder whose name contains "_story" does not
        // make all its bundles count as scripts.
        return url.find(kind, url.rfind('/')) != url.npos;
    };
    auto urls = mContent.Bundles("titles/" + title.folder, language);
    if (!title.parent.empty()) {
        // Tables are found by their bare names, so a short that brings its own must not also get
        // its parent's.
        const bool ownTables =
            std::ranges::any_of(urls, [&](const std::string& url) { return named(url, kTables); });
        for (const std::string& url : mContent.Bundles("titles/" + title.parent, language)) {
            if (!named(url, kStory) && !(ownTables && named(url, kTables))) {
                urls.push_back(url);
            }
        }
    }
    return urls;
}

const StoryMap& Catalogue::Story(const Title& title, Language language) {
    // The entry exists before anything is read, so a bundle that fails is warned about once and
    // not tried again; the tables read before the failure stay.
    const auto [entry, isNew] = mStories.try_emplace({title.id, language});
    if (isNew) {
        for (const std::string& url : Bundles(title, language)) {
            try {
                for (const auto& [name, xml] : mContent.ReadTables(url)) {
                    entry->second.AddTable(name, xml);
                }
            } catch (const std::exception& error) {
                mWarn(fmt::format("{}: {}", url, error.what()));
            }
        }
    }
    return entry->second;
}

}  // namespace quillmere::standin
