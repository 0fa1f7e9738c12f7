/*
 * Runs bundle loads through ResourceManager in a simulated world and checks what follows: the
 * loading screen, the calls on the title entry, the popups and the scene that opens. The fixture
 * prepares packed assets, the screen, a recording fake port and three bare scenes, and Load starts
 * a run without waiting for it. Tests then step time until a call, a popup or a scene shows how
 * far the run has come. Title 4 is the current one throughout, so title records, the stored flag
 * and skeleton names all refer to 4. The last suite repeats one failure story over pairs of fault
 * and bundle name.
 */
#include "session/delivery/resource_manager.h"

#include "core/constants.h"
#include "core/ports/action_characters_port.h"
#include "core/ports/ports.h"
#include "core/ports/title_entry_port.h"
#include "core/prefs/prefs.h"
#include "core/scene/bc_scene_manager.h"
#include "engine/canvas/canvas_group.h"
#include "engine/text/text.h"
#include "session/delivery/asset_manager.h"
#include "support/services/delivery_test.h"

namespace quillmere::session {
namespace {

using test::Fault;
using ::testing::ElementsAre;

// Stands behind the port and records the order of calls as "dress", "story" and "unload".
// StoryAssetListReset leaves no entry, so the lists compared in the tests say nothing about it.
struct FakeTitleEntry final : core::TitleEntryPort {
    engine::Task<> InitializeDressData() override { return Note("dress"); }
    engine::Task<> InitializeStoryData() override {
        calls.emplace_back("story");
        // The call is recorded before the first wait, so a test can see that loading has begun
        // while it is still under way. With storyFrames at 0 the loop is skipped and the task ends
        // without waiting a frame.
        for (int frame = 0; frame < storyFrames; ++frame) co_await engine::NextFrame();
    }
    engine::Task<> StroyAssetUnLoad() override { return Note("unload"); }
    void StoryAssetListReset() override {}

    // Taking the string by value keeps it in the coroutine's own frame, so it stays valid however
    // late the body runs.
    engine::Task<> Note(std::string call) {
        calls.push_back(std::move(call));
        co_return;
    }
    std::vector<std::string> calls;
    /// How long the story's tables take to load.
    int storyFrames = 0;
};

class DeliveryScreenTest : public test::DeliveryTest {
protected:
    DeliveryScreenTest() {
        UsePackedAssets();
        mScreen = engine::Instantiate("base/Delivery");
        core::InstallPort<core::TitleEntryPort>(mEntry);
        Store().seqTitle = 4;
        // These tests end where the scene stack takes over.
        for (const char* scene : {"Scene_Story", "Scene_Game", "Scene_DressRoom"}) {
            AddAsset(std::string("scenes/") + scene + ".xml", "<Object><BCScene/></Object>");
        }
    }

    // An empty list of names gives an empty bundle list, which is how the tests ask for a change
    // of scene with nothing to fetch.
    static void Load(const std::vector<std::string>& names, Enums::MoveType move) {
        ResourceManager::BundleList bundles;
        for (const std::string& name : names) {
            bundles.push_back(std::make_shared<records::AssetBundleData>(name, 1, "", name, 1000));
        }
        ResourceManager::Instance().ResourceLoad(bundles, move);
    }
    // Waits for exactly two calls by count alone, so the list must be empty when the load starts.
    // A third call in the same frame would make the wait miss its moment.
    bool AwaitStory() {
        return Await([&] { return mEntry->calls.size() == 2; });
    }
    engine::Ref<engine::Object> Status() { return mScreen->Find("Loading/LoadingStatus"); }
    std::string Label(const std::string& name) {
        return Status()->Find("Block/Progress/" + name)->GetComponent<engine::Text>()->GetText();
    }

    engine::Ref<engine::Object> mScreen;
    // Created by its initializer before the constructor's body runs, so the port installed there
    // is already a live object.
    std::shared_ptr<FakeTitleEntry> mEntry = std::make_shared<FakeTitleEntry>();
};

TEST_F(DeliveryScreenTest, TheStoryOpensOnceTheBarIsFullAlsoTheSecondTime) {
    const std::string path = ServeBundle("art", {{"line.txt", "1"}});
    // The store and this variable share one record, so changing the flag inside the loop changes
    // what the manager finds for title 4.
    const auto title = Store().titleListData[4] = std::make_shared<records::TitleData>();
    using enum Enums::TitleVersionFlag;
    for (const auto& [format, message, scene] : {std::tuple(OLD, "Text_mes_15", "Scene_Story"),
                                                 std::tuple(NEW, "Text_mes_15_2", "Scene_Game")}) {
        title->titleVersionFlag = format;
        Load({"art"}, Enums::MoveType::Story);
        // Stopping strictly between 50 and 100 percent catches the run while the bar is still
        // filling. Only then does the empty call list below show that the title entry waits for a
        // full bar.
        ASSERT_TRUE(Await([&] {
            const int percent = ResourceManager::Instance().downloadProgress();
            return percent > 50 && percent < 100;
        }));
        EXPECT_EQ(Label("Message"), message);
        EXPECT_TRUE(mEntry->calls.empty());

        ASSERT_TRUE(AwaitStory());
        EXPECT_EQ(Label("Percent"), "100%");
        // The exchange also empties the list, without which the second pass would start with two
        // calls and AwaitStory would return at once.
        EXPECT_THAT(std::exchange(mEntry->calls, {}), ElementsAre("dress", "story"));
        // Gone while the curtain is closed, for a scene that opens it sooner than in a second.
        RunFor(0.5f);
        EXPECT_TRUE(Status()->IsActive());
        EXPECT_EQ(Status()->GetComponent<engine::CanvasGroup>()->Alpha(), 0);
        // Together with the half second above this makes 1.1 seconds, just past the second for
        // which the status stays active though invisible.
        RunFor(0.6f);
        EXPECT_TRUE(core::BCSceneManager::Instance().IsContainsScene(scene));
        EXPECT_FALSE(Status()->IsActive());
        // The second pass loads the same bundle again, so its pool entry is released first.
        AssetManager::Instance().unloadPool({path});
    }
    // The fallback is true, so a false can only come from a value that was stored.
    EXPECT_FALSE(core::Prefs::GetBool("chapter_first_4", true));
    EXPECT_EQ(mPopups->prologueCloses, 2);
}

TEST_F(DeliveryScreenTest, AnEmptyListOnlyChangesTheScene) {
    Load({}, Enums::MoveType::None);
    EXPECT_THAT(mEntry->calls, ElementsAre("unload"));
    EXPECT_FALSE(Status()->IsActive());
    RunFor(1);

    const auto& scenes = core::BCSceneManager::Instance();
    Load({}, Enums::MoveType::Story);
    RunFor(1);
    EXPECT_TRUE(scenes.IsContainsScene("Scene_Story"));

    // The closet's scene takes the place of the story's, so both the arrival and the departure are
    // checked.
    Load({}, Enums::MoveType::Closet);
    RunFor(1);
    EXPECT_TRUE(scenes.IsContainsScene("Scene_DressRoom"));
    EXPECT_FALSE(scenes.IsContainsScene("Scene_Story"));
}

TEST_F(DeliveryScreenTest, LeavingForTheIntroStopsAStoryWhoseTablesAreLoading) {
    mEntry->storyFrames = 5;
    RunFor(0.1f);
    Load({}, Enums::MoveType::Story);
    // The fake has recorded its call and now waits out its five frames, so the load is caught
    // halfway. ASSERT stops the test here if it is not, since the rest would prove nothing.
    ASSERT_THAT(mEntry->calls, ElementsAre("story"));
    core::BCSceneManager::Instance().SceneChageStart.Invoke("Scene_Intro");
    // A second is enough for the story to open further down, with the same five frames, so its
    // absence here means that it was stopped and not merely late.
    RunFor(1);
    EXPECT_FALSE(core::BCSceneManager::Instance().IsContainsScene("Scene_Story"));
    EXPECT_FALSE(ResourceManager::Instance().IsLoading());

    // The next entry opens its story as before.
    Load({}, Enums::MoveType::Story);
    RunFor(1);
    EXPECT_TRUE(core::BCSceneManager::Instance().IsContainsScene("Scene_Story"));
}

TEST_F(DeliveryScreenTest, PreloadsTheSkeletonsOfTheFirstThreeCharacters) {
    struct Characters final : core::ActionCharactersPort {
        bool HasCharacterBaseSkin(int, std::int64_t) const override { return false; }
        // Each id serves as its own index, except 0, which is nobody's and has no skeleton to look
        // for.
        std::optional<int> FindCharacterIdx(int id) const override {
            return id == 0 ? std::nullopt : std::optional(id);
        }
    };
    core::InstallPort<core::ActionCharactersPort>(std::make_shared<Characters>());
    const auto title = Store().titleListData[4] = std::make_shared<records::TitleData>();
    title->titleVersionFlag = Enums::TitleVersionFlag::NEW;
    records::List<records::UserTitleCharacterData> cast;
    // The 0 uses up one of the three places although it is not found, so 100 and 101 are looked up
    // and 7, in fourth place, is not.
    for (const int id : {100, 0, 101, 7}) {
        cast.emplace_back(std::make_shared<records::UserTitleCharacterData>())->id = id;
    }
    User().SetUserTitleCharacterList(cast);

    ResourceManager::SkeletonAssetLoad();
    // No skeletons are served, so the log of failed lookups tells which names were tried: one
    // carries the title's number, the other does not.
    EXPECT_TRUE(WasLogged("not found - title_4_ch_100_SkeletonData"));
    EXPECT_TRUE(WasLogged("not found - c101_SkeletonData"));
    EXPECT_FALSE(WasLogged("ch_7_"));
}

class DeliveryScreenFaultTest
    : public DeliveryScreenTest,
      public ::testing::WithParamInterface<std::tuple<Fault, const char*>> {};

TEST_P(DeliveryScreenFaultTest, EndsInThePopupWhoseAnswerFetchesAgain) {
    const auto [fault, name] = GetParam();
    const std::string path = ServeBundle(name, {{"line.txt", std::string(kLargeFile, 'q')}});
    SetFault(fault);
    Load({name}, Enums::MoveType::Story);
    // The first failure comes from Load itself and the second from answering the first popup,
    // which makes two popups with the same text.
    for (int failure = 0; failure < 2; ++failure) {
        if (failure > 0) mPopups->Answer();
        ASSERT_TRUE(AwaitPopup());
    }
    // A full disk is told as such, not as the connection's fault.
    const std::string said =
        fault == Fault::FullDisk ? "error: storage_no_room_download" : "error: Text_mes_10";
    EXPECT_THAT(mPopups->shown, ElementsAre(said, said));
    EXPECT_FALSE(AssetManager::isCachedFile(path, 1));
    EXPECT_TRUE(mEntry->calls.empty());

    // The fault must be lifted before the answer, because the answer starts the next fetch.
    SetFault(Fault::None);
    mPopups->Answer();
    ASSERT_TRUE(AwaitStory());
    // Comparing the size shows that the file arrived whole after two broken attempts.
    EXPECT_EQ(AssetManager::Instance().getObject<engine::TextAsset>("line")->text.size(),
              kLargeFile);
}

// Four faults with two names make eight runs.
INSTANTIATE_TEST_SUITE_P(Delivery, DeliveryScreenFaultTest,
                         ::testing::Combine(::testing::Values(Fault::NotFound, Fault::CutConnection,
                                                              Fault::Stall, Fault::FullDisk),
                                            ::testing::Values("art", "xml_story")));

}  // namespace
}  // namespace quillmere::session
