/*
 * Runs screen effect commands with script rows and checks both how long they hold the story and
 * what they leave behind in the scene. Start and End return frame counts, which the tests divide
 * by 60 and compare with seconds. The row passed to End is the coming one, so a command can tell
 * whether its effect goes on.
 */
#include "story/classic/stage/screen_effects.h"
#include "engine/canvas/image.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "engine/scene/assets.h"
#include "story/commands/effects/screen_effect_lines.h"
#include "tests/story/commands/command_test.h"

namespace quillmere::test {
namespace {

using namespace engine;
using namespace commands;

using ScreenEffects = CommandTest;

// Winding up takes about 90 frames. The next row still names ETC_007 among its items, so End
// leaves the twirl alone and the second Start finds it wound up, two frames at most. The row "-2"
// names no effect and makes it unwind.
TEST_F(ScreenEffects, TheTwirlWindsUpOnceAndUnwindsWhenNoLongerNamed) {
    const auto twirl = CommandOf<TwirlLine>(Kind::TwirlLine);
    EXPECT_NEAR(Start(twirl, EffectRow("ETC_007")) / 60.0, 1.5, 0.1);
    EXPECT_LE(End(twirl, EffectRow("X001_SNOW/ETC_007")), 2);
    EXPECT_LE(Start(twirl, EffectRow("ETC_007")), 2);
    EXPECT_TRUE(twirl->IsTwirling());
    EXPECT_NEAR(End(twirl, EffectRow("-2")) / 60.0, 1.5, 0.1);
    EXPECT_FALSE(twirl->IsTwirling());
    EXPECT_FALSE(Scene().mGameCamera->GetComponent<classic::UlvoTwirl>()->IsEnabled());
}

TEST_F(ScreenEffects, FocusLinesWaitForTheDelaysOfAllTheirItems) {
    const auto lines = CommandOf<ConcentratedLine>(Kind::ConcentratedLine);
    // The delays of both ETC_003 items add up, 0.5 + 0.25 = 0.75 s, and the item without a delay
    // adds nothing; 0.1 s follows, about 51 frames in all.
    EXPECT_NEAR(Start(lines, EffectRow("ETC_003,0.5/X001_SNOW/ETC_003,0.25/ETC_003")) / 60.0,
                0.75 + 0.1, 0.06);
    const auto image = lines->GetComponentInChildren<Image>();
    EXPECT_TRUE(image->IsEnabled());
    End(lines, Row("A001"));
    EXPECT_FALSE(image->IsEnabled());
    EXPECT_TRUE(lines->IsActive());
}

TEST_F(ScreenEffects, TheEyelidsDrawWithTheBuiltInShader) {
    // A vignette whose shader has the built-in name but is not the built-in one, as a bundle's
    // material may bring.
    const auto vignette = Assets::Current().BuiltIn().Load<Material>("Material/UlvoVignette");
    ASSERT_TRUE(vignette);
    const auto builtIn = vignette->GetShader();
    const auto stray = Shader::Parse("//! name " + builtIn->Name() + "\nuniform vec4 _Color;");
    // The stray shader has to be on the material while the command is being built, as that is when
    // the eyelids get theirs.
    vignette->SetShader(stray);
    const auto eyes = Command(Kind::EyeEffectLine);
    // Putting the shader back before the next ASSERT keeps a failed check from leaving the stray
    // one on the material.
    vignette->SetShader(builtIn);
    const auto image = eyes->GetComponentInChildren<Image>(Inactive::Include);
    ASSERT_TRUE(image);
    // Both shaders have the same name, so the check compares addresses.
    EXPECT_EQ(image->GetMaterial()->GetShader().get(), builtIn.get());
}

TEST_F(ScreenEffects, TheEyesOpenAndTheStoryGoesOnByItself) {
    const auto eyes = Command(Kind::EyeEffectLine);
    auto row = Row("E001");
    row->BgIdx = "3";
    // Clearing the flag first shows that it was this row that set it. The sum of the stages is
    // 2.82 s, about 169 frames.
    classic::Scene_Story::mAutoClick = false;
    EXPECT_NEAR(Start(eyes, row) / 60.0, 0.3 + 0.02 + 0.3 + 0.4 + 0.2 + 0.6 + 0.3 + 0.5 + 0.2, 0.2);
    EXPECT_TRUE(*classic::Scene_Story::mAutoClick);
    End(eyes, Row("A001"));
    EXPECT_TRUE(eyes->mOffGo);
}

TEST_F(ScreenEffects, TheShakeLeavesTheBackgroundWhereItWas) {
    const auto shake = Command(Kind::ShakeLine);
    const auto& panel = Scene().mBackgroundPanel;
    const Vec2 rest = panel->GetTransform().LocalPosition();
    // StartEvent is called directly because the test must look at the panel in mid-shake, 12
    // frames in, before it lets the command settle.
    shake->StartEvent(EffectRow("ETC_008"));
    mDriver.RunFor(0.2f);
    EXPECT_NE(panel->GetTransform().LocalPosition(), rest);
    Settle(shake);
    mDriver.Step();
    EXPECT_EQ(panel->GetTransform().LocalPosition(), rest);
    EXPECT_FALSE(panel->GetComponent<classic::CameraShake>());
}

TEST_F(ScreenEffects, TheShakeAlsoShakesTheSideOfAShownCallAndOnlyThen) {
    const auto call = Command(Kind::PhoneCallLine);
    const auto side = call->GetObject().Find("Side");
    ASSERT_TRUE(side);
    const Vec2 rest = side->GetTransform().LocalPosition();
    const auto shake = Command(Kind::ShakeLine);
    for (const bool shown : {true, false}) {
        call->SetActive(shown);
        shake->StartEvent(EffectRow("ETC_008"));
        mDriver.RunFor(0.2f);
        // One comparison covers both passes: the side must have moved when the call is shown and
        // must be at rest when it is hidden.
        EXPECT_EQ(side->GetTransform().LocalPosition() != rest, shown);
        Settle(shake);
        mDriver.Step();
        EXPECT_EQ(side->GetTransform().LocalPosition(), rest);
    }
}

}  // namespace
}  // namespace quillmere::test
