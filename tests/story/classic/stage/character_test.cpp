/*
 * Checks figures assembled from flat part pictures, both as separate images and as one composite
 * texture, and the shared compositor that makes those textures. A look is a list of part indices;
 * the compositor takes requests in order and answers through callbacks, which the fixture turns
 * into futures that a test can wait for. The figure uses a composite for cross-fades and then goes
 * back to its parts, so many tests compare the two forms at the same screen points. Sample points
 * lie just inside or outside known part edges, or where a single part is visible.
 */
#include "story/classic/stage/character.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"
#include "story/classic/stage/screen_shot.h"
#include "story/tables/characters/character_table_manager.h"
#include "support/screens/stage_test.h"

namespace quillmere::classic {
namespace {

using engine::Rect;
using namespace test;

// A blue body or a wider white one, under a red face that blinks or a green one that does not.
const std::string kCalm = "-1,-1,0,0,-1,-1,-1,-1,-1,-1";
// The third number picks the body and the fourth the face, counted from zero in the table's lists;
// -1 leaves a part out. Here 0 and 1 give the blue body with the green face.
const std::string kLaughing = "-1,-1,0,1,-1,-1,-1,-1,-1,-1";
const std::string kDressedUp = "-1,-1,1,0,-1,-1,-1,-1,-1,-1";

class Figures : public StageTest {
protected:
    Figures() {
        AddPicture("body_day", 200, 400, kBluePixel);
        AddPicture("body_ball", 600, 1000, kWhitePixel);
        AddPicture("face_calm_1", 100, 100, kRedPixel);
        AddPicture("face_laugh_0", 100, 100, kGreenPixel);
        AddPicture("c1_face_off", 100, 100, kWhitePixel);
        // Positions are top left corners with y pointing up, so the small body covers x 200 to 400
        // and y 200 to 600 from the top, and the face x 250 to 350 and y 150 to 250.
        AddTable("UlvoStoryCharacter", R"(<CharacterTable idx="1"
            bodyPos="200,-200" bodyFileName="body_day/body_ball"
            facePos="250,-150" faceFileName="face_calm_1/face_laugh_0"/>)");
        tables::CharacterTableManager::Instance().InitializeFromAssetBundle();
        // The compositor is reached through its instance, so it has to exist before a figure or a
        // test asks for a picture.
        engine::Instantiate("base/ScreenShot");
        mFigure = Build(R"(<Object include="stage/Character" anchor="top"/>)", mCanvas)
                      ->GetComponent<Character>();
        Step();
    }

    struct Answer {
        bool ok = false;
        ScreenShot::TexturePtr texture;
        Rect rect;
    };
    // The request is only queued here. The callback holds a copy of the future, which shares its
    // state with the one returned, so the answer arrives although this call has long ended.
    engine::Future<Answer> Ask(int idx, std::string look, ScreenShot::TexturePtr reused = nullptr,
                               Rect within = {0, 0, 720, 1080}, float scale = 1) {
        engine::Future<Answer> answer;
        ScreenShot::Instance().GetCharacterScreenShot(
            idx, look, reused, within, {0, 0}, scale,
            [answer](bool ok, auto texture, Rect rect) { answer.Set({ok, texture, rect}); });
        return answer;
    }
    template <class T>
    T Await(engine::Future<T> future) {
        RunUntil([&] { return future.IsReady(); });
        return future.Get();
    }
    bool Show(std::string look, bool asComposite = false) {
        engine::Future<bool> done;
        mFigure->NewCharacter(1, look, {0, 0}, 1, asComposite, done.Setter());
        return Await(done);
    }
    // Unlike Show, this doesn't wait, so a test can look into the middle of a change or start
    // another over it.
    engine::Future<bool> Change(std::string look) {
        engine::Future<bool> done;
        mFigure->StartTask(mFigure->GenerateAndPartChange(1, look, {0, 0}, 1, done.Setter()));
        return done;
    }
    // This returns while the eyes are still shut, so a pixel check right after it sees the
    // closed-eye picture. A face that doesn't blink uses up the 2.2 seconds and gives false.
    bool Blinks() {
        const auto shut = [&] {
            return mFigure->mEyeOff->IsEnabled() && mFigure->mEyeOff->Alpha() > 0.9f;
        };
        return RunUntil(shut, 2.2f);
    }

    engine::Ref<Character> mFigure;
};

TEST_F(Figures, CompositorAnswersInOrderWithEachLookCutToItsRectangle) {
    const auto reused = engine::Texture::Create(4, 4);
    const auto calm = Ask(1, kCalm, nullptr, {0, 0, 720, 1080}, 0.5f);
    const auto upperHalf = Ask(1, kLaughing, reused, {0, 0, 720, 300});
    const auto pastTheCanvas = Ask(1, kDressedUp, nullptr, {0, 0, 2000, 2000});
    EXPECT_FALSE(calm.IsReady());

    // The rectangle joins body and face: x 200 to 400 and y 150 to 600 give 200 by 450. The scale
    // of 0.5 changes neither this nor the pixel positions in the texture.
    EXPECT_EQ(Await(calm).rect, (Rect{200, 150, 200, 450}));
    // The last request is still open when the first is answered, so requests are worked off one
    // after another.
    EXPECT_FALSE(pastTheCanvas.IsReady());
    EXPECT_EQ(calm.Get().texture->Read().At(100, 75), kRedPixel);
    EXPECT_EQ(calm.Get().texture->Read().At(10, 10), kClearPixel);
    // The limit at y 300 cuts the height to 300 - 150 = 150. The texture passed in is filled and
    // handed back, though it was created as 4 by 4.
    EXPECT_EQ(Await(upperHalf).rect, (Rect{200, 150, 200, 150}));
    EXPECT_EQ(upperHalf.Get().texture, reused);
    EXPECT_EQ(reused->Read().At(100, 75), kGreenPixel);
    EXPECT_EQ(reused->Read().At(100, 140), kBluePixel);
    // The wide body would reach x 800 and y 1200, but the figure's canvas ends at 720 by 1080,
    // which leaves 520 by 930 even with a larger limit.
    EXPECT_EQ(Await(pastTheCanvas).rect, (Rect{200, 150, 520, 930}));
}

TEST_F(Figures, CompositorRefusesWhatItCannotDrawAndGoesOn) {
    const auto nothing = Ask(1, "-2");
    const auto unknown = Ask(9, kCalm);
    const auto outside = Ask(1, kCalm, nullptr, {0, 0, 100, 100});
    // Nobody keeps this texture after the call, so it is gone when its turn comes and the request
    // is refused; a caller must hold on to a texture it wants reused.
    const auto vanished = Ask(1, kCalm, engine::Texture::Create(4, 4));
    // Answers come in order, so once this last one is in, the four refused requests have been
    // answered as well and can be read without waiting.
    EXPECT_TRUE(Await(Ask(1, kCalm)).ok);
    for (const auto& refused : {nothing, unknown, outside, vanished})
        EXPECT_FALSE(refused.Get().ok);
}

TEST_F(Figures, ThumbnailShowsTheWholeCanvasAndNothingOnScreen) {
    engine::Future<ScreenShot::TexturePtr> thumbnail;
    ScreenShot::Instance().GetCharacterScreenShotWithCamera(
        1, kCalm, 72, 108, 0.1f, {0, 0}, 1, [&](bool, auto texture) { thumbnail.Set(texture); });
    const engine::Bitmap picture = Await(thumbnail)->Read();
    // The thumbnail is a tenth of the canvas, so 30, 18 stands for 300, 180 on the face, and 60,
    // 50 for 600, 500 beside the body.
    EXPECT_EQ(picture.At(30, 18), kRedPixel);
    EXPECT_EQ(picture.At(30, 50), kBluePixel);
    EXPECT_EQ(picture.At(60, 50), kClearPixel);
    EXPECT_TRUE(Shows(300, 500, kBlackPixel));
}

TEST_F(Figures, CompositeLiesExactlyOverTheParts) {
    for (const bool bottomBased : {false, true}) {
        mFigure->Dispose();
        mFigure->mIsBottomBased = bottomBased;
        // With the bottom as base the figure moves down by 480, which takes the lower edge of its
        // body from 600 to 1080.
        const int top = bottomBased ? 630 : 150;
        // The composite is checked both on a fresh figure and after the parts have been shown,
        // since either form could leave its place or visibility behind for the other.
        for (const bool asComposite : {true, false, true}) {
            SCOPED_TRACE(testing::Message() << bottomBased << asComposite);
            ASSERT_TRUE(Show(kCalm, asComposite));
            EXPECT_TRUE(Shows(252, top + 2, kRedPixel));
            EXPECT_TRUE(Shows(248, top + 2, kBlackPixel));
            EXPECT_TRUE(Shows(397, top + 447, kBluePixel));
            EXPECT_TRUE(Shows(397, top + 452, kBlackPixel));
        }
    }
}

TEST_F(Figures, ChangeOfLookCrossFadesOverBothPicturesAndEndsOnTheParts) {
    Show(kDressedUp);
    const auto changed = Change(kLaughing);
    RunUntil([&] { return mFigure->useCombinedTexture(); });
    RunFor(0.125f);
    // Halfway through, red and green mix on the face. At 600, 900 only the old white body reaches,
    // so it fades to half grey, which needs a composite large enough for both looks.
    EXPECT_TRUE(Shows(300, 180, {128, 128, 0, 255}, 30));
    EXPECT_TRUE(Shows(600, 900, {128, 128, 128, 255}, 30));

    EXPECT_TRUE(Await(changed));
    EXPECT_FALSE(mFigure->useCombinedTexture());
    EXPECT_TRUE(Shows(300, 180, kGreenPixel));
    // Asking for the look already shown is answered at once, without a new picture.
    EXPECT_TRUE(Change(kLaughing).IsReady());
}

TEST_F(Figures, OverlappingChangesEndOnTheLastLook) {
    Show(kCalm);
    Change(kDressedUp);
    EXPECT_TRUE(Await(Change(kLaughing)));
    mFigure->ReadyAlpha();
    EXPECT_TRUE(Shows(300, 180, kGreenPixel));
    EXPECT_TRUE(Shows(300, 400, kBluePixel));
}

TEST_F(Figures, LookThatFailedFailsAgain) {
    Show(kCalm);
    const std::string empty = "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1";
    EXPECT_FALSE(Await(Change(empty)));
    // The failed look must not be remembered as the current one, or this second request would take
    // the shortcut for an unchanged look and report success.
    EXPECT_FALSE(Await(Change(empty)));
    EXPECT_TRUE(Shows(300, 180, kRedPixel));
}

TEST_F(Figures, OpenEyedFaceKeepsBlinkingAfterACostumeChangeAndReuse) {
    Show(kCalm);
    ASSERT_TRUE(Blinks());
    // Blinks accepts an opacity just above 0.9, where the red face can still shift a channel by
    // about 25, hence the margin of 30.
    EXPECT_TRUE(Shows(300, 180, kWhitePixel, 30));
    // The face stays the same while the body changes, so blinking has to survive a change that
    // doesn't touch it.
    Await(Change(kDressedUp));
    EXPECT_TRUE(Blinks());
    mFigure->Dispose();
    EXPECT_EQ(mFigure->id(), -1);
    Show(kCalm);
    EXPECT_TRUE(Blinks());
    Await(Change(kLaughing));
    EXPECT_FALSE(Blinks());
}

TEST_F(Figures, FadeCallsBackOnceWhetherItEndsOrIsKilled) {
    int calls = 0;
    mFigure->Fade(0, 0.3f, [&] { ++calls; });
    RunFor(0.5f);
    EXPECT_EQ(mFigure->mCanvasGroup->Alpha(), 0);
    mFigure->Fade(1, 0.3f, [&] { ++calls; });
    // A killed fade still calls back, so a waiting script goes on. The time after it would expose
    // a second call.
    engine::KillTweens(mFigure->mCanvasGroup);
    RunFor(0.5f);
    EXPECT_EQ(calls, 2);
}

TEST_F(Figures, GrowsOnANarrowScreenWithItsCompositeOverItsParts) {
    mFigure->mScaleByResolution = true;
    Show(kCalm);
    engine::Screen::SetSize(720, 1600);
    // The screen changes after the figure was placed; the focus notice makes it work out its scale
    // again.
    engine::World::Current().NotifyFocus(true);
    Step();
    // The scale is 1.05625, about the top centre.
    for (const bool asComposite : {false, true}) {
        mFigure->SetUseCombinedTexture(asComposite);
        // The body's left edge goes to 360 - 160 * 1.05625 = 191 and its lower edge to 600 *
        // 1.05625 = 633.75, so the first point lies just inside both edges and the second just
        // outside.
        EXPECT_TRUE(Shows(194, 630, kBluePixel));
        EXPECT_TRUE(Shows(188, 637, kBlackPixel));
    }
}

TEST_F(Figures, ItsOwnCopyOfTheBlendDrawsWithTheBuiltInShader) {
    // A shader of the built-in name, but not the built-in one, as a bundle's figure may bring.
    const auto stray = engine::Shader::Parse("//! name Ulvo/FigureBlend\nuniform vec4 _Color;");
    mFigure->mScreenShotCharacter->SetMaterial(std::make_shared<engine::Material>(stray));
    ASSERT_TRUE(Show(kCalm, true));
    const auto& blend = mFigure->mScreenShotCharacter->GetMaterial();
    // Both shaders carry the same name, so only comparing the objects tells them apart.
    EXPECT_NE(blend->GetShader(), stray);
    EXPECT_EQ(blend->GetShader(), engine::Shader::Find("Ulvo/FigureBlend"));
}

TEST(FigurePartLists, BaseExpressionResetsFaceAndBrows) {
    // With the flag set, the fourth and fifth entries become 0 and the others stay. The list with
    // -1 in fourth place comes back unchanged, including the 4 behind it.
    EXPECT_EQ(Character::ConvertPartInfo("5,1,2,3,4,6", true), "5,1,2,0,0,6");
    EXPECT_EQ(Character::ConvertPartInfo("5,1,2,-1,4", true), "5,1,2,-1,4");
    EXPECT_EQ(Character::ConvertPartInfo("5,1,2,3,4,6", false), "5,1,2,3,4,6");
}

}  // namespace
}  // namespace quillmere::classic
