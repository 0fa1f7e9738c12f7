/*
 * Keeps the endpoints that features register, and carries one request from its parameters to its
 * stored result. A handler reads parameters through a `Call`, which refuses unfit ones, and
 * changes progress, wallet and documents that the `Call` loads on first use and then keeps.
 * `Finish` writes progress and documents back, so it has to run after the handler's last change.
 */
#include "standin/server/calls/call.h"

#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

struct Registry {
    std::vector<Endpoint> served;
    std::vector<Endpoint> standIns;
    std::vector<Endpoint> development;
};

// Built on first use: features register while the program's statics are being made.
Registry& Paths() {
    static Registry registry;
    return registry;
}

}  // namespace

Feature::Feature(std::vector<Endpoint> endpoints, Kind kind) {
    auto& list = kind == Kind::Serves        ? Paths().served
                 : kind == Kind::Development ? Paths().development
                                             : Paths().standIns;
    list.insert(list.end(), endpoints.begin(), endpoints.end());
}

std::map<std::string_view, Endpoint> Feature::Registered(bool development) {
    // The keys are views into the endpoints' path texts, so those texts must outlive the map, as
    // string literals do.
    std::map<std::string_view, Endpoint> paths;
    const auto serve = [&paths](const std::vector<Endpoint>& endpoints) {
        for (const Endpoint& endpoint : endpoints) {
            // `emplace` leaves an existing entry alone and reports false, which here means that
            // the path is already taken.
            if (!paths.emplace(endpoint.path, endpoint).second) {
                throw std::logic_error(std::string("two features serve ") +
                                       std::string(endpoint.path));
            }
        }
    };
    serve(Paths().served);
    if (development) serve(Paths().development);
    for (const Endpoint& endpoint : Paths().standIns) {
        paths.emplace(endpoint.path, endpoint);
    }
    return paths;
}

Call::Call(Service& shared, const Json& parameters, std::int64_t time, std::optional<Player> player)
    : service(shared), now(time), mParameters(parameters), mPlayer(std::move(player)) {}

bool Call::Has(const char* key) const {
    const auto found = mParameters.find(key);
    return found != mParameters.end() && !found->is_null();
}

int Call::Number(const char* key) const {
    const auto found = mParameters.find(key);
    Require(found != mParameters.end(), Status::BadParameter);
    // A string is parsed by its content and any other value by its JSON text, so 7 and "7" read
    // alike.
    const auto number = ParseNumber(found->is_string() ? found->get<std::string>() : found->dump());
    Require(number.has_value(), Status::BadParameter);
    return *number;
}

bool Call::Flag(const char* key) const {
    const auto found = mParameters.find(key);
    Require(found != mParameters.end() && found->is_boolean(), Status::BadParameter);
    return *found;
}

std::string Call::Text(const char* key) const {
    const auto text = OptionalText(key);
    Require(text.has_value(), Status::BadParameter);
    return *text;
}

std::optional<std::string> Call::OptionalText(const char* key) const {
    const auto found = mParameters.find(key);
    if (found == mParameters.end() || found->is_null()) {
        return std::nullopt;
    }
    Require(found->is_string(), Status::BadParameter);
    return found->get<std::string>();
}

Language Call::RequestedLanguage() const {
    const auto language = static_cast<Language>(Number("language"));
    Require(language == Language::Korean || language == Language::English, Status::BadParameter);
    return language;
}

const Title& Call::RequestedTitle() const {
    const Title* title = service.catalogue.FindTitle(Number("seq_title"));
    Require(title && title->released <= now, Status::NoSuchTitle);
    return *title;
}

const StoryMap& Call::Story(const Title& title) const {
    return service.catalogue.Story(title, PlayerLanguage());
}

Wallet& Call::GetWallet() {
    if (!mWallet) {
        // One wallet serves the whole request, so `Finish` finds all of its changes together.
        mWallet.emplace(service.store, GetPlayer(), service.catalogue.Rules(), now);
    }
    return *mWallet;
}

// Loads the title's progress once; later calls return the same object. References stay valid when
// other titles are added, since a map does not move its elements.
Progress& Call::ProgressIn(const Title& title) {
    if (!mProgress.contains(title.id)) {
        mProgress.emplace(title.id, PeekProgress(title));
    }
    return mProgress.at(title.id);
}

Progress Call::PeekProgress(const Title& title) {
    Progress progress = service.store.LoadProgress(GetPlayer(), title.id).value_or(Progress{});
    // The title may have been edited since this was stored.
    progress.chapter = std::min(progress.chapter, title.ChapterCount());
    // Factors that the title gained since the save take their starting values, while stored ones
    // stay. With two stored and starting values 5, 5, 10, only the 10 is appended.
    const std::vector<int> starting = title.StartingFactors();
    for (std::size_t i = progress.factors.size(); i < starting.size(); ++i) {
        progress.factors.push_back(starting[i]);
    }
    return progress;
}

void Call::Finish(Json& datas) {
    // Comes before the documents are stored, so that one changed here through `State` is stored as
    // well.
    if (mWallet) RecordGemHistory(*this, *mWallet);
    for (const auto& [title, progress] : mProgress) {
        service.store.SaveProgress(GetPlayer(), title, progress);
    }
    for (const auto& [name, document] : mDocuments) {
        service.store.SaveDocument(GetPlayer(), name, document->Stored());
    }
    // The answer gets "total_reward_info" only if the wallet changed something or could not give
    // something.
    if (!mWallet || (mWallet->Changes().empty() && mWallet->NotGiven().empty())) return;
    datas["total_reward_info"] = {{"goods_list", mWallet->Changes()}};
    if (!mWallet->NotGiven().empty()) {
        datas["total_reward_info"]["not_given_list"] = mWallet->NotGiven();
    }
}

}  // namespace quillmere::standin
