#include <fmt/format.h>
#include <gmock/gmock.h>

#include <sstream>

#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/io/files.h"
#include "story/classic/scene_story.h"
#include "tests/support/screens/launch.h"
#include "tests/support/screens/patient_player.h"
#include "tests/support/screens/without_rights.h"
#include "ui/text/text_translator.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;

const SampleTitle& kTitle = kSampleTitles[0];

/// The sample chapters number their scripts in reading order.
struct Position {
    static Position Now() {
        const records::StoryInfo& place = *classic::Scene_Story::mStoryInfo;
        const std::string& script = place.StoryXmlName;
        return {engine::ParseInt(script.substr(script.rfind('_') + 1)), place.LineIdx};
    }
    auto operator<=>(const Position&) const = default;

    int script = 0;
    int row = 0;
};

/// How much of the last save a start can keep with that file damaged.
enum class Resumes {
    /// The very row: the file holds nothing of the player's place.
    Row,
    /// The chapter's script, which the server keeps: the row in it is stored in the file.
    Script,
    /// Nothing: the file is who the player is, and a new player starts.
    Nothing,
};

/// A kind of file that the game keeps in its data folder, found by its path in there.
struct StoredFile {
    std::string name;
    bool (*holds)(const std::string& path);
    Resumes resumes;
    /// Whether the game may rewrite the other files of this kind as it runs.
    bool changes;
};

const StoredFile kStoredFiles[] = {
    {"Preferences", [](const std::string& path) { return path == "client/preferences.db"; },
     Resumes::Script, true},
    {"Accounts", [](const std::string& path) { return path == "client/sdk_accounts.json"; },
     Resumes::Nothing, true},
    {"ServerDatabase", [](const std::string& path) { return path.ends_with("/players.sqlite"); },
     Resumes::Nothing, true},
    // Made again from the content at every start.
    {"ServerCatalogue",
     [](const std::string& path) { return path.starts_with("server/catalogue/"); }, Resumes::Row,
     false},
    {"Bundles", [](const std::string& path) { return path.starts_with("client/bundles/"); },
     Resumes::Row, false},
    {"EncryptedBundles",
     [](const std::string& path) { return path.starts_with("client/files/data/"); }, Resumes::Row,
     false},
    {"DataFiles",
     [](const std::string& path) {
         return path.starts_with("client/files/") && !path.starts_with("client/files/data/");
     },
     Resumes::Row, false},
    {"Pictures", [](const std::string& path) { return path.starts_with("client/cache/"); },
     Resumes::Row, false},
};

enum class Damage {
    RandomBytes,
    CutInHalf,
    Empty,
    Zeros,
    Deleted,
    FolderInItsPlace,
    OneByteFlipped,
    // These two take the rights of a user whom they hold back, and lose nothing.
    Unreadable,
    ReadOnly,
    /// Random bytes, a start, a save, and random bytes again.
    DamagedTwice,
};

bool TakesRights(Damage damage) {
    return damage == Damage::Unreadable || damage == Damage::ReadOnly;
}

void Inflict(Damage damage, const fs::path& file, engine::Random& random) {
    const auto size = static_cast<std::size_t>(fs::file_size(file));
    switch (damage) {
        case Damage::RandomBytes: {
            std::string bytes(std::max<std::size_t>(size, 64), '\0');
            for (char& byte : bytes) byte = static_cast<char>(random.Range(0, 255));
            engine::WriteFile(file, bytes);
            break;
        }
        case Damage::CutInHalf: fs::resize_file(file, size / 2); break;
        case Damage::Empty: fs::resize_file(file, 0); break;
        case Damage::Zeros: engine::WriteFile(file, std::string(size, '\0')); break;
        case Damage::Deleted: fs::remove(file); break;
        case Damage::FolderInItsPlace:
            fs::remove(file);
            fs::create_directories(file / "unexpected");
            break;
        case Damage::OneByteFlipped: {
            std::string bytes = engine::ReadFile(file);
            if (!bytes.empty()) bytes[random.Range(0, static_cast<int>(bytes.size()) - 1)] ^= 0x10;
            engine::WriteFile(file, bytes);
            break;
        }
        case Damage::DamagedTwice: Inflict(Damage::RandomBytes, file, random); break;
        case Damage::Unreadable: fs::permissions(file, fs::perms::none); break;
        case Damage::ReadOnly: fs::permissions(file, fs::perms::owner_read); break;
    }
}

struct Kept {
    std::string bytes;
    fs::file_time_type written;
};

/// Each stored file, by its path in the data folder.
std::map<std::string, Kept> StoredFiles(const fs::path& folder) {
    std::map<std::string, Kept> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().lexically_relative(folder).generic_string();
        // Only a running copy holds these.
        if (path.ends_with("running.lock") || path.ends_with("-wal") || path.ends_with("-shm") ||
            path.ends_with("/port")) {
            continue;
        }
        files[path] = {engine::ReadFile(entry.path()), entry.last_write_time()};
    }
    return files;
}

drive::DriverOptions OptionsFor(const fs::path& folder) {
    drive::DriverOptions options;
    options.dataDir = folder;
    return options;
}

/// Reads into the title's first chapter, saves there, and quits.
class SavedGame {
public:
    SavedGame()
        : mFolder(fs::temp_directory_path() / fmt::format("quillmere-damage-{}", getpid())) {
        engine::RemoveFolder(mFolder);
        drive::Driver driver(OptionsFor(mFolder));
        PatientPlayer player(driver, kTitle);
        player.PlayUntil([] { return IsOnScene(kTitle.storyScene); });
        driver.WaitUntil([] { return !classic::Scene_Story::mStoryInfo->StoryXmlName.empty(); },
                         "the story");
        // Far enough into the chapter that the script changes on the way.
        player.PlayUntil([] { return Position::Now() >= Position{2, 3}; });
        mSaved = Position::Now();
        driver.PauseAndResume();
    }
    ~SavedGame() { engine::RemoveFolder(mFolder); }

    const fs::path& Folder() const { return mFolder; }
    Position Saved() const { return mSaved; }

private:
    fs::path mFolder;
    Position mSaved;
};

class DamagedFile : public testing::TestWithParam<std::tuple<StoredFile, Damage>> {
protected:
    static void SetUpTestSuite() { sSaved = new SavedGame(); }
    static void TearDownTestSuite() { delete std::exchange(sSaved, nullptr); }

    void SetUp() override {
        mFolder = sSaved->Folder().string() + "-" + std::to_string(mCase++);
        engine::RemoveFolder(mFolder);
        fs::copy(sSaved->Folder(), mFolder, fs::copy_options::recursive);
        if (TakesRights(std::get<1>(GetParam()))) GiveAway(mFolder);
    }
    void TearDown() override { engine::RemoveFolder(mFolder); }

    static inline SavedGame* sSaved = nullptr;
    static inline int mCase = 0;
    fs::path mFolder;
};

/// The server's copies of its damaged database, which are never written over: a folder that stood
/// in its place is kept as one too.
std::map<std::string, Kept> SetAside(const fs::path& folder) {
    std::map<std::string, Kept> copies;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("players.sqlite") || !name.ends_with(".damaged")) continue;
        const std::string path = entry.path().lexically_relative(folder).generic_string();
        copies[path] = {entry.is_regular_file() ? engine::ReadFile(entry.path()) : "",
                        entry.last_write_time()};
    }
    return copies;
}

/// Plays from the start into the title's story; true when the player was told on the way that the
/// server's progress was kept aside.
bool ReadIntoTheStory(drive::Driver& driver) {
    const std::string keptAside = ui::TextTranslator::Translate("{server_progress_kept_aside}");
    bool told = false;
    PatientPlayer player(driver, kTitle);
    player.PlayUntil([&] {
        told = told || Says(keptAside);
        return IsOnScene(kTitle.storyScene);
    });
    driver.WaitUntil([] { return !classic::Scene_Story::mStoryInfo->StoryXmlName.empty(); },
                     "the story");
    driver.RunFor(1);
    return told;
}

/// Starts the game, reads into the story and quits; true when the player was told that the
/// server's progress was kept aside.
bool PlayIntoTheStory(const fs::path& folder) {
    drive::Driver driver(OptionsFor(folder));
    driver.AllowError("damaged");
    const bool told = ReadIntoTheStory(driver);
    driver.PauseAndResume();
    return told;
}

TEST_P(DamagedFile, TheGameStartsKeepsTheOtherFilesAndResumesWhereTheFileAllows) {
    const auto& [kind, damage] = GetParam();
    std::map<std::string, Kept> before = StoredFiles(mFolder);
    engine::Random random(static_cast<std::uint64_t>(damage) + 1);
    const auto inflict = [&] {
        std::vector<std::string> damaged;
        for (const auto& [path, kept] : before) {
            if (!kind.holds(path)) continue;
            damaged.push_back(path);
            Inflict(damage, mFolder / path, random);
        }
        return damaged;
    };
    ASSERT_FALSE(inflict().empty()) << "no stored " << kind.name << " among "
                                    << testing::PrintToString(std::views::keys(before));
    std::map<std::string, Kept> firstCopies;
    if (damage == Damage::DamagedTwice) {
        EXPECT_EQ(PlayIntoTheStory(mFolder), !SetAside(mFolder).empty())
            << "the player is told exactly when the server's progress was kept aside";
        firstCopies = SetAside(mFolder);
        before = StoredFiles(mFolder);
        inflict();
    }
    bool told = false;

    std::optional<WithoutRights> user;
    if (TakesRights(damage)) {
        user.emplace();
        if (!user->HeldBack()) GTEST_SKIP() << "no user whom the rights of files hold back";
    }
    {
        drive::Driver driver(OptionsFor(mFolder));
        // What is damaged is reported as such.
        driver.AllowError("damaged");
        if (TakesRights(damage)) {
            driver.AllowError("Cannot open");
            const std::string said = ui::TextTranslator::Translate("{storage_start_not_writable}");
            driver.WaitUntil([&] { return Says(said); }, "what is wrong with the folder");
            // As a player mends the folder, with the journals that the game made beside a file
            // that it could only read.
            for (const auto& entry : fs::recursive_directory_iterator(mFolder)) {
                fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write,
                                fs::perm_options::add);
            }
            driver.Tap(kQuestionYes);
        }
        told = ReadIntoTheStory(driver);
        const Position now = Position::Now();
        const Position saved = sSaved->Saved();
        switch (TakesRights(damage) ? Resumes::Row : kind.resumes) {
            case Resumes::Row: EXPECT_GE(now, saved); break;
            case Resumes::Script: EXPECT_GE(now.script, saved.script); break;
            case Resumes::Nothing: break;
        }
    }
    user.reset();
    const std::map<std::string, Kept> copies = SetAside(mFolder);
    EXPECT_EQ(told, copies.size() > firstCopies.size())
        << "the player is told exactly when the server's progress was kept aside";
    for (const auto& [path, kept] : firstCopies) {
        ASSERT_TRUE(copies.contains(path)) << path << " is gone";
        EXPECT_EQ(copies.at(path).bytes, kept.bytes) << path << " was written over";
    }

    // Without its preferences (an empty file opens as a new store) the game cannot tell its first
    // start, which clears the bundles once. The versions of the encrypted bundles are recorded in
    // the preferences, so those are fetched again whenever the preferences are lost.
    const bool lostPreferences = kind.name == "Preferences" && !TakesRights(damage);
    const bool isFirstStart =
        lostPreferences && (damage == Damage::Deleted || damage == Damage::Empty);
    const std::map<std::string, Kept> after = StoredFiles(mFolder);
    for (const auto& [path, kept] : before) {
        if (kind.holds(path)) continue;
        const auto now = after.find(path);
        ASSERT_NE(now, after.end()) << path << " is gone";
        const bool changes = std::ranges::any_of(kStoredFiles, [&](const StoredFile& other) {
            return other.changes && other.holds(path);
        });
        if (changes) continue;
        EXPECT_EQ(now->second.bytes, kept.bytes) << path << " was written over";
        const bool mayBeFetched = (isFirstStart && path.starts_with("client/bundles/")) ||
                                  (lostPreferences && path.starts_with("client/files/data/"));
        if (!mayBeFetched) {
            EXPECT_EQ(now->second.written, kept.written) << path << " was fetched again";
        }
    }
}

std::string CaseName(const testing::TestParamInfo<std::tuple<StoredFile, Damage>>& info) {
    constexpr const char* kDamages[] = {
        "RandomBytes",      "CutInHalf",      "Empty",      "Zeros",    "Deleted",
        "FolderInItsPlace", "OneByteFlipped", "Unreadable", "ReadOnly", "DamagedTwice"};
    return std::get<0>(info.param).name + kDamages[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, DamagedFile,
    testing::Combine(testing::ValuesIn(kStoredFiles),
                     testing::Values(Damage::RandomBytes, Damage::CutInHalf, Damage::Empty,
                                     Damage::Zeros, Damage::Deleted, Damage::FolderInItsPlace,
                                     Damage::OneByteFlipped, Damage::Unreadable, Damage::ReadOnly,
                                     Damage::DamagedTwice)),
    CaseName);

}  // namespace
}  // namespace quillmere::test
