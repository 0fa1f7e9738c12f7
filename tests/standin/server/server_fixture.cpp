/*
 * Builds the content folder, the server on it and the client side that the server tests share. The
 * constructor writes a small catalogue into a temporary folder and collects a manifest in memory;
 * `Start` writes that manifest and creates the server, so content is to be added before it.
 * `LogIn` stores a session that `Post` puts into later requests, and `Ask` and `StatusOf` read the
 * answers of `Post`. The free functions speak to a port over bare sockets, for requests that an
 * HTTP client would not send.
 */
#include "server_fixture.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zip.h>

#include <fmt/format.h>

#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

// `SetServiceSection` replaces top-level members of this object, so a test that sets "goods" loses
// both entries here unless it repeats them.
constexpr const char* kService = R"({
  "minimum_version": "1.9", "chapter_gems": 10, "rental_hours": 1,
  "video": {"chapter_gems": 2, "wait_videos_per_day": 2, "wait_video_seconds": 400},
  "goods": [{"id": 1, "kind": "gem", "start": 20, "max": 999},
            {"id": 3, "kind": "story_ticket", "start": 1, "max": 9,
             "recharge_seconds": 600, "recharge_to": 2}]})";

// The second banner names a title for which the fixture adds no file.
constexpr const char* kLobby = R"({"tabs": [{"page": 1, "name": "All", "rows": [
  {"layout": "posters", "name": "Every story"},
  {"layout": "hero", "banners": [{"title": "inn"}, {"title": "withdrawn"}]}]}]})";

// Names come as an object by language here and as plain strings in the other two titles. The
// second chapter's other route names script 2_9, which the English bundle has and the Korean one
// lacks.
constexpr const char* kInn = R"({
  "id": 1, "engine": "classic", "released": "2020-01-01", "name": {"en": "Inn", "ko": "여관"},
  "tagline": "t", "summary": "s",
  "cast": [{"id": 1, "hero": true, "first_name": {"en": "Ann", "ko": "안"}}],
  "factors": [{"index": 1, "name": "Trust", "max": 15}, {"index": 3, "name": "Luck", "max": 9, "start": 4}],
  "items": [{"key": "Dress_Red", "name": "Red", "gems": 12, "kind": "dress"}],
  "chapters": [{"title": "One", "summary": ""},
               {"title": "Two", "summary": "", "ticket": true,
                "routes": [{"title": "Other", "summary": "", "script": "UlvoStoryScenario_2_9"}]}]})";

constexpr const char* kShort = R"({
  "id": 2, "parent": "inn", "released": "2020-01-01", "name": "Short", "tagline": "t",
  "summary": "s", "chapters": [{"title": "One", "summary": ""}]})";

constexpr const char* kSky = R"({
  "id": 3, "engine": "action", "released": "2020-01-01", "name": "Sky", "tagline": "t",
  "summary": "s", "cast": [{"id": 101, "first_name": "Wren"}],
  "factors": [{"index": 1, "name": "Nerve", "max": 100}],
  "items": [{"key": "Dive", "name": "Dive", "gems": 5}],
  "chapters": [{"title": "One", "summary": ""}]})";

// The adjacent literals join into one attribute. `[/]` parts the three options, `[,]` the fields
// of an option and `[!]` two factor changes in one field. The second option's `1+20` is more than
// the maximum of 15 that title.json gives factor 1.
constexpr const char* kClassicChoice = R"(<Root><ScriptTable ActionType="A003" String_4=")"
                                       "UlvoStoryScenario_1_2[,]-2[,]1+3[,]-2[,]-2[,]-2[/]"
                                       "UlvoStoryScenario_1_2[,]-2[,]1+20[!]3-1[,]-2[,]-2[,]-2[/]"
                                       "UlvoStoryScenario_1_3[,]-2[,]1+10[,]-2[,]Dress_Red[,]-2"
                                       R"("/></Root>)";
// Here the fields are child elements, while the scripts above and below hold them as attributes,
// so both spellings get read.
constexpr const char* kClassicJump = R"(<Root><ScriptTable><ActionType>G001</ActionType>
  <string_1>UlvoStoryScenario_1_3/UlvoStoryScenario_1_4</string_1></ScriptTable></Root>)";
constexpr const char* kClassicEnd = R"(<Root><ScriptTable ActionType="G002"/></Root>)";
constexpr const char* kCharacters =
    R"(<Root><CharacterTable idx="1" costumeGroupInfo="0,0@Basic@0@a/0,1@Dress_Red@4@b"/></Root>)";

// Wraps one sub-action as a JSON array in the text of a `param` element. Nothing is escaped for
// XML: quotes and `>` may stand in such text, but `value` must not contain `<` or `&`.
std::string Node(const std::string& type, const std::string& value) {
    const Json subActions = Json::array({{{"type", type}, {"param", value}}});
    return "<Root><Script><param>" + subActions.dump() + "</param></Script></Root>";
}

}  // namespace

// The caller owns the descriptor that is returned; after a failed connect it is closed here.
int ConnectTo(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return socket;
    close(socket);
    return -1;
}

// The patience covers the whole answer: each round polls just for what is left until the deadline,
// so a server that trickles bytes cannot stretch it. `poll` passes over a negative descriptor, so
// a failed `ConnectTo` ends in an empty answer once the patience is over.
std::string ReadAnswer(int socket, std::chrono::seconds patience) {
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd in{.fd = socket, .events = POLLIN, .revents = 0};
        if (left.count() <= 0 || poll(&in, 1, static_cast<int>(left.count())) <= 0) break;
        const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
        // Zero is the server's orderly close and a negative value an error; either way what came
        // before is returned.
        if (got <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    close(socket);
    return answer;
}

std::string SendRaw(int port, std::string_view bytes, std::chrono::seconds patience) {
    const int socket = ConnectTo(port);
    if (socket < 0) return "";
    // A server that refuses early stops reading: the rest is not sent.
    while (!bytes.empty()) {
        // `send` may take a part of the bytes, so the loop goes on with the rest. MSG_NOSIGNAL
        // turns a closed connection into an error, where SIGPIPE would end the test program. The
        // answer is read even then, as the server may have refused before it closed.
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) break;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return ReadAnswer(socket, patience);
}

int HttpStatusOf(std::string_view answer) {
    // The prefix is 9 characters long and the code takes the next 3, hence the minimum of 12:
    // "HTTP/1.1 431 ..." gives 431.
    if (!answer.starts_with("HTTP/1.1 ") || answer.size() < 12) return 0;
    return ParseNumber(answer.substr(9, 3)).value_or(0);
}

// Each line in `headers` must bring its own "\r\n", since the one added after them makes the blank
// line.
std::string RawRequest(int port, std::string_view target, std::string_view headers) {
    return fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n{}\r\n", target, port, headers);
}

// No server is started here, so that derived constructors can still change sections and files.
ServerTest::ServerTest() {
    std::string folder = std::filesystem::temp_directory_path() / "quillmere-server-XXXXXX";
    // `mkdtemp` replaces the six X in place, so it needs a writable string that ends in them.
    mRoot = mkdtemp(folder.data());
    mService = Json::parse(kService);
    AddFile("service.json", kService);
    AddFile("lobby.json", kLobby);
    AddFile("titles/inn/title.json", kInn);
    AddFile("titles/inn/inn_poster.png", "picture");
    AddFile("titles/inn/inn_poster_ko.png", "그림");
    AddFile("titles/short/title.json", kShort);
    AddFile("titles/sky/title.json", kSky);
    AddBundle("titles/inn/inn_art", {{"tables/UlvoStoryCharacter.xml", kCharacters}});
    AddBundle("titles/inn/xml_inn_story_ko", {{"UlvoStoryScenario_1_1.xml", kClassicEnd}});
    AddBundle("titles/inn/xml_inn_story_en", {{"UlvoStoryScenario_1_1.xml", kClassicChoice},
                                              {"UlvoStoryScenario_1_2.xml", kClassicJump},
                                              {"UlvoStoryScenario_1_3.xml", kClassicEnd},
                                              {"UlvoStoryScenario_2_1.xml", kClassicEnd},
                                              {"UlvoStoryScenario_2_9.xml", kClassicEnd}});
    // Nodes name one another by file name without the extension: the first names B, B names C and
    // D, and C names B and D, so the graph contains a loop.
    AddBundle("titles/sky/xml_sky_story_en",
              {{"UlvoStoryScenario_1_1.xml", Node("SA_5", "B[,][,]1+7[,][,]Dive[,][,]Jump")},
               {"B.xml", Node("SA_6", "val1>5[%]hint[,]C[%]D")},
               {"C.xml", Node("SA_51", "B[,]1[/]D[,]3")},
               {"D.xml", Node("SA_7", "1[,]")}});
}

ServerTest::~ServerTest() {
    // The server goes first, since its data folder lies under the root that is removed next.
    mServer.reset();
    std::filesystem::remove_all(mRoot);
}

// Adding a path again replaces its manifest entry. The manifest on disk follows with the next
// `Start`.
void ServerTest::AddFile(const std::string& path, const std::string& bytes) {
    ReplaceFile(mRoot / "content" / path, bytes);
    mManifest[path] = {{"size", bytes.size()}, {"crc32", CrcText(bytes)}, {"version", 1}};
}

void ServerTest::SetServiceSection(const std::string& name, const Json& section) {
    mService[name] = section;
    AddFile("service.json", mService.dump());
}

// `files` must not be empty, as libzip writes no archive without entries. The scratch file is
// truncated for each bundle.
void ServerTest::AddBundle(const std::string& url,
                           const std::map<std::string, std::string>& files) {
    const auto scratch = mRoot / "bundle.zip";
    zip_t* archive = zip_open(scratch.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [name, text] : files) {
        // The final 0 leaves the buffer with the caller: libzip reads it as late as `zip_close`,
        // so the texts must live until then.
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, text.data(), text.size(), 0),
                     0);
    }
    zip_close(archive);
    std::string bytes = ReadWholeFile(scratch).value();
    // The keystream depends on the bundle's name, the part after the last slash, and is applied
    // before `AddFile`, so the manifest's CRC is that of the enciphered bytes. "inn_art" lacks the
    // prefix and stays a plain zip.
    if (const std::string name = url.substr(url.rfind('/') + 1); name.starts_with("xml_")) {
        ApplyBundleKeystream(bytes, kTestKey, name);
    }
    AddFile("android/" + url, bytes);
}

void ServerTest::Start() {
    // Written only when it changes, so that a restart can meet a full disk.
    if (ReadWholeFile(mRoot / "content/manifest.json") != mManifest.dump()) {
        ReplaceFile(mRoot / "content/manifest.json", mManifest.dump());
    }
    LocalServerOptions options;
    options.dataDir = mRoot / "data";
    options.contentDir = mRoot / "content";
    options.bodyKey = kTestKey;
    options.bodyIv = kTestIv;
    options.certificationKey = "certified";
    options.development = mDevelopment;
    // Read anew at each call, so a test that changes `mNow` moves the time of a running server.
    options.clock = [this] { return mNow.load(); };
    options.warn = [this](const std::string& text) { mWarnings.push_back(text); };
    // `emplace` destroys a running server before it makes the next, so two never share the data
    // folder, and a restart finds the data of the one before.
    mServer.emplace(options);
}

void ServerTest::LogIn(const std::string& id, const std::string& language) {
    if (!mServer) {
        Start();
    }
    // The request carries the previous session, or null at first. `at` throws when no answer came,
    // so a failed login ends the test here.
    mSession = Post("auth/login", {{"playerToken", "secret-token"},
                                   {"id", id},
                                   {"login_type", "QUIB"},
                                   {"language", language}})
                   .at("session_id");
}

// `emplace` leaves a key that the request already has, which lets a test resend under a fixed
// "seq"; the counter moves on even then. The HTTP status is not looked at: the result is null when
// there is no response or its body does not open.
Json ServerTest::Post(const std::string& path, Json request) {
    request.emplace("session_id", Json(mSession));
    request.emplace("seq", Json(++mSeq));
    const BodyCipher cipher(kTestKey, kTestIv);
    const auto result = httplib::Client(mServer->BaseUrl())
                            .Post("/" + path, cipher.Seal(request.dump()), " text/plain");
    const auto answer = result ? cipher.Open(result->body) : std::nullopt;
    return answer ? Json::parse(*answer) : Json();
}

// A failed request is recorded and the test goes on, with null when the answer has no "datas".
Json ServerTest::Ask(const std::string& path, Json request) {
    Json answer = Post(path, std::move(request));
    EXPECT_EQ(answer["status"], 1) << path;
    return answer["datas"];
}

// For requests that may be refused; without an answer `at` throws.
int ServerTest::StatusOf(const std::string& path, Json request) {
    return Post(path, std::move(request)).at("status");
}

std::optional<std::string> ServerTest::Get(const std::string& path) {
    const auto result = httplib::Client(mServer->BaseUrl()).Get(path);
    return result && result->status == 200 ? std::optional(result->body) : std::nullopt;
}

Json ServerTest::Download(const Json& announcement) {
    const std::string text = Get("/content/" + announcement.at("url").get<std::string>()).value();
    EXPECT_EQ(announcement.at("crc32"), CrcText(text));
    return Json::parse(text);
}

}  // namespace quillmere::standin
