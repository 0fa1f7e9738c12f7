#pragma once

#include "standin/server/content/catalogue.h"
#include "standin/server/content/lobby_layout.h"

namespace quillmere::standin {

/// The JSON files that the client downloads, derived from the catalogue for one language. Each
/// member function gives their announcements: name, path and CRC. The client tells a file's kind
/// by a word in its name.
class DataFiles {
public:
    /// Their folder, both in addresses and below the root they are written to.
    static constexpr std::string_view kFolder = "catalogue/";

    struct TitleFiles {
        Json chapters;
        Json bundleList;
        Json homeData;  ///< A list: dresses, factors, gauges, speech lines, side stories and the
                        ///< collection.
    };

    /// Writes the files below `root`.
    DataFiles(const Catalogue& catalogue, Language language, std::filesystem::path root);

    const LobbyLayout& Lobby() const { return mLobby; }
    const Json& StartUpFiles() const { return mStartUpFiles; }
    const TitleFiles& Of(const Title& title) const { return mTitleFiles.at(title.id); }

private:
    Json Publish(const std::string& fileName, const Json& content) const;
    Json PublishInLanguage(const std::string& stem, const Json& content) const;
    /// Also files the texts of the title's side stories.
    TitleFiles PublishTitle(const Title& title);
    Json TitleRecord(const Title& title);
    Json TagRecords();
    /// Files a text for the localisation file and gives back its id.
    std::string AddText(std::string id, Wording wording);

    const Catalogue& mCatalogue;
    Language mLanguage;
    std::filesystem::path mRoot;
    LobbyLayout mLobby;
    std::map<std::string, Wording> mTexts;
    std::map<std::string, int> mTagIds;
    Json mStartUpFiles;
    std::map<int, TitleFiles> mTitleFiles;
};

/// What a costume piece costs in gems; 0 for one that every player has.
int DressPrice(const Title& title, const Dress& dress);

/// A sale item as the title's file and the answer to a purchase describe it.
Json ItemRecord(const Title& title, const SaleItem& item, Language language);

}  // namespace quillmere::standin
