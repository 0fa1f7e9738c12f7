#pragma once

#include <optional>

#include "standin/server/content/data_files.h"
#include "standin/server/state/wallet.h"
#include "standin/server/status.h"

namespace quillmere::standin {

/// What all requests share.
struct Service {
    Catalogue catalogue;
    PlayerStore store;
    std::map<Language, DataFiles> dataFiles;
    std::string baseUrl;
    std::string contentUrl;
};

/// One request being answered: its parameters, its player and the state it changes.
/// A parameter that is missing or of the wrong type refuses the request with status 100.
class Call {
public:
    Call(Service& shared, const Json& parameters, std::int64_t time,
         std::optional<Player> player = {});
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    /// Also accepts the number's decimal text.
    int Number(const char* key) const;
    bool Flag(const char* key) const;
    std::string Text(const char* key) const;
    /// None when absent or null.
    std::optional<std::string> OptionalText(const char* key) const;
    /// "language" of the requests that carry it as a number.
    Language RequestedLanguage() const;
    /// "seq_title", which must be released.
    const Title& RequestedTitle() const;

    void SetPlayer(Player player) { mPlayer = std::move(player); }
    Player& GetPlayer() { return mPlayer.value(); }
    Language PlayerLanguage() const { return mPlayer.value().language; }
    const DataFiles& Files() const { return service.dataFiles.at(PlayerLanguage()); }
    const StoryMap& Story(const Title& title) const;
    Wallet& GetWallet();
    /// To be changed in place; `Finish` stores it.
    Progress& ProgressIn(const Title& title);
    /// A copy that is not stored.
    Progress PeekProgress(const Title& title);

    /// Stores what the handler changed and puts the wallet's changes into its result.
    void Finish(Json& datas);

    Service& service;
    const std::int64_t now;
    /// Members for the top level of the answer, beside "status" and "datas".
    Json envelope = Json::object();

private:
    const Json& mParameters;
    std::optional<Player> mPlayer;
    std::optional<Wallet> mWallet;
    std::map<int, Progress> mProgress;
};

/// A path of the game server. Its handler gives the answer's "datas" or throws a `Refusal`.
struct Endpoint {
    enum class Access { Session, Anyone };

    std::string_view path;
    Json (*handle)(Call&);
    Access access = Access::Session;
};

std::vector<Endpoint> AccountEndpoints();
std::vector<Endpoint> LobbyEndpoints();
std::vector<Endpoint> TitleEndpoints();
std::vector<Endpoint> StoryEndpoints();
std::vector<Endpoint> CharacterEndpoints();
std::vector<Endpoint> EventEndpoints();

}  // namespace quillmere::standin
