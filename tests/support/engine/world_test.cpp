/*
 * Runs a World for a test, frame by frame, and keeps what is logged meanwhile. The constructor
 * starts the first world through RestartWorld, and tests then move time with Step, RunFor or
 * RunUntil. Errors gather in a list of their own, from which TookError strikes the expected ones;
 * the destructor reports the rest as failures.
 */
#include "support/engine/world_test.h"

#include <cstdlib>

#include "engine/base/settings.h"
#include "engine/gfx/image_decoder.h"
#include "engine/io/bundle.h"

namespace quillmere::test {

using namespace engine;

WorldTest::WorldTest()
    : mRedirect([this](LogLevel level, std::string_view line) {
          // An error goes into both lists, so WasLogged still finds it after TookError has claimed
          // it.
          mLog.emplace_back(line);
          if (level == LogLevel::Error) mErrors.emplace_back(line);
      }) {
    RestartWorld();
}

WorldTest::~WorldTest() {
    // The world goes first, so that errors logged while it is torn down are still counted by the
    // loop below.
    mWorld.reset();
    for (const std::string& error : mErrors) ADD_FAILURE() << "Unexpected error: " << error;
    std::error_code ignored;
    if (!mTempFolder.empty()) std::filesystem::remove_all(mTempFolder, ignored);
}

void WorldTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Like the driver, so that a picture shows one frame after it was first drawn.
        if (auto* decoder = mWorld->Find<engine::ImageDecoder>()) decoder->Settle();
        engine::Bundle::HoldFramesForChecks();
        mWorld->Step(kFrame);
    }
}

void WorldTest::RunFor(float seconds) {
    // Rounds to the nearest frame: 0.25 seconds are 15 frames, and less than half a frame is none.
    Step(static_cast<int>(std::lround(seconds / kFrame)));
}

bool WorldTest::RunUntil(const std::function<bool()>& done, float seconds) {
    // `done` is asked before the first step, so a condition that already holds costs no frame.
    // With `seconds` at 0 one frame is still played.
    for (float elapsed = 0; !done(); elapsed += kFrame) {
        if (elapsed > seconds) return false;
        Step();
    }
    return true;
}

void WorldTest::RestartWorld() {
    // Without this reset the new world would be constructed while the old one is still alive.
    mWorld.reset();
    mWorld = std::make_unique<World>();
    mWorld->Get<Settings>().LoadFile("config/local.toml");
    mWorld->Get<Folders>().SetRoot(mDevice.Root());
    Assets::Current().Mount(*mFiles);
}

bool WorldTest::TookError(std::string_view text) {
    // Strikes every matching error, not just the first; the count of them turns into the result.
    return std::erase_if(mErrors, [&](const auto& line) { return line.find(text) != line.npos; });
}

bool WorldTest::WasLogged(std::string_view text) const {
    return std::ranges::any_of(mLog,
                               [&](const auto& line) { return line.find(text) != line.npos; });
}

void WorldTest::AddAsset(std::string path, std::string bytes) {
    mFiles->Add(std::move(path), std::move(bytes));
}

Ref<Object> WorldTest::Build(std::string xml, Ref<Object> parent) {
    // The counter survives RestartWorld, so a later template never takes the name of an earlier
    // one.
    const std::string name = "built" + std::to_string(++mBuilt);
    AddAsset(name + ".xml", std::move(xml));
    return Instantiate(name, std::move(parent));
}

void WorldTest::UsePackedAssets() {
    const auto build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    Assets::Current().SetBuiltIn(std::make_shared<FolderSource>(build / "data/assets"));
}

const std::filesystem::path& WorldTest::TempFolder() {
    if (mTempFolder.empty()) {
        // mkdtemp writes the folder's real name over the X's, hence a mutable string that is kept
        // only afterwards.
        std::string pattern = std::filesystem::temp_directory_path() / "quillmere-test-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
        mTempFolder = pattern;
    }
    return mTempFolder;
}

}  // namespace quillmere::test
