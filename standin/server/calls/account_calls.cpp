// From the version check to a session, and the account itself.

#include "standin/server/calls/call.h"
#include "standin/server/crypto.h"
#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

/// "1.10" is newer than "1.9", and the same as "1.10.0".
std::vector<int> VersionNumbers(const std::string& version) {
    std::vector<int> numbers;
    for (const std::string& field : SplitFields(version, ".")) {
        numbers.push_back(ParseNumber(field).value_or(0));
    }
    while (!numbers.empty() && numbers.back() == 0) {
        numbers.pop_back();
    }
    return numbers;
}

Json CheckVersion(Call& call) {
    const std::string& minimum = call.service.catalogue.Rules().minimumVersion;
    const bool outdated = VersionNumbers(call.Text("version")) < VersionNumbers(minimum);
    return {
        {"aos_version", minimum},
        {"server_info",
         {{"address", call.service.baseUrl},
          {"update", outdated},
          {"client_option",
           {{"free_charges",
             call.service.catalogue.Section("missions").value("free_charges", Json::array())}}}}}};
}

Json CheckResourceVersion(Call& call) {
    const DataFiles& files = call.service.dataFiles.at(call.RequestedLanguage());
    return {{"s3_url", call.service.contentUrl},
            {"migration_to_ulvo", call.service.catalogue.Rules().serviceTransfer},
            {"json_file", files.StartUpFiles()},
            {"title_recommend_list", files.Lobby().recommendations}};
}

Json LogIn(Call& call) {
    const std::string account = call.Text("id");
    const std::string token = call.Text("playerToken");
    const std::string loginType = call.Text("login_type");
    const bool guest = loginType == "GUEST";
    Require(!account.empty() && (guest || (loginType == "QUIB" && !token.empty())),
            Status::BadParameter);

    const std::string sessionId = NewSessionId();
    // A guest brings no token, so a guest id must never open a signed-in player's account.
    const Language language =
        call.Text("language") == "Korean" ? Language::Korean : Language::English;
    Player player = call.service.store.LogIn(loginType + ":" + account, token, sessionId, language);
    player.language = language;
    call.service.store.Save(player);
    call.SetPlayer(player);
    // Stores the starting stock, so that it recharges from the first login on.
    for (const GoodsRule& goods : call.service.catalogue.Rules().goods) {
        call.GetWallet().Add(goods.kind, 0);
    }
    call.envelope["session_id"] = sessionId;
    Json userInfo = {{"migration_yn", player.consented ? "y" : "n"}};
    // The progress of this device's player was in the database that was set aside.
    if (call.service.store.TellKeptAside()) userInfo["progress_kept_aside"] = "y";
    return {{"seq_user", player.id}, {"user_info", std::move(userInfo)}};
}

Json RecordConsent(Call& call) {
    call.GetPlayer().consented = LowerCase(call.Text("migration_check_yn")) == "y";
    call.service.store.Save(call.GetPlayer());
    return Json::object();
}

void RequireOwnAccount(Call& call) {
    const std::string& account = call.GetPlayer().account;
    Require(account.substr(account.find(':') + 1) == call.Text("id"), Status::NoSuchUser);
}

Json LinkProviders(Call& call) {
    RequireOwnAccount(call);
    call.envelope["msg"] = "OK";
    return Json::object();
}

Json DeletePlayer(Call& call) {
    RequireOwnAccount(call);
    call.service.store.Delete(call.GetPlayer());
    return Json::object();
}

Json Acknowledge(Call&) {
    return Json::object();
}

using enum Endpoint::Access;

const Feature kAccounts({
    {"auth/check_version", CheckVersion, Anyone},
    {"game/check_resource_version", CheckResourceVersion, Anyone},
    {"auth/login", LogIn, Anyone},
    {"auth/servertime", Acknowledge, Anyone},
    // A failure report quotes a request body, so it is not written anywhere.
    {"game/exception", Acknowledge, Anyone},
    {"auth/check_session", Acknowledge},
    {"auth/maintain", Acknowledge},
    {"auth/migration_check", RecordConsent},
    {"auth/link", LinkProviders},
    {"auth/player_delete", DeletePlayer},
});

}  // namespace

}  // namespace quillmere::standin
