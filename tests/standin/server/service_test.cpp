#include <httplib.h>

#include <chrono>
#include <future>
#include <set>

#include "server_fixture.h"
#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

// Nested(3) is [[[]]], so the depth counts the arrays themselves. Nested(0) is an empty text and
// no JSON value.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Adds raw ways to post, for bodies that must reach the server exactly as written, and shortcuts
// for start-up files and account deletion.
class ServerService : public ServerTest {
protected:
    /// Posts the text as it stands, sealed for the game server.
    Json PostSealed(const std::string& path, const std::string& text) {
        const BodyCipher cipher(kTestKey, kTestIv);
        const auto result =
            httplib::Client(mServer->BaseUrl()).Post("/" + path, cipher.Seal(text), " text/plain");
        // No answer and an answer that does not open both end as a null Json, so a caller's
        // comparison with a status fails instead of throwing.
        const auto answer = result ? cipher.Open(result->body) : std::nullopt;
        return answer ? Json::parse(*answer) : Json();
    }

    // Unlike PostSealed, this takes the path with its leading slash. Exceptions are off in the
    // parse, so a body that is not JSON comes back as a discarded value.
    Json PostPlain(const std::string& path, const std::string& text) {
        const auto result =
            httplib::Client(mServer->BaseUrl())
                .Post(path, {{"Authorization", "secret-token"}}, text, "application/json");
        return result ? Json::parse(result->body, nullptr, false) : Json();
    }

    /// The start-up files by name.
    std::map<std::string, Json> StartUpFiles(int language) {
        // The version answer lists the files and each is then downloaded. The language shows in
        // the names: 1 gives title_data_ko.json, 2 gives title_data_en.json.
        const Json datas = Ask("game/check_resource_version", {{"language", language}});
        std::map<std::string, Json> files;
        for (const Json& file : datas.at("json_file")) {
            files[file.at("filename")] = Download(file);
        }
        return files;
    }

    // Deletes player 7, the one LogIn() signs in by default. The two proofs travel apart, the
    // token in the header and the key in the body, so a test can spoil either alone. The result is
    // 0 on success.
    int DeleteAccount(const std::string& token, const std::string& key) {
        const Json body = {{"player_id", "7"}, {"quib_certification_key", key}};
        const auto result = httplib::Client(mServer->BaseUrl())
                                .Post("/publisher/account_delete", {{"Authorization", token}},
                                      body.dump(), "application/json");
        return Json::parse(result->body).at("result_code");
    }
};

TEST_F(ServerService, ChecksPathSessionAndParameters) {
    LogIn();
    // The second login replaces this session, so the copy serves below as one that was once valid
    // and must now get 103.
    const Json earlierSession = mSession;
    LogIn();
    // Malformed values get 100, while well-formed ones that name nothing get a code of their own:
    // seq_title 1e12 is out of range and gives 100, but 99 is merely unknown and gives 701.
    const std::tuple<const char*, Json, int> cases[] = {
        {"no/such_path", Json::object(), 105},
        {"usergame/info", {{"session_id", nullptr}}, 103},
        {"usergame/info", {{"session_id", earlierSession}}, 103},
        {"usergame/info", {{"seq", "x"}}, 100},
        {"usergame/playinfo", {{"language", 2}}, 100},
        {"usergame/playinfo", {{"seq_title", 1}, {"language", 7}}, 100},
        {"usergame/playinfo", {{"seq_title", 1e12}, {"language", 2}}, 100},
        {"usergame/playinfo", {{"seq_title", 99}, {"language", 2}}, 701},
        {"usergame/favorite", {{"seq_title", 1}, {"is_favorite", "Y"}}, 100},
        {"usergame/chapter_start", {{"seq_title", 1}, {"seq_chapter", 0}}, 702},
        {"usergame/chapter_start", {{"seq_title", 1}, {"seq_chapter", 2}}, 1013},
        {"usergame/chapter_start", {{"seq_title", 2}, {"seq_chapter", 1}}, 3001},
        {"auth/player_delete", {{"id", "8"}}, 101},
    };
    for (const auto& [path, request, status] : cases) {
        EXPECT_EQ(StatusOf(path, request), status) << path << " " << request;
    }
    EXPECT_TRUE(mWarnings.empty());
}

TEST_F(ServerService, RefusesABodyNestedDeeperThanAnyRequestOnEveryPathThatReadsOne) {
    LogIn();
    // The body is put together as text so that x can be spliced in at any depth. The seq differs
    // in each call, so none can pass for a resend of the one before.
    const auto info = [&](int seq, const std::string& x) {
        const std::string body = R"({"session_id": )" + mSession.dump() + R"(, "seq": )" +
                                 std::to_string(seq) + R"(, "x": )" + x + "}";
        return PostSealed("usergame/info", body)["status"];
    };
    // The envelope is one level.
    EXPECT_EQ(info(1, Nested(kDeepestRequest - 1)), 1);
    // The envelope plus kDeepestRequest arrays is one level too many; the call above lands exactly
    // on the limit.
    EXPECT_EQ(info(2, Nested(kDeepestRequest)), 100);
    EXPECT_EQ(info(3, Nested(12'000)), 100);
    // The escaped quote stands between the two runs of brackets. A depth count that took it for
    // the end of the text would go on to count the 500 braces after it.
    EXPECT_EQ(info(4, '"' + std::string(500, '[') + R"(\")" + std::string(500, '{') + '"'), 1)
        << "brackets in a text are no nesting";

    const std::string deepPlayer = R"({"player_id": )" + Nested(12'000) + "}";
    EXPECT_EQ(PostPlain("/publisher/account_delete", deepPlayer)["result_code"], 1);
    EXPECT_EQ(PostPlain("/sandbox/game/auth/signin", R"({"appid": "app", "did": 1, "x": )" +
                                                         Nested(12'000) + "}")["result_code"],
              1);
    EXPECT_EQ(StatusOf("usergame/info"), 1) << "the account is still there";
}

TEST_F(ServerService, AsksOnlyOlderVersionsToUpdate) {
    Start();
    // Parts compare as numbers, not as text: 1.10 is newer than 1.9.0 although it sorts before it
    // as a string. A missing third part is accepted.
    for (const auto& [version, update] :
         {std::pair{"1.8.9", true}, {"1.9.0", false}, {"1.10", false}}) {
        const Json info = Ask("auth/check_version", {{"version", version}})["server_info"];
        EXPECT_EQ(info["update"], update) << version;
        EXPECT_EQ(info["address"], mServer->BaseUrl());
    }
}

TEST_F(ServerService, ANewFolderJoinsTheLobbyAndAFaultyOneIsLeftOut) {
    // This title has an id and nothing else, so it must cost one warning that starts with its
    // path, and the other three titles must still appear.
    AddFile("titles/broken/title.json", R"({"id": 4})");
    LogIn();
    ASSERT_EQ(mWarnings.size(), 1u);
    EXPECT_TRUE(mWarnings[0].starts_with("titles/broken/title.json"));
    EXPECT_EQ(Ask("game/lobby_frame")["main_tab_info"][0]["info_list"][0]["title_list"].size(), 3u);

    auto korean = StartUpFiles(1);
    const Json titles = korean["title_data_ko.json"]["resource"];
    EXPECT_EQ(titles[0]["thumb"], "titles/inn/inn_poster_ko.png");
    // The date goes out as Unix seconds inside a string; this one is midnight UTC on 2020-01-01.
    EXPECT_EQ(titles[0]["release_date"], "1577836800");
    EXPECT_EQ(titles[1]["thumb"], "");
    EXPECT_EQ(titles[1]["title_old_type"], "OLD");
    EXPECT_EQ(titles[2]["title_old_type"], "NEW");
    EXPECT_EQ(korean["banner_data_ko.json"]["data"].size(), 1u);
}

TEST_F(ServerService, AShortBorrowsItsParentsArtButNotItsScripts) {
    // Gives the parent a table bundle with the same inner file name as title 4's own, which sets
    // up the clash checked at the end.
    AddBundle("titles/inn/xml_inn_tables_ko", {{"UlvoStoryFactor.xml", "<Root/>"}});
    AddFile("titles/own/title.json",
            R"({"id": 4, "parent": "inn", "released": "2020-01-01", "name": "Own", "tagline": "t",
                "summary": "s", "chapters": [{"title": "One", "summary": ""}]})");
    AddBundle("titles/own/xml_own_tables_ko", {{"UlvoStoryFactor.xml", "<Root/>"}});
    // The English twin must stay out of the answers, since bundlesOf asks in language 1.
    AddBundle("titles/own/xml_own_tables_en", {{"UlvoStoryFactor.xml", "<Root/>"}});
    LogIn();
    // Follows the path of a client: playinfo names the title's file, and that file lists the
    // bundles. The order of the urls is part of what is compared.
    const auto bundlesOf = [&](int title) {
        const Json info = Ask("usergame/playinfo", {{"seq_title", title}, {"language", 1}});
        const Json file = Download(info["title_file_info"]);
        std::vector<std::string> urls;
        for (const Json& bundle : file["closet_resource_list"]) {
            urls.push_back(bundle["url"]);
        }
        return urls;
    };
    using Urls = std::vector<std::string>;
    EXPECT_EQ(bundlesOf(1), (Urls{"titles/inn/inn_art", "titles/inn/xml_inn_story_ko",
                                  "titles/inn/xml_inn_tables_ko"}));
    // Title 2 gets the art and tables of inn, but not xml_inn_story_ko.
    EXPECT_EQ(bundlesOf(2), (Urls{"titles/inn/inn_art", "titles/inn/xml_inn_tables_ko"}));
    // Two tables of one name are never delivered together.
    EXPECT_EQ(bundlesOf(4), (Urls{"titles/own/xml_own_tables_ko", "titles/inn/inn_art"}));
}

TEST_F(ServerService, TheShippedCatalogueIsWhole) {
    // Empties the manifest first, so that the shipped files are judged without the fixture's own
    // entries.
    mManifest.clear();
    // The path is relative, so the test must run from the folder that holds content; otherwise the
    // iterator throws. Only JSON files are taken over, under their paths relative to that folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator("content")) {
        if (entry.path().extension() == ".json") {
            AddFile(entry.path().lexically_relative("content"), *ReadWholeFile(entry.path()));
        }
    }
    LogIn();
    // Comparing with an empty list, rather than asking for emptiness, prints the warnings when
    // this fails.
    EXPECT_EQ(mWarnings, std::vector<std::string>{});

    auto files = StartUpFiles(2);
    // Collects the ids that have both a Korean and an English text; an id with just one of them
    // counts as missing below.
    std::set<std::string> worded;
    for (const Json& text : files["localization_platform.json"]) {
        if (text["kr"] != "" && text["eng"] != "") {
            worded.insert(text["localization_id"].get<std::string>());
        }
    }
    const Json titles = files["title_data_en.json"]["resource"];
    // A missing file would come out of the map as null, and the loop below would then pass without
    // checking anything. This size check prevents that.
    EXPECT_GE(titles.size(), 8u);
    for (const Json& title : titles) {
        EXPECT_NE(title["seq_title"], 13);
        for (const auto& [key, id] : title.items()) {
            // The key is tested first because contains() needs the value as a string, and
            // converting a number to one throws.
            EXPECT_TRUE(!key.starts_with("localization_") || worded.contains(id)) << id;
        }
    }
    std::set<std::string> rowKinds;
    const Json frame = Ask("game/lobby_frame");
    for (const Json& tab : frame["main_tab_info"]) {
        for (const Json& row : tab["info_list"]) {
            // A row without either key would add the kind null, so it would shift the count
            // instead of going unnoticed.
            rowKinds.insert(
                row.value("display_type", row.value("banner_display_type", Json())).dump());
        }
    }
    EXPECT_EQ(rowKinds.size(), 12u);
}

TEST_F(ServerService, NoPathLeavesTheContentFolder) {
    ReplaceFile(mRoot / "private.txt", "private");
    // The link's own path lies inside the content folder, so only resolving it shows that it leads
    // out.
    std::filesystem::create_symlink(mRoot / "private.txt", mRoot / "content/link.txt");
    Start();
    // Shows that the route does serve files, without which the refusals below would prove nothing.
    EXPECT_EQ(Get("/content/titles/inn/inn_poster.png"), "picture");
    // %2e is an encoded dot, so the second path climbs out only after decoding. The last is
    // absolute, and joining an absolute path to a folder with std::filesystem drops the folder.
    for (const std::string& path : std::vector<std::string>{
             "../private.txt", "%2e%2e/private.txt", "link.txt", "catalogue/../players.sqlite",
             "titles", "", mRoot / "private.txt"}) {
        EXPECT_EQ(Get("/content/" + path), std::nullopt) << path;
    }
}

TEST_F(ServerService, FaultsHitTheirPathTheOrderedNumberOfTimes) {
    LogIn();
    const Json favourite = {{"seq_title", 1}, {"is_favorite", true}};
    for (const char* kind : {"drop", "http500", "garbage"}) {
        mServer->AddFault("usergame/favorite", kind);
        // The count of 2 spoils two downloads and lets the third through, while the fault above,
        // given no count, is spent by a single post.
        mServer->AddFault("inn_poster.png", kind, 2);
        EXPECT_EQ(Post("usergame/favorite", favourite), nullptr) << kind;
        // Compares with the right content instead of nullopt, because a garbage answer may still
        // have a body.
        EXPECT_NE(Get("/content/titles/inn/inn_poster.png"), "picture") << kind;
        EXPECT_NE(Get("/content/titles/inn/inn_poster.png"), "picture") << kind;
        EXPECT_EQ(Get("/content/titles/inn/inn_poster.png"), "picture") << kind;
    }
    mServer->AddFault("info", "status:109");
    // A fault on info must match whole path parts: title_info passes and leaves the fault for
    // usergame/info. The favourite is still unset, so the three spoiled posts stored nothing.
    EXPECT_EQ(Ask("usergame/title_info")["title_info_list"][0]["favorite_yn"], 0);
    EXPECT_EQ(StatusOf("usergame/info"), 109);
    // Three kinds with three downloads each make 9; spoiled requests are counted too.
    EXPECT_EQ(mServer->RequestCount("content/"), 9);
    EXPECT_THROW(mServer->AddFault("info", "status:"), std::invalid_argument);
}

TEST_F(ServerService, StopsAtOnceWhileARequestIsStalled) {
    Start();
    mServer->AddFault("publisher/time_zone", "timeout");
    // The url is copied into the task, because mServer is destroyed while the task may still be
    // running.
    auto stalled = std::async(std::launch::async, [url = mServer->BaseUrl()] {
        return static_cast<bool>(httplib::Client(url).Get("/publisher/time_zone"));
    });
    // Waits until the server has counted the request. Destroying it earlier could pass without any
    // stalled request to interrupt.
    while (mServer->RequestCount("time_zone") == 0) {
        std::this_thread::yield();
    }
    const auto before = std::chrono::steady_clock::now();
    mServer.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3));
    EXPECT_FALSE(stalled.get());
}

TEST_F(ServerService, StateAndPortOutliveARestartAndSecretsAreNotStored) {
    LogIn();
    Ask("auth/migration_check", {{"migration_check_yn", "y"}});
    mServer->SetGems(77);
    const int port = mServer->Port();
    mServer.reset();
    // Read after the server is gone, so that what it writes while stopping is covered as well.
    const std::string stored = ReadWholeFile(mRoot / "data/players.sqlite").value();
    EXPECT_EQ(stored.find("secret-token"), stored.npos);
    // Takes the bare string, since dump() would add quotes and the search could then miss a stored
    // session.
    EXPECT_EQ(stored.find(mSession.get<std::string>()), stored.npos);

    Start();
    EXPECT_EQ(mServer->Port(), port);
    // There is no new login after the restart, so this also proves that the old session is still
    // accepted.
    EXPECT_EQ(Ask("usergame/info")["user_goods_list"][0]["count"], 77);
    LogIn("8");
    // Player 8 starts with the 20 gems of a new account; the 77 belong to player 7.
    EXPECT_EQ(mServer->Gems(), 20);
}

TEST_F(ServerService, DeletingAnAccountNeedsItsTokenAndTheCertificationKey) {
    LogIn();
    mServer->SetGems(77);
    EXPECT_NE(DeleteAccount("guessed", "certified"), 0);
    EXPECT_NE(DeleteAccount("secret-token", "guessed"), 0);
    EXPECT_EQ(DeleteAccount("secret-token", "certified"), 0);
    EXPECT_EQ(DeleteAccount("secret-token", "certified"), 0) << "asked again after a lost answer";
    // Even with the account gone, a wrong token must not get the success that a repeated deletion
    // gets.
    EXPECT_NE(DeleteAccount("guessed", "certified"), 0);
    EXPECT_EQ(StatusOf("usergame/info"), 103);
    LogIn();
    // 20 instead of 77 shows that the login made a new account and did not revive the old one.
    EXPECT_EQ(mServer->Gems(), 20);
    EXPECT_EQ(StatusOf("auth/player_delete", {{"id", "7"}}), 1);
    EXPECT_EQ(StatusOf("usergame/info"), 103);
}

}  // namespace
}  // namespace quillmere::standin
