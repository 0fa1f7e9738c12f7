/*
 * Puts a test into a running chapter and gives it the means to make a command, play rows through
 * it and wait until it is done. The constructor brings the scene up; Command or CommandOf then
 * makes a command under the panel of its layer, and Start and End hand it rows and step the driver
 * until the busy flag falls. Scene reads a static pointer without a check, so these calls need the
 * chapter to be running.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "session/delivery/asset_manager.h"
#include "story/classic/row_table.h"
#include "story/classic/scene_story.h"
#include "support/screens/story.h"

namespace quillmere::test {

/// A running classic chapter, in which a test plays rows of its own through one command.
class CommandTest : public ::testing::Test {
protected:
    using Kind = Enums::eStoryPrefabType;

    /// The Lantern House unless told otherwise.
    explicit CommandTest(int title = 1, drive::DriverOptions options = {})
        : mDriver(std::move(options)) {
        // A base class is built before the members of a derived one, so a fixture may make its
        // command in a member initialiser: the scene is already there.
        ReachQuietLobby(mDriver);
        EnterStory(mDriver, title);
        AwaitRowFinished(mDriver);
    }

    static classic::ScriptRow Row(std::string code) {
        auto row = std::make_shared<tables::ScriptTable>();
        row->ActionType = std::move(code);
        return row;
    }
    static classic::ScriptRow EffectRow(std::string etc) {
        auto row = Row("A001");
        row->ETC = std::move(etc);
        return row;
    }
    static classic::Scene_Story& Scene() { return **classic::Scene_Story::mSceneStory; }
    static engine::Ref<classic::StoryEvent> Command(Kind kind) {
        using enum classic::RowTable::Layer;
        classic::Scene_Story& scene = Scene();
        switch (classic::RowTable::LayerOf(kind)) {
            case Background: return scene.NewEvent(kind, scene.mBackgroundPanel);
            case AddObject: return scene.NewEvent(kind, scene.mAddObjectPanel);
            case FullScreen: return scene.NewEvent(kind, scene.mFullScreenPanel);
            case Particle: return scene.NewEvent(kind, scene.mParticlePanel);
            case Illust: return scene.NewEvent(kind, scene.mIllustCanvas);
            // Line kinds leave the switch and share the return below it, which also takes a layer
            // value without a case.
            case Line: break;
        }
        return scene.NewEvent(kind, scene.mLinePanel);
    }
    /// Gives every image of the template a shader of a built-in name that is not the built-in
    /// one, as a bundle's material may bring.
    static void StrayShaders(const std::string& templateName) {
        using namespace engine;
        // The name matches a built-in shader but the object is another one, and
        // ExpectBuiltInShaders compares objects, not names.
        const auto stray = Shader::Parse("//! name Sprites/Default\nuniform vec4 _Color;");
        // The template itself is changed, so this has to run before the command is made from it.
        const auto original = session::AssetManager::Instance().getTemplate(templateName);
        ASSERT_TRUE(original) << templateName;
        for (const auto& image : original->GetComponentsInChildren<Image>(Inactive::Include))
            image->SetMaterial(std::make_shared<Material>(stray));
    }
    // Each image needs a material, since it is dereferenced unchecked. A failed assertion leaves
    // this helper, not the test that called it.
    static void ExpectBuiltInShaders(const std::vector<engine::Ref<engine::Image>>& images) {
        ASSERT_FALSE(images.empty());
        for (const auto& image : images) {
            EXPECT_EQ(image->GetMaterial()->GetShader(), engine::Shader::Default())
                << image->GetObject().Name();
        }
    }
    template <class T>
    static engine::Ref<T> CommandOf(Kind kind) {
        // If the command made is not a T, the cast gives null and the Ref is built from that.
        return engine::Ref<T>(dynamic_cast<T*>(Command(kind).Get()));
    }

    /// Frames until the command is no longer busy.
    int Settle(const engine::Ref<classic::StoryEvent>& command, float seconds = 10) {
        // A command that is not busy costs no frame and gives 0. With the default 10 seconds the
        // limit is 10 * 60 = 600, so the 601st busy frame records a failure and ends the wait, and
        // the test goes on.
        int frames = 0;
        while (command->mIsPlaying) {
            mDriver.Step();
            if (++frames > seconds * 60) {
                ADD_FAILURE() << command->Name() << " is still busy";
                break;
            }
        }
        return frames;
    }
    int Start(const engine::Ref<classic::StoryEvent>& command, classic::ScriptRow row) {
        command->StartEvent(std::move(row));
        return Settle(command);
    }
    // Takes the row to come, not the one on show.
    int End(const engine::Ref<classic::StoryEvent>& command, classic::ScriptRow nextRow) {
        command->EndEvent(std::move(nextRow));
        return Settle(command);
    }

    drive::Driver mDriver;
};

}  // namespace quillmere::test
