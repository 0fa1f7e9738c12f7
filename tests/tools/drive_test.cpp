/*
 * Covers the journey driver at several levels: whole runs of the quillmere-drive program, single
 * driver steps and taps, the matching of target paths, and the names of the pictures that journeys
 * take. The picture checks parse each journey with its own flags, collect who takes which name,
 * and report the names that have more than one taker. The same helpers run first on made-up
 * journeys with known clashes and then on the real ones.
 */
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <map>

#include "engine/io/files.h"
#include "support/engine/world_test.h"
#include "support/screens/program.h"
#include "tools/drive/screen_reader.h"
#include "tools/drive/script.h"

namespace quillmere::drive {
namespace {

using testing::HasSubstr;

using Driving = test::WorldTest;

TEST_F(Driving, AFailureNamesItsLineAndLeavesAPicture) {
    const std::pair<std::string, std::string> cases[] = {
        {"wait object Nothing", "waited 40 s for the object"},
        {"expect text \"Nothing\"", "it is not shown"},
        {"dance", "there is no such command"},
    };
    // The process id keeps the picture's name unique, since the shot folder lies outside this
    // test's own temporary folder and may be shared with other runs.
    const std::string name = fmt::format("faulty{}", getpid());
    const auto script = TempFolder() / (name + ".journey");
    for (const auto& [line, reason] : cases) {
        engine::WriteFile(script, "flags --scene none --size 90x160\nwait 0.1\n" + line + "\n");
        const auto run = test::RunProgram("quillmere-drive " + script.string());
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.output, HasSubstr(".journey:3: " + line + "\n  " + reason));
        // A successful removal proves that the picture was there, and it clears the way so that
        // the next case can't pass on an old picture.
        EXPECT_TRUE(engine::RemoveFile(ShotFolder() / (name + ".failed.png"))) << line;
    }
}

TEST(Driver, ALoggedErrorFailsTheNextStepUnlessItIsAllowed) {
    Driver driver({.scene = ""});
    // The allowance is a part of the message: "expected" lets "an expected fault" through, while
    // "a surprise" makes the next step throw.
    driver.AllowError("expected");
    engine::LogError("an expected fault");
    EXPECT_NO_THROW(driver.Step());
    engine::LogError("a surprise");
    EXPECT_THAT([&] { driver.Step(); }, testing::ThrowsMessage<Failure>(HasSubstr("a surprise")));
}

TEST(Driver, ATargetIsTheEndOfAPathAndADoubleSlashSkipsLevels) {
    constexpr std::string_view kPath = "UICanvas/Popup_Basic/Panel/Box/Buttons/btnYes";
    // Names match whole, so "tnYes" fails. A single slash means a direct parent: "Box/btnYes"
    // fails because Buttons lies between. A double slash skips any number of levels, even none, as
    // "Buttons//btnYes" shows. The order of the names still counts, and the last one must be the
    // end of the path.
    const std::pair<std::string_view, bool> cases[] = {
        {"btnYes", true},
        {"Buttons/btnYes", true},
        {"tnYes", false},
        {"Box/btnYes", false},
        {"Popup_Basic//btnYes", true},
        {"Popup_Basic/Panel//Buttons/btnYes", true},
        {"UICanvas//Panel//btnYes", true},
        {"Buttons//btnYes", true},
        {"Box//btnNo", false},
        {"Popup_Basic//btnYes/", false},
        {"Popup_Reward//btnYes", false},
        {"Box//Panel/btnYes", false},
        {"//btnYes", true},
        {kPath, true},
        {"Root/UICanvas//btnYes", false},
    };
    for (const auto& [target, matches] : cases) {
        EXPECT_EQ(PathMatches(kPath, target), matches) << target;
    }
}

TEST(Driver, ACoveredOrOffScreenButtonCannotBeTapped) {
    Driver driver({.scene = ""});
    engine::MemorySource source;
    // Covered and Cover share one position, and Cover is larger and comes later, so it lies on top
    // and takes the touch. Outside is moved 900 to the side, off the screen.
    source.Add("Screen.xml", R"(<Object><Canvas/>
        <Object name="Covered" size="100,100"><TouchArea/><Button/></Object>
        <Object name="Outside" size="100,100" pos="900,0"><TouchArea/><Button/></Object>
        <Object name="Cover" size="200,200"><TouchArea/><Button/></Object></Object>)");
    engine::Assets::Current().Mount(source);
    engine::Instantiate("Screen");
    EXPECT_NO_THROW(driver.Tap({"Cover"}));
    EXPECT_THROW(driver.Tap({"Covered"}), Failure);
    EXPECT_THROW(driver.Tap({"Outside"}), Failure);
}

/// The journeys of a folder that take each picture, by the picture's name as a run fills it in.
std::map<std::string, std::vector<std::string>> JourneysByShot(
    const std::filesystem::path& folder) {
    std::map<std::string, std::vector<std::string>> journeys;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The iterator doesn't descend into subfolders, and shared steps have another extension,
        // so they count only through the journeys that include them.
        if (entry.path().extension() != ".journey") continue;
        const Script script(entry.path());
        DriverOptions options;
        CLI::App cli;
        options.Declare(cli);
        std::vector<std::string> flags = script.Flags();
        // CLI11 takes a vector of arguments in reverse order, the last one first. Without this, a
        // flag and its value would change places.
        std::ranges::reverse(flags);
        cli.parse(flags);
        // The names may contain $journey, so this must be set before they are filled in.
        options.journey = entry.path().stem().string();
        for (const std::string& name : script.ShotNames(options)) {
            auto& takers = journeys[name];
            // A journey that takes the same picture twice is listed once, as it does not clash
            // with itself.
            if (std::ranges::find(takers, options.journey) == takers.end()) {
                takers.push_back(options.journey);
            }
        }
    }
    return journeys;
}

std::vector<std::string> TakenTwice(const std::filesystem::path& folder) {
    std::vector<std::string> clashes;
    for (const auto& [name, journeys] : JourneysByShot(folder)) {
        if (journeys.size() > 1) {
            // A directory is read in no fixed order. Sorting the takers makes the message the same
            // on each machine, and the map already sorts the pictures.
            std::vector<std::string> sorted = journeys;
            std::ranges::sort(sorted);
            clashes.push_back(fmt::format("{} by {}", name, fmt::join(sorted, " and ")));
        }
    }
    return clashes;
}

TEST_F(Driving, APictureNameIsFilledInAsARunFillsIt) {
    const auto folder = TempFolder() / "journeys";
    engine::WriteFile(folder / "steps" / "shared.steps",
                      "shot both.png\nshot each_$lang_$size.png\nshot own_$journey.png\n");
    engine::WriteFile(folder / "plain.journey", "include steps/shared.steps\n");
    engine::WriteFile(folder / "tall.journey",
                      "flags --lang ko\nflags --size 720x1600\ninclude steps/shared.steps\n");
    engine::WriteFile(folder / "again.journey", "flags --lang en\ninclude steps/shared.steps\n");
    // The plain journey has no flags and still clashes with the one that sets en, so the defaults
    // are en and 720x1280. The tall journey differs in both and shares just both.png. The names
    // with $journey in them differ by journey and never clash.
    EXPECT_THAT(TakenTwice(folder),
                testing::ElementsAre("both.png by again and plain and tall",
                                     "each_en_720x1280.png by again and plain"));
    EXPECT_THAT(
        JourneysByShot(folder),
        testing::Contains(testing::Pair("each_ko_720x1600.png", std::vector<std::string>{"tall"})));
}

// Journeys run at the same time, so two that take one picture would write one file at once.
TEST_F(Driving, NoTwoJourneysTakeOnePicture) {
    // The path is relative, so the tests must be started in the folder that holds tests. A missing
    // folder makes the iterator throw, so the check can't pass by finding nothing.
    EXPECT_THAT(TakenTwice("tests/journeys"), testing::IsEmpty());
}

}  // namespace
}  // namespace quillmere::drive
