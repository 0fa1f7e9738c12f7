#pragma once

#include "standin/server/content/catalogue.h"

namespace quillmere::standin {

/// lobby.json in the forms the client reads, for one language.
class LobbyLayout {
public:
    /// Throws when a row has an unknown layout or lacks a key. Unknown titles are passed over.
    LobbyLayout(const Catalogue& catalogue, Language language);

    Json frame = Json::array();
    Json banners = Json::array();
    Json recommendations = Json::array();
    Json notices = Json::array();
    /// The rows' names by localisation id.
    std::map<std::string, Wording> texts;

private:
    Json BuildRow(const Json& row);
    Json ListTitles(const Json& row) const;
    void AddBanner(const Json& banner, int group, std::string_view viewType);
    void AddRecommendation(const Json& recommendation);
    void AddNotice(const Json& notice);
    std::string LobbyPicture(const Json& owner) const;

    const Catalogue& mCatalogue;
    Language mLanguage;
    int mRowCount = 0;
};

}  // namespace quillmere::standin
