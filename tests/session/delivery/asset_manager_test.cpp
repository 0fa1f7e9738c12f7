/*
 * Drives the asset manager singleton through real fetches from a served folder and checks what it
 * stores, hands out and forgets. Each test publishes bundles with ServeBundle, loads them by path
 * and version, then judges the result by asset text, by the number of requests the server saw and
 * by what the log holds. Restart stands between steps that must rely on stored files and
 * preferences instead of memory. Plain bundles such as art and enciphered ones such as xml_story
 * often run through the same steps, because the manager stores and records them differently.
 */
#include "session/delivery/asset_manager.h"

#include "core/constants.h"
#include "core/prefs/prefs.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "records/content/resource_data.h"
#include "session/delivery/data_manager.h"
#include "support/services/delivery_test.h"

namespace quillmere::session {
namespace {

using test::Fault;
using ::testing::ElementsAre;

class DeliveryBundleTest : public test::DeliveryTest {
protected:
    static AssetManager& Assets() { return AssetManager::Instance(); }

    /// Whether the list loaded.
    bool Load(const std::vector<std::string>& paths, int version = 1) {
        // Collects every answer instead of the last one, so a callback that fires twice is
        // noticed. The three further frames after the first answer give such a second call time to
        // arrive.
        std::vector<bool> answers;
        // All paths share one version, and the list is requested for title 4, which is the number
        // to use when reading the deletion records afterwards.
        Assets().assetBundleRequestArray(paths, std::vector(paths.size(), version), 4,
                                         [&](bool success, int) { answers.push_back(success); });
        EXPECT_TRUE(Await([&] { return !answers.empty(); }));
        Step(3);
        EXPECT_EQ(answers.size(), 1);
        return answers.at(0);
    }
    // Looks the name up across all loaded bundles. A missing asset reads as "none", so no test
    // text may be that word.
    static std::string TextOf(std::string_view name) {
        const auto asset = Assets().getObject<engine::TextAsset>(name);
        return asset ? asset->text : "none";
    }
    // Finds bundle files on disk wherever the manager put them. A plain bundle is known by its
    // extension, while xml_story is stored under its bare name, so another enciphered bundle would
    // need its name added here.
    std::vector<std::filesystem::path> StoredBundles() {
        std::vector<std::filesystem::path> files;
        const auto root = mWorld->Get<engine::Folders>().Root();
        for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
            if (file.path().extension() == ".bundle" || file.path().filename() == "xml_story") {
                files.push_back(file);
            }
        }
        return files;
    }
};

TEST_F(DeliveryBundleTest, FetchesOnlyWhatIsNewChangedOrDamaged) {
    for (const std::string name : {"art", "xml_story"}) {
        SCOPED_TRACE(name);
        // The folder and the extension are no part of an asset's name, and case does not count:
        // Texts/Line.txt answers to both LINE and line.
        const std::string path = ServeBundle(name, {{"Texts/Line.txt", "first"}});
        EXPECT_TRUE(Load({path}));
        EXPECT_EQ(TextOf("LINE"), "first");

        Restart();
        EXPECT_TRUE(AssetManager::isCachedFile(path, 1));
        EXPECT_TRUE(Load({path}));
        // The count runs on over the whole round: 1 after the first load and still 1 after the
        // restart, 2 once version 2 is asked for, and 3 after the stored file was cut short.
        EXPECT_EQ(Requests("android/" + name), 1);

        Restart();
        ServeBundle(name, {{"Texts/Line.txt", "second"}});
        EXPECT_TRUE(Load({path}, 2));
        EXPECT_EQ(TextOf("line"), "second");

        Restart();
        // Ten bytes are too few for either kind of bundle, yet the version record still says 2.
        // The load must therefore notice the damage from the file itself.
        for (const auto& file : StoredBundles()) std::filesystem::resize_file(file, 10);
        EXPECT_TRUE(Load({path}, 2));
        EXPECT_EQ(TextOf("line"), "second");
        EXPECT_EQ(Requests("android/" + name), 3);
        // Without this restart the art bundle would still own the name "line" in the second round,
        // and the first lookup there would give "second".
        Restart();
    }
    // Several loads of art leave a single entry for title 4, and the enciphered bundle leaves
    // none.
    EXPECT_THAT(DataManager::GetResDeleteData(4), ElementsAre("art"));
}

// The download question leaves out what is stored at its version and the enciphered tables, and
// counts a bundle that two records name once.
TEST_F(DeliveryBundleTest, TheDownloadSizeCountsEachMissingBundleOnce) {
    EXPECT_TRUE(Load({ServeBundle("art", {{"Texts/Line.txt", "first"}})}));
    const auto bundle = [](std::string url, std::int64_t size) {
        return std::make_shared<records::AssetBundleData>(
            records::AssetBundleData{.version = 1, .url = std::move(url), .size = size});
    };
    // Nothing has stored or even served xml_story here, yet the list passes as cached, since
    // enciphered tables do not take part in the question.
    records::List<records::AssetBundleData> listed = {bundle("art", 100), bundle("xml_story", 50)};
    EXPECT_TRUE(AssetManager::isCachedFileArray(listed));
    EXPECT_EQ(AssetManager::DownloadSize(listed), 0);

    listed.push_back(bundle("pics", 7));
    listed.push_back(bundle("pics", 7));
    listed.push_back(bundle("art", 100));
    EXPECT_FALSE(AssetManager::isCachedFileArray(listed));
    // Of 100 + 50 + 7 + 7 + 100 only one 7 remains: art is stored, xml_story is left out and the
    // second pics is a repeat.
    EXPECT_EQ(AssetManager::DownloadSize(listed), 7);

    // Preferences made anew after damage have lost the version records; the cache has not.
    core::Prefs::DeleteAll();
    // If the answer rested on the preferences alone, art would count as missing and the size would
    // be 107.
    EXPECT_EQ(AssetManager::DownloadSize(listed), 7);
}

TEST_F(DeliveryBundleTest, ABundleWithADamagedEntryIsFetchedAgainAtItsNextLoad) {
    // Long enough that byte 2000 falls within the stored bundle; at() would throw on a shorter
    // file.
    const std::string text(4000, 'q');
    for (const std::string name : {"art", "xml_story"}) {
        SCOPED_TRACE(name);
        const std::string path = ServeBundle(name, {{"line.txt", text}});
        ASSERT_TRUE(Load({path}));
        Restart();
        for (const auto& file : StoredBundles()) {
            std::string bytes = engine::ReadFile(file);
            // Flipping one bit keeps the file's length, so a size check cannot find the damage; it
            // shows only when the entry is read.
            bytes.at(2000) ^= 1;
            engine::WriteFile(file, bytes);
        }
        // The load itself still succeeds. The damaged entry is merely absent, and an error reports
        // it.
        ASSERT_TRUE(Load({path}));
        EXPECT_EQ(TextOf("line"), "none");
        EXPECT_TRUE(TookError("is damaged"));

        // Drops what the damaged load left in memory, so that the next load has to obtain the
        // bundle again.
        Assets().unloadPool({path});
        ASSERT_TRUE(Load({path}));
        EXPECT_EQ(TextOf("line"), text);
        Restart();
    }
}

TEST_F(DeliveryBundleTest, TheFirstBundleKeepsANameUntilItIsUnloaded) {
    // Both files answer to "line" because folders do not count, which makes the order within the
    // loaded list decide who owns the name.
    const std::string first = ServeBundle("first", {{"a/line.txt", "1"}});
    const std::string second = ServeBundle("second", {{"b/line.txt", "2"}});
    ASSERT_TRUE(Load({first, second}));
    EXPECT_EQ(TextOf("line"), "1");
    // Passing the bundle's path reaches an asset whose plain name is held by another bundle.
    EXPECT_EQ(Assets().getObject<engine::TextAsset>("line", second)->text, "2");

    Assets().unloadPool({first});
    EXPECT_EQ(TextOf("line"), "2");
    // The second way to unload: paths put on this list are dropped by ResetDataMemory, with no
    // direct call to the manager.
    Store().assetUnLoadList = {second};
    Store().ResetDataMemory();
    EXPECT_EQ(TextOf("line"), "none");
    EXPECT_TRUE(WasLogged("Asset not found - line"));
}

TEST_F(DeliveryBundleTest, UnloadingDropsEverySkeletonOfTheBundle) {
    // The smallest figure used here: a single bone, with empty slots, skins and animations.
    const std::string figure =
        R"({"bones": [{"name": "root"}], "slots": [], "skins": {}, "animations": {}})";
    const std::string path = ServeBundle("art", {{"a.skeleton", figure}, {"b.skeleton", figure}});
    ASSERT_TRUE(Load({path}));
    EXPECT_TRUE(Assets().getSkeleton("A") && Assets().getSkeleton("b"));
    Assets().unloadPool({path});
    // Joined with "or", so one skeleton left behind is enough to fail.
    EXPECT_FALSE(Assets().getSkeleton("A") || Assets().getSkeleton("b"));
    EXPECT_FALSE(Assets().getSkeleton("Nobody"));
    // The log shows the lower-case form, because names are lowered before the lookup.
    EXPECT_TRUE(WasLogged("Spine Asset not found - nobody"));
}

TEST_F(DeliveryBundleTest, WhatIsNoBundleOrHasAnUnsafeNameFailsAndIsNotKept) {
    // Such a page arrives like any other download, so only its content can tell that it is no
    // bundle.
    Serve("android/art", "<html>Sign in to this network</html>");
    Serve("android/xml_story", "<html>Sign in to this network</html>");
    // The last three names would lead out of their folder, end in an empty file name or carry a
    // backslash separator.
    for (const char* name : {"art", "xml_story", "xml_a/..", "xml_a/", "a\\xml_b"}) {
        const std::string path = Constants::AssetBundlePath(name);
        EXPECT_FALSE(Load({path})) << name;
        EXPECT_FALSE(AssetManager::isCachedFile(path, 1)) << name;
    }
}

TEST_F(DeliveryBundleTest, ListsShareAFetchAndAStoppedOneLeavesNothingBehind) {
    const std::string path = ServeBundle("xml_story", {{"line.txt", "1"}});
    // Started without waiting, so the load below meets a fetch still under way and must join it:
    // two askers, one request.
    Assets().assetBundleRequest(path, 1, 0);
    EXPECT_TRUE(Load({path}));
    EXPECT_EQ(TextOf("line"), "1");
    EXPECT_EQ(Requests("android/xml_story"), 1);

    const std::string other = ServeBundle("xml_other", {{"word.txt", "2"}});
    Assets().assetBundleRequest(other, 1, 0);
    // No frame has passed since the request, so the fetch is stopped before it could finish. The
    // same path must then load as if never asked for.
    Assets().Terminate();
    EXPECT_TRUE(Load({other}));
    EXPECT_EQ(TextOf("word"), "2");
}

// The developer log tells how far an enciphered download has come at the end of every frame, also
// while it stands still.
TEST_F(DeliveryBundleTest, AnEncipheredDownloadLogsItsProgressEveryFrame) {
    const std::string path = ServeBundle("xml_story", {{"line.txt", std::string(4000, 'q')}});
    SetFault(Fault::Stall);
    std::vector<bool> answers;
    Assets().assetBundleRequest(path, 1, 0, [&](bool success, int) { answers.push_back(success); });
    constexpr int kFrames = 20;
    for (int frame = 0; frame < kFrames; ++frame) {
        mWorld->Get<engine::Http>().WaitForTransfers(std::chrono::milliseconds(5));
        Step();
    }
    // One frame of leeway is allowed, so 19 lines must appear in 20 frames although no further
    // bytes arrive.
    EXPECT_GE(std::ranges::count_if(
                  mLog, [](const auto& line) { return line.find("Progress - ") != line.npos; }),
              kFrames - 1);
    EXPECT_TRUE(std::ranges::any_of(
        mLog, [](const auto& line) { return line.find("Progress - 50.00%") != line.npos; }));

    // The callback writes to a local vector, so the request has to end before the test does;
    // either outcome will do.
    SetFault(Fault::None);
    EXPECT_TRUE(Await([&] { return !answers.empty(); }));
}

TEST_F(DeliveryBundleTest, WithoutACallbackTheManagerOffersTheRetry) {
    const std::string path = ServeBundle("art", {{"line.txt", "1"}});
    bool complete = false;
    Assets().downloadComplete = [&] { complete = true; };
    SetFault(Fault::NotFound);
    Assets().assetBundleRequest(path, 1, 4);
    ASSERT_TRUE(AwaitPopup());
    // A failure alone must not report completion; that comes only after the popup's answer has
    // started a fetch that succeeds.
    EXPECT_FALSE(complete);

    SetFault(Fault::None);
    mPopups->Answer();
    EXPECT_TRUE(Await([&] { return complete; }));
    // A single request records no size, even though it names title 4.
    EXPECT_TRUE(DataManager::GetResDeleteDataSize().empty());
}

}  // namespace
}  // namespace quillmere::session
