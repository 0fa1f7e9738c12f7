#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/io/folders.h"
#include "engine/scene/assets.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace quillmere::test {

/// A test with a fresh world, the local settings and an empty data folder. It fails on any logged
/// error that it has not claimed.
class WorldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60;

    WorldTest();
    ~WorldTest() override;

    void Step(int frames = 1);
    void RunFor(float seconds);
    /// Steps until `done`, for at most that much game time. False when it never was.
    bool RunUntil(const std::function<bool()>& done, float seconds = 10);
    /// Destroys the world and makes a new one, as restarting the game would: its files stay.
    void RestartWorld();

    /// Claims the logged errors that contain `text`. False when there was none.
    [[nodiscard]] bool TookError(std::string_view text);
    /// Whether a line of any level contains `text`.
    bool WasLogged(std::string_view text) const;

    /// Adds a file that asset searches find.
    void AddAsset(std::string path, std::string bytes);
    /// Instantiates the text of a template.
    engine::Ref<engine::Object> Build(std::string xml, engine::Ref<engine::Object> parent = {});
    /// Makes the packed assets the built-in ones.
    void UsePackedAssets();
    /// A folder that is removed after the test.
    const std::filesystem::path& TempFolder();

    std::vector<std::string> mLog;
    std::vector<std::string> mErrors;
    engine::LogRedirect mRedirect;
    std::unique_ptr<engine::World> mWorld;

private:
    std::shared_ptr<engine::MemorySource> mFiles = std::make_shared<engine::MemorySource>();
    engine::Folders mDevice;
    std::filesystem::path mTempFolder;
    int mBuilt = 0;
};

}  // namespace quillmere::test
