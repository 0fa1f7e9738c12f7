/*
 * Drives the fullscreen, particle and on-screen effect lines with script rows and checks which
 * effects live, how long a row waits and what is drawn. Start and End both take a row whose names
 * are joined by slashes. Start makes the effects that are named, while End keeps those its row
 * still names and lets the others die. Start's result is a count of frames at 60 a second, so a
 * bound of 2 means that the row did not wait. An effect leaves LiveEffects at once, but its
 * objects go only after its last pieces have died.
 */
#include "engine/canvas/graphic.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "engine/scene/object.h"
#include "session/delivery/asset_manager.h"
#include "story/commands/effects/fullscreen_effect_line.h"
#include "story/commands/effects/on_screen_effect_line.h"
#include "tests/story/commands/command_test.h"

namespace quillmere::test {
namespace {

using namespace engine;
using namespace commands;
using Strings = std::vector<std::string>;

class Effects : public CommandTest {
protected:
    Ref<FullscreenEffectLine> mScreen = CommandOf<FullscreenEffectLine>(Kind::FullscreenEffectLine);
    Ref<ParticleEffectLine> mParticles = CommandOf<ParticleEffectLine>(Kind::ParticleEffectLine);
    Ref<OnScreenEffectLine> mPieces = CommandOf<OnScreenEffectLine>(Kind::OnScreenEffectLine);
};

// End with " x001_snow " still matches X001_SNOW, so the snow lives on, while "x003_embers" does
// not match X003_EMBERS and ends the embers. ETC_007 never appears among the live effects.
TEST_F(Effects, FullScreenNamesIgnoreCaseAndBlanksAndParticleNamesDoNot) {
    Start(mScreen, EffectRow("X001_SNOW/ETC_007"));
    Start(mParticles, EffectRow("X003_EMBERS"));
    End(mScreen, EffectRow(" x001_snow "));
    End(mParticles, EffectRow("x003_embers"));
    EXPECT_EQ(mScreen->LiveEffects(), Strings{"X001_SNOW"});
    EXPECT_EQ(mParticles->LiveEffects(), Strings{});

    End(mScreen, EffectRow("-2"));
    EXPECT_EQ(mScreen->LiveEffects(), Strings{});
    // The list is already empty here; the objects need these further seconds to run out.
    mDriver.RunFor(12);
    EXPECT_EQ(mScreen->GetObject().ChildCount(), 0) << "the snow is gone with its last flake";
}

TEST_F(Effects, ARowWaitsForTheBirthOfOneNewEffectOnly) {
    const int birth = Start(mScreen, EffectRow("X001_SNOW"));
    EXPECT_GT(birth, 60) << "the snow's own birth lasts 1.2 s";
    EXPECT_LE(Start(mScreen, EffectRow("X001_SNOW")), 2) << "a live effect is not made again";
    End(mScreen, EffectRow("-2"));

    // The player starts the line once for each item; a later start frees the row at once.
    EXPECT_LE(Start(mScreen, EffectRow("X001_SNOW/X001_DAWN")), 2);
    // The row names the snow first, yet the dawn is expected first: LiveEffects does not keep the
    // row's order.
    EXPECT_EQ(mScreen->LiveEffects(), (Strings{"X001_DAWN", "X001_SNOW"}));
}

TEST_F(Effects, FullScreenAndParticleEffectsDrawWithTheBuiltInShaders) {
    // A shader of a built-in name, but not the built-in one, as a bundle's material may bring.
    const auto stray = Shader::Parse("//! name Sprites/Default\nuniform vec4 _Color;");
    // The templates are changed before any Start, so that effects made from them would bring the
    // stray shader along. Hidden graphics are included, as an effect may show them later.
    for (const auto* name : {"X001_SNOW", "X003_EMBERS"}) {
        const auto original = session::AssetManager::Instance().getTemplate(name);
        ASSERT_TRUE(original) << name;
        for (const Ref<Graphic>& graphic :
             original->GetComponentsInChildren<Graphic>(Inactive::Include))
            graphic->SetMaterial(std::make_shared<Material>(stray));
    }
    Start(mScreen, EffectRow("X001_SNOW"));
    Start(mParticles, EffectRow("X003_EMBERS"));
    for (const Ref<classic::StoryEvent>& line :
         {Ref<classic::StoryEvent>(mScreen), Ref<classic::StoryEvent>(mParticles)}) {
        const auto drawn = line->GetComponentsInChildren<Graphic>(Inactive::Include);
        // Without this check an effect with no graphics would pass, since the loop below would
        // compare nothing.
        ASSERT_FALSE(drawn.empty()) << line->Name();
        // The pointers are compared because the stray shader bears a built-in name and a
        // comparison of names could not tell them apart.
        for (const Ref<Graphic>& graphic : drawn)
            EXPECT_NE(graphic->GetMaterial()->GetShader().get(), stray.get()) << line->Name();
    }
}

TEST_F(Effects, AMissingTemplateDropsTheItemsAfterIt) {
    // Names are taken from left to right up to the first without a template. Here that is the
    // first one, so nothing lives; in the row below the snow comes before the gap and the dawn
    // after it, so only the snow does.
    EXPECT_LE(Start(mScreen, EffectRow("X001_NOWHERE/X001_SNOW")), 2);
    EXPECT_EQ(mScreen->LiveEffects(), Strings{});
    Start(mScreen, EffectRow("X001_SNOW/X001_NOWHERE/X001_DAWN"));
    EXPECT_EQ(mScreen->LiveEffects(), Strings{"X001_SNOW"});
}

TEST_F(Effects, OnScreenPiecesComeOneByOneInTheMiddleAndStayWhileNamed) {
    const int frames = Start(mPieces, EffectRow("X002_HEARTS"));
    // Three pieces at 0.4 s each make 1.2 s, or 72 frames; the tolerance of 0.1 s allows 6 frames
    // either way.
    EXPECT_NEAR(frames / 60.0, 3 * 0.4, 0.1);
    const auto pieces = mPieces->GetComponentInChildren<OnScreenEffectParent>();
    ASSERT_EQ(pieces->PieceCount(), 3);
    for (const auto& piece : pieces->GetObject().Children()) {
        // This child holds the originals that the pieces are copied from and is not itself a
        // piece.
        if (piece->Name() == "Pieces") continue;
        const Vec2 at = piece->GetTransform().AnchorMin();
        EXPECT_TRUE(at.x >= 0.25f && at.x <= 0.75f && at.y >= 0.25f && at.y <= 0.75f);
    }

    End(mPieces, EffectRow("X002_HEARTS"));
    EXPECT_LE(Start(mPieces, EffectRow("X002_HEARTS")), 2);
    EXPECT_EQ(pieces->PieceCount(), 3);
    // On-screen names must match in case, so this row no longer names the hearts and they begin to
    // die.
    End(mPieces, EffectRow("X002_hearts"));
    EXPECT_EQ(mPieces->LiveEffects(), Strings{});
    mDriver.RunFor(1);
    // The reference turns false once the object behind it is destroyed.
    EXPECT_FALSE(pieces) << "the effect goes when its pieces have died";
}

TEST_F(Effects, OnScreenPiecesKeepTheirOriginsOffsetFromTheirAnchor) {
    const auto original = session::AssetManager::Instance().getTemplate("X002_HEARTS");
    ASSERT_TRUE(original);
    const Ref<Object> heart = original->Find("Pieces/Heart");
    ASSERT_TRUE(heart);
    // Set on the template before Start, so that each of the three copies must carry the 10 over.
    heart->GetTransform().SetAnchoredPosition({10, 0});
    Start(mPieces, EffectRow("X002_HEARTS"));
    const auto pieces = mPieces->GetComponentInChildren<OnScreenEffectParent>();
    ASSERT_EQ(pieces->PieceCount(), 3);
    for (const auto& piece : pieces->GetObject().Children()) {
        if (piece->Name() == "Pieces") continue;
        // Its clip moves it up and down from there.
        EXPECT_FLOAT_EQ(piece->GetTransform().AnchoredPosition().x, 10);
    }
}

}  // namespace
}  // namespace quillmere::test
