#pragma once

#include <functional>
#include <map>

#include "standin/server/content/packed_content.h"
#include "standin/server/content/story_map.h"
#include "standin/server/content/title.h"

namespace quillmere::standin {

using Warn = std::function<void(const std::string&)>;

/// A kind of goods in the wallet.
struct GoodsRule {
    int id = 0;
    std::string kind;
    int start = 0;
    int max = 0;
    int rechargeSeconds = 0;
    int rechargeTo = 0;
};

/// What service.json says of the whole service. A feature of the server reads its own section.
struct ServiceRules {
    std::string minimumVersion;
    bool serviceTransfer = false;
    std::vector<GoodsRule> goods;
    int chapterGems = 0;
    int rentalHours = 0;
    std::map<std::string, Wording> texts;
};

/// Everything the service offers, read from the packed content.
class Catalogue {
public:
    /// Throws without a usable service.json and lobby.json; a faulty title is left out.
    Catalogue(PackedContent content, Warn warn);

    const PackedContent& Content() const { return mContent; }
    const ServiceRules& Rules() const { return mRules; }
    /// A member of service.json; an empty object when it is absent.
    const Json& Section(std::string_view name) const;
    const Json& Lobby() const { return mLobby; }
    /// By ascending id.
    const std::vector<Title>& Titles() const { return mTitles; }
    const Title* FindTitle(int id) const;
    const Title* FindTitle(const std::string& folder) const;

    /// The first of these kinds of picture that the title has; else empty.
    std::string Picture(const Title& title, std::initializer_list<std::string_view> kinds,
                        Language language) const;
    /// The title's own bundles, then those it borrows from its parent: all but the scripts, and
    /// but the tables when it has tables of its own.
    std::vector<std::string> Bundles(const Title& title, Language language) const;
    /// Read on first use, so that starting does not depend on the size of the catalogue.
    const StoryMap& Story(const Title& title, Language language);

private:
    Json ReadJson(const std::string& path) const;
    Title ReadTitle(const std::string& folder) const;

    PackedContent mContent;
    Warn mWarn;
    Json mService;
    ServiceRules mRules;
    Json mLobby;
    std::vector<Title> mTitles;
    std::map<std::pair<int, Language>, StoryMap> mStories;
};

}  // namespace quillmere::standin
