// The classic story's typing while screen effects play over it, on the driver's clock. The targets
// are those of a line typed on a bare stage.
#include "bench/bench.h"
#include "bench/measure.h"
#include "engine/gfx/renderer.h"
#include "story/classic/row_table.h"
#include "tests/support/screens/story.h"

namespace quillmere::bench {
namespace {

using classic::Scene_Story;
using Kind = Enums::eStoryPrefabType;

constexpr int kClassicTitle = 1;
constexpr int kFirstDialogueRow = 2;

/// Starts the effect line on a row of its own; it plays until a row ends it, and none does here.
void StartEffect(drive::Driver& driver, Kind kind, std::string cell) {
    Scene_Story& scene = **Scene_Story::mSceneStory;
    const auto line = scene.NewEvent(kind, scene.mParticlePanel);
    auto row = std::make_shared<tables::ScriptTable>();
    row->ActionType = "A001";
    row->ETC = std::move(cell);
    line->StartEvent(row);
    driver.WaitUntil([&] { return !line->mIsPlaying; }, "the effect's birth");
}

void TypeUnder(Kind kind, std::string cell) {
    drive::Driver driver;
    test::ReachQuietLobby(driver);
    test::EnterStory(driver, kClassicTitle);
    driver.ReadUntil([] { return Scene_Story::mStoryInfo->LineIdx == kFirstDialogueRow; },
                     "a line");
    StartEffect(driver, kind, std::move(cell));
    const auto keepTyping = [] {
        if (*Scene_Story::mIsReady) Scene_Story::mSceneStory->Next(kFirstDialogueRow);
    };
    ReportTyping(driver, "while a line types over it", keepTyping);
}

const Benchmark kFullScreen("story.classic.fullscreen_effect", 3,
                            [] { TypeUnder(Kind::FullscreenEffectLine, "X001_SNOW"); });
const Benchmark kParticles("story.classic.particle_effect", 3,
                           [] { TypeUnder(Kind::ParticleEffectLine, "X003_EMBERS"); });

}  // namespace
}  // namespace quillmere::bench
