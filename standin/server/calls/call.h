#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <typeinfo>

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
    /// Started for development: the developer panel may end a chapter wherever the reader is.
    bool development = false;
};

/// One request being answered: its parameters, its player and the state it changes.
/// A parameter that is missing or of the wrong type refuses the request with status 100.
class Call {
public:
    Call(Service& shared, const Json& parameters, std::int64_t time,
         std::optional<Player> player = {});
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    /// Whether the request carries the key, with a value that is not null.
    bool Has(const char* key) const;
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
    Language PlayerService() const { return mPlayer.value().service; }
    const DataFiles& Files() const { return service.dataFiles.at(PlayerLanguage()); }
    const StoryMap& Story(const Title& title) const;
    Wallet& GetWallet();
    /// To be changed in place; `Finish` stores it.
    Progress& ProgressIn(const Title& title);
    /// A copy that is not stored.
    Progress PeekProgress(const Title& title);
    /// The player's document of this name, to be changed in place; `Finish` stores it. One that
    /// was never stored starts as `T{}`. `T` converts to and from JSON, and a member added later
    /// should read as its default from older documents.
    template <class T>
    T& State(const std::string& name);
    /// The section of service.json of this name, as `T`; an absent section reads as `{}`.
    template <class T>
    T Settings(std::string_view section) const {
        return service.catalogue.Section(section).get<T>();
    }

    /// Stores what the handler changed and puts the wallet's changes into its result.
    void Finish(Json& datas);

    Service& service;
    const std::int64_t now;
    /// The path being answered; empty for a change made outside a request.
    std::string_view path;
    /// Members for the top level of the answer, beside "status" and "datas".
    Json envelope = Json::object();

private:
    struct Document {
        virtual ~Document() = default;
        virtual nlohmann::json Stored() const = 0;
        virtual const std::type_info& Type() const = 0;
    };
    template <class T>
    struct DocumentOf final : Document {
        nlohmann::json Stored() const override { return value; }
        const std::type_info& Type() const override { return typeid(T); }
        T value;
    };

    const Json& mParameters;
    std::optional<Player> mPlayer;
    std::optional<Wallet> mWallet;
    std::map<int, Progress> mProgress;
    std::map<std::string, std::unique_ptr<Document>> mDocuments;
};

template <class T>
T& Call::State(const std::string& name) {
    auto found = mDocuments.find(name);
    if (found == mDocuments.end()) {
        auto document = std::make_unique<DocumentOf<T>>();
        if (const auto stored = service.store.LoadDocument(GetPlayer(), name)) {
            document->value = stored->template get<T>();
        }
        found = mDocuments.emplace(name, std::move(document)).first;
    }
    if (found->second->Type() != typeid(T)) {
        throw std::logic_error("the document " + name + " is read as two different types");
    }
    return static_cast<DocumentOf<T>&>(*found->second).value;
}

/// Adds what the request did to the player's gems to their gem history (the shop's feature).
void RecordGemHistory(Call& call, const Wallet& wallet);

/// A path of the game server. Its handler gives the answer's "datas" or throws a `Refusal`.
struct Endpoint {
    enum class Access { Session, Anyone };

    std::string_view path;
    Json (*handle)(Call&);
    Access access = Access::Session;
};

/// The paths of one feature of the server. Each feature registers its own, at namespace scope in
/// its calls/NAME_calls.cpp:
///
///     const Feature kVideos({{"video/video", WatchWaitVideo}, ...});
///
/// No two features may serve one path; the server refuses to start when they do.
class Feature {
public:
    enum class Kind {
        Serves,
        /// What the client gets while no feature serves the path: an empty list or a refusal.
        /// A feature that serves the path replaces it.
        StandsIn,
        /// Served only by a server started for development (the developer panel's cheats); any
        /// other server does not know these paths.
        Development,
    };

    explicit Feature(std::vector<Endpoint> endpoints, Kind kind = Kind::Serves);

    /// Every registered path, with those for development only if asked. Throws when two
    /// features serve one.
    static std::map<std::string_view, Endpoint> Registered(bool development = false);
};

}  // namespace quillmere::standin
