// The background, the camera, the colour mask and the effects.
#include "engine/base/format.h"
#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/sprite_renderer.h"
#include "session/delivery/asset_manager.h"
#include "story/action/effects/effect_manager.h"
#include "story/action/game_admin.h"
#include "story/action/stage/background_controller.h"
#include "tests/support/screens/action_stage_test.h"

namespace quillmere::action {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Half a wide background, less 1.1 times half the view at 9:16.
constexpr float kSideX = 7.2f - 5.76f * 9 / 16 * 1.1f;

// Layers and Effects search the scene afresh at each call, so a reference taken earlier can be
// held against a later result to tell a renderer that was kept from one made anew.
class ActionSceneryTest : public test::ActionStageTest {
protected:
    // The tests rely on the order of this list: index 0 is read as the picture and index 2 as the
    // effect.
    static std::vector<engine::Ref<engine::SpriteRenderer>> Layers() {
        return Admin().GetAction("MA_0")->GetComponentsInChildren<engine::SpriteRenderer>();
    }
    static std::vector<std::string> Effects() {
        std::vector<std::string> names;
        for (const auto& effect : engine::FindComponents<Effect_Manager::Effect>()) {
            names.push_back(effect->effectName);
        }
        return names;
    }
};

// In SA_4 the first number picks the background and the second the kind of change; SA_35 picks the
// effect. Kind 0 takes no time, kinds 1 and 3 take 0.7 seconds and kind 5 takes 1.5.
TEST_F(ActionSceneryTest, EveryKindOfChangeEndsOpaqueWithItsEffectAtFullStrength) {
    const struct {
        const char* change;
        const char* effect;
        float seconds;
    } cases[] = {
        {"2[,]0", "0", 0}, {"5[,]1", "1", 0.7f}, {"2[,]3", "2", 0.7f}, {"5[,]5", "0", 1.5f}};
    // The cases share one stage. Backgrounds 2 and 5 take turns, so from the second case on a line
    // asks for another picture than the one standing there.
    for (const auto& [change, effect, seconds] : cases) {
        SCOPED_TRACE(change);
        // Play returns how long the line took. With 0.12 either way, kind 5 must take between 1.38
        // and 1.62 seconds.
        EXPECT_NEAR(Play("MA_0", {{"SA_4", change}, {"SA_35", effect}}), seconds, 0.12f);
        const auto layers = Layers();
        // The size has to be asserted, not just expected, because index 2 is read straight after.
        ASSERT_EQ(layers.size(), 3u) << "two pictures and the effect";
        EXPECT_EQ(layers[0]->GetMaterial()->GetColor().a, 1);
        EXPECT_EQ(layers[2]->GetMaterial()->GetFloat("_TotalScale"), 1);
        EXPECT_EQ(State().BackgroundCameraType, std::stoi(effect));
    }

    // The last case left background 5 standing. Asking for 5 again, even with a change of kind 1,
    // must keep the same renderer and not fade in a second one.
    const auto kept = Layers().front();
    Play("MA_0", {{"SA_4", "5[,]1"}, {"SA_35", "0"}});
    EXPECT_EQ(Layers().front(), kept);
    // Background 404 cannot be shown, and the stage is then left without layers: the earlier
    // picture and its effect go as well.
    Play("MA_0", {{"SA_4", "404[,]1"}});
    EXPECT_THAT(Layers(), IsEmpty());
}

TEST_F(ActionSceneryTest, AnInstantCutHappensBehindTheMaskWhichSwallowsTouches) {
    const auto mask = engine::FindObject("FadeMask")->GetComponentInChildren<engine::Image>();
    // The line is started as a task and not through Play, so that the test can look at the mask
    // halfway. The handle turns false once the line has ended.
    const auto line = Admin().StartTask(Admin().GetAction("MA_0")->StartAction(
        Line("MA_0", {{"SA_4", "2[,]5"}, {"SA_21", "0[,]0[,]1"}})));
    // The camera leaves x = 0 at the moment of the cut, so this is when the mask has to be nearly
    // opaque; a lower alpha would let the jump be seen.
    mDriver.WaitUntil([] { return CameraPoint().x > 0; }, "the cut");
    EXPECT_EQ(mask->GetColor().r, 1);
    EXPECT_GT(mask->GetColor().a, 0.9f);
    EXPECT_TRUE(mask->IsEnabled() && mask->IsRaycastTarget());
    mDriver.WaitUntil([&] { return !line; }, "the line's end");
    EXPECT_FALSE(mask->IsEnabled());
}

// The lines build on each other, so their order counts. A cut to Right is undone by the next line
// that brings a background and no cut, while the last line brings no background and stays at Left.
TEST_F(ActionSceneryTest, ASkipLeavesTheCameraWherePlayingWould) {
    const std::pair<SubActions, Position> lines[] = {
        {{{"SA_4", "2[,]0"}, {"SA_21", "0[,]0.1[,]1"}}, Position::Right},
        {{{"SA_4", "3[,]0"}}, Position::Center},
        // A cut made behind the mask is undone by the next background too.
        {{{"SA_4", "2[,]5"}, {"SA_21", "0[,]0[,]1"}}, Position::Right},
        {{{"SA_4", "3[,]0"}}, Position::Center},
        {{{"SA_4", "3[,]0"}, {"SA_21", "1[,]0.1[,]0"}}, Position::Center},
        {{{"SA_21", "0[,]0[,]0"}}, Position::Left}};
    for (const auto& [line, position] : lines) {
        Play("MA_0", line);
        EXPECT_EQ(State().SpacePosition, position);
    }
    // The second round starts from the Left that the first one ended with. A skipped line takes
    // two calls, SkipStartAction and then CameraResetForSkip, and the position is compared after
    // both.
    for (const auto& [line, position] : lines) {
        Admin().GetAction("MA_0")->SkipStartAction(Line("MA_0", line));
        Stage().CameraResetForSkip();
        EXPECT_EQ(State().SpacePosition, position);
    }
}

TEST_F(ActionSceneryTest, AChapterResumedOnASideCutCentresOnTheNextBackground) {
    // A pan, like a fresh scene, leaves no cut to undo.
    Play("MA_0", {{"SA_21", "1[,]0.1[,]0"}});
    // Only the background and the position are filled in, and the line handed over is empty, so
    // Restore has to find the side cut from the saved position alone. The camera then stands at
    // 7.2 - 3.564 = 3.636.
    Data_Game saved;
    saved.BackgroundIdx = 2;
    saved.SpacePosition = Position::Right;
    Run(Admin().GetAction("MA_0")->Restore(saved, Line("MA_1", {})));
    EXPECT_NEAR(CameraPoint().x, kSideX, 1e-4);

    // This is the rule for a cut that was played: a background without a camera command centres
    // the view. It holds here only if Restore also marks the side position as a cut to be undone.
    Play("MA_0", {{"SA_4", "3[,]0"}});
    EXPECT_NEAR(CameraPoint().x, 0, 1e-4);
    EXPECT_EQ(State().SpacePosition, Position::Center);
}

TEST_F(ActionSceneryTest, ThePlaceNameLeavesWithItsActionAndTheBackgroundStays) {
    Play("MA_0", {{"SA_4", "2[,]0"}, {"SA_42", "The harbour"}});
    EXPECT_TRUE(Shown("PlaceText"));
    const auto kept = Layers();
    End("MA_0");
    EXPECT_FALSE(Shown("PlaceText"));
    EXPECT_EQ(Layers(), kept);
}

// Only the cut changes the place the camera belongs to. The pan to Left, the shake and the tilt
// that follow must each give it back, so the view and the state both end at Right.
TEST_F(ActionSceneryTest, TheCameraReturnsToWhereItStood) {
    Run(Stage().SpaceCameraWorking(CameraType::SpaceCut, 0.2f, Position::Right, 0));
    Run(Stage().SpaceCameraWorking(CameraType::PanMove, 0.2f, Position::Left, 0));
    Run(Stage().SpaceCameraWorking(CameraType::CameraShake, 0, Position::Left, 0));
    Run(Stage().CharacterCameraWorking(CameraType::TiltUp, 0.2f, {}, 0));
    EXPECT_NEAR(glm::distance(CameraPoint(), engine::Vec2(kSideX, 0)), 0, 1e-4);
    EXPECT_EQ(State().SpacePosition, Position::Right);

    // A character cut narrows the view to 0.65 of its height, 5.76 * 0.65 = 3.744, and records the
    // point it was aimed at.
    Run(Stage().CharacterCameraWorking(CameraType::CharacterCut, 0.2f, {1, 2, 0}, 0));
    EXPECT_FLOAT_EQ(Stage().CameraHeight(), 5.76f * 0.65f);
    EXPECT_EQ(engine::Vec2(State().CharacterPosition), engine::Vec2(1, 2));

    // While skipping, the reset still moves the camera, back to the side cut and not to the
    // centre, and restores the full height; the recorded camera type is not touched.
    Admin().IsSkiping = true;
    Run(Stage().CameraReset(0.2f, 0));
    EXPECT_NEAR(CameraPoint().x, kSideX, 1e-4);
    EXPECT_FLOAT_EQ(Stage().CameraHeight(), 5.76f);
    EXPECT_EQ(State().CameraType, CameraType::CharacterCut) << "a skip leaves the state alone";
}

TEST_F(ActionSceneryTest, EffectsFollowTheLatestLineHoweverFastLinesCome) {
    const SubActions both{{"SA_40", "alarm"}, {"SA_43", "fx_stardust"}};
    Play("MA_7", both);
    mDriver.RunFor(1);
    // Ending the action with the same two effects in its line leaves both running. ElementsAre
    // checks their order too.
    End("MA_7", both);
    EXPECT_THAT(Effects(), ElementsAre("alarm", "fx_stardust"));

    // Three calls follow with no time run between them by the test, so effects of the earlier
    // lines may still be starting when the last one asks for alarm alone.
    End("MA_7", {{"SA_40", "speed"}});
    Play("MA_7", {{"SA_40", "speed"}, {"SA_43", "fx_stardust"}});
    Play("MA_7", {{"SA_40", "alarm"}});
    // Two seconds leave time for a late effect of an outdated line to turn up, which would break
    // the check.
    mDriver.RunFor(2);
    EXPECT_THAT(Effects(), ElementsAre("alarm"));

    Play("MA_7", {});
    mDriver.RunFor(2);
    EXPECT_THAT(Effects(), IsEmpty());
}

TEST_F(ActionSceneryTest, EffectsTextArtCardsAndTheBlurDrawWithTheBuiltInShaders) {
    // A shader of a built-in name, but not the built-in one, as a bundle's material may bring.
    const auto stray = engine::Shader::Parse("//! name Sprites/Default\nuniform vec4 _Color;");
    // Inactive graphics are included, since they may be shown later. The ASSERT inside returns
    // from the lambda alone, which is why the lambda must return void.
    const auto strayIn = [&](engine::Object& object) {
        const auto graphics =
            object.GetComponentsInChildren<engine::Graphic>(engine::Inactive::Include);
        ASSERT_FALSE(graphics.empty()) << object.Path();
        for (const auto& graphic : graphics)
            graphic->SetMaterial(std::make_shared<engine::Material>(stray));
    };
    const std::string cover = engine::Format("title{0}_logo_obj", GameAdmin::TitleSeq());
    // The templates have to be changed before the actions play, because the copies made from them
    // are what is checked below.
    for (const std::string& name : {std::string("Effect_alarm"), std::string("text_halt"), cover}) {
        const auto original = session::AssetManager::Instance().getTemplate(name);
        ASSERT_TRUE(original) << name;
        strayIn(*original);
    }
    // The graphics of MA_5 already stand in the stage, so they are changed in place and Init is
    // run again to make the action deal with them.
    Action& blur = *Admin().GetAction("MA_5");
    strayIn(blur.GetObject());
    blur.Init(blur.Info());

    Play("MA_7", {{"SA_40", "alarm"}});
    Play("MA_6", {{"SA_18", "text_halt[,]0[,]0"}});
    Play("MA_8", {{"SA_17", "Title[,]Subtitle[,]FFFFFF[,]FFFFFF"}});
    for (const char* shown : {"Effect_Manager", "MA_6", "MA_8", "MA_5"}) {
        // The effect manager is no action and is reached through its own instance. The string_view
        // makes the comparison go by text and not by pointer.
        const engine::Object& object = std::string_view(shown) == "Effect_Manager"
                                           ? Effect_Manager::Instance().GetObject()
                                           : Admin().GetAction(shown)->GetObject();
        const auto drawn =
            object.GetComponentsInChildren<engine::Graphic>(engine::Inactive::Include);
        ASSERT_FALSE(drawn.empty()) << shown;
        for (const auto& graphic : drawn) {
            // Shaders are compared by identity, as the stray one bears a built-in name and a check
            // by name could not tell them apart.
            EXPECT_NE(graphic->GetMaterial()->GetShader(), stray) << graphic->GetObject().Path();
        }
    }
}

// Playing text_halt a second time adds no second copy and does not move the first: three lines
// give two children, and the first stays at (10, 20).
TEST_F(ActionSceneryTest, AllTextArtStaysInPlaceAndLeavesWithTheAction) {
    Play("MA_6", {{"SA_18", "text_halt[,]10[,]20"}});
    Play("MA_6", {{"SA_18", "text_halt[,]0[,]0"}});
    Play("MA_6", {{"SA_18", "text_whoosh[,]0[,]-200"}});
    // The children are held from before the end, so that they can still be asked afterwards
    // whether they are active.
    const auto arts = Admin().GetAction("MA_6")->GetObject().Children();
    ASSERT_EQ(arts.size(), 2u);
    EXPECT_EQ(arts[0]->GetTransform().AnchoredPosition(), engine::Vec2(10, 20));

    End("MA_6");
    EXPECT_FALSE(arts[0]->IsActive() || arts[1]->IsActive());
}

}  // namespace
}  // namespace quillmere::action
