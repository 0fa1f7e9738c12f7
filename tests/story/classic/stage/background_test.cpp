/*
 * Runs scripted scene rows through a panel that swaps two background objects, then checks the
 * result in rendered pixels and positions. A test hands over a row, lets simulated time pass and
 * samples points whose colours differ between picture groups, so that a colour tells which group,
 * layer or transition stage is on screen. Animated changes run as tasks whose handle turns false
 * at the end, which is how the tests tell a running transition from a finished one. The groups and
 * the panel come from the fixture, while particle templates are added by the tests that need them
 * before they select the snow group.
 */
#include "story/classic/stage/background.h"

#include "engine/gfx/screen.h"
#include "engine/text/text.h"
#include "story/classic/overlays/story_fader.h"
#include "story/classic/scene_story.h"
#include "story/classic/stage/background_panel.h"
#include "story/classic/stage/screen_effects.h"
#include "story/classic/touch_panel.h"
#include "story/tables/managers/bg_manager.h"
#include "support/screens/stage_test.h"

namespace quillmere::classic {
namespace {

using engine::Vec2;
using tables::BackgroundPostion;
using namespace test;

// The groups share one sky layer and differ mainly in its tint: red for 1 and 5, green for 2 and
// 3, blue for 4. The blue post stands on one side only, so it also reveals mirroring and sideways
// movement.
class Backgrounds : public StageTest {
protected:
    Backgrounds() {
        // Pictures and table go in before the manager reads the table, and the panel is built
        // last, so its first change already finds its groups. The layer named absent has no asset
        // behind it on purpose.
        AddPicture("post", 200, 1024, kWhitePixel);
        AddTable("BGGroupTable", R"(
            <BGGroupTable idx="1" layer="sky,1,0,0,FF0000"/>
            <BGGroupTable idx="2" layer="sky,1,0,0,00FF00/post,0,80,0,0000FF"/>
            <BGGroupTable idx="3" layer="sky,1,0,0,00FF00/post,0,80,0,0000FF" isFlip="1"/>
            <BGGroupTable idx="4" layer="absent,2,0,0,FFFFFF/sky,1,0,0,0000FF" isWide="1"/>
            <BGGroupTable idx="5" layer="sky,1,0,0,FF0000/snow,2,30,-40,FFFFFF"/>)");
        tables::BgManager::Instance().InitializeFromAssetBundle("BGGroupTable");
        mPanel = Build(R"(<Object size="720,1280">
            <BackgroundPanel mBackground="@A, @B" mPlaceAnim="@Place" mPlaceText="@Place"/>
            <Object name="Place">
              <Text/><Animation autoPlay="Show"><Clip name="Show" length="2"/></Animation>
            </Object>
            <Object name="A" include="stage/Background"/><Object name="B" include="stage/Background"/>
            </Object>)",
                       mCanvas)
                     ->GetComponent<BackgroundPanel>();
    }

    // Spawning runs the change up to its first wait, so an immediate change needs no step before
    // its pixels are checked. The handle may be dropped by tests that don't follow the transition.
    engine::TaskHandle Change(std::string bgIdx, bool animated, std::string etc = "-2",
                              BackgroundPostion side = BackgroundPostion::Center) {
        const auto row = std::make_shared<tables::ScriptTable>();
        row->BgIdx = bgIdx;
        row->ETC = etc;
        return engine::Spawn(mPanel->SetBackground(row, animated, side));
    }
    // Only the action code is filled in, so the event moves the current picture without choosing
    // another. The position is read after playing has stopped, because during the move it would be
    // a value in between.
    float XAfterSpeaker(std::string code) {
        const auto row = std::make_shared<tables::ScriptTable>();
        row->ActionType = code;
        mPanel->StartEvent(row);
        EXPECT_TRUE(RunUntil([&] { return !mPanel->mIsPlaying; }));
        return mPanel->mCurrentBackground->GetTransform().AnchoredPosition().x;
    }

    engine::Ref<BackgroundPanel> mPanel;
};

TEST_F(Backgrounds, FirstOneShowsAtOnceAndLaterOnesThroughTheirMask) {
    // A false handle straight after the call means that the first background finished without
    // waiting, although animation was asked for.
    EXPECT_FALSE(Change("1,2", true));
    EXPECT_TRUE(Shows(360, 640, kRedPixel));

    // Partway through, the left already shows the new post while the right still shows the old
    // red. Both points are needed: a plain fade would change them together.
    const auto fromTheLeft = Change("2,2", true);
    RunFor(0.4f);
    EXPECT_TRUE(Shows(20, 300, kBluePixel));
    EXPECT_TRUE(Shows(700, 1000, kRedPixel));
    RunUntil([&] { return !fromTheLeft; });
    EXPECT_TRUE(Shows(20, 1270, kBluePixel));
    EXPECT_TRUE(Shows(700, 1000, kGreenPixel));

    // The immediate return to red gives the next mask a known colour to uncover. Group 3 uses the
    // layers of group 2 but is flipped, so its blue post turns up on the right.
    Change("1", false);
    const auto mirroredFromTheRight = Change("3,3", true);
    RunFor(0.4f);
    EXPECT_TRUE(Shows(700, 1000, kBluePixel));
    EXPECT_TRUE(Shows(20, 300, kRedPixel));
    RunUntil([&] { return !mirroredFromTheRight; });
    EXPECT_TRUE(Shows(700, 1000, kBluePixel));
}

TEST_F(Backgrounds, CameraEffectIsPartOfTheTransition) {
    Change("1", false);
    // Group 1 replaces itself, so the effect is the only visible difference. The handle must still
    // be live at 0.66 seconds with the grey already in place, which shows that the task covers the
    // effect too.
    const auto greying = Change("1", true, "ETC_004");
    RunFor(0.66f);
    ASSERT_TRUE(greying);
    // The margin of 25 allows for rounding and an unfinished blend but can't accept plain red,
    // whose red channel is 185 away from 70.
    EXPECT_TRUE(Shows(360, 640, {70, 70, 70, 255}, 25));
    RunUntil([&] { return !greying; });
    EXPECT_TRUE(Shows(360, 640, {70, 70, 70, 255}, 25));
    // A change without the effect must take the grey off again, even though the group stays the
    // same.
    Change("1", false);
    EXPECT_TRUE(Shows(360, 640, kRedPixel));
}

TEST_F(Backgrounds, NewestChangeWinsOverStoppedAndRunningOnes) {
    Change("1", false);
    // One change is stopped at once and a second is left running for 0.3 seconds, so the immediate
    // change has to clean up after both.
    Change("3,1", true).Stop();
    Change("3,1", true);
    RunFor(0.3f);
    Change("2", false);
    // Groups 2 and 3 have the same green sky, but the mirrored post of 3 would make this point
    // blue. The two further seconds give an older transition time to come back and overwrite the
    // result.
    EXPECT_TRUE(Shows(700, 640, kGreenPixel));
    RunFor(2);
    EXPECT_EQ(mPanel->mCurrentBackground->mCurrentBgIdx, "2");
    EXPECT_TRUE(Shows(700, 640, kGreenPixel));
}

// A speaker code moves the picture from its resting place. On group 1 that gives 50 for A001 and 0
// for A002; on the wide group placed left, A003 gives 360 and A002 gives 310, again 50 apart.
TEST_F(Backgrounds, PictureLeansTowardsTheSpeakerAndStaysWithinItsSides) {
    Change("1", false);
    EXPECT_EQ(XAfterSpeaker("A001"), 50);
    EXPECT_EQ(XAfterSpeaker("A002"), 0);
    EXPECT_EQ(XAfterSpeaker("A004"), 0);

    Change("4", false, "-2", BackgroundPostion::Left);
    EXPECT_TRUE(TookError("absent"));
    EXPECT_EQ(XAfterSpeaker("A003"), 360);
    EXPECT_EQ(XAfterSpeaker("A002"), 310);
}

TEST_F(Backgrounds, NewPlaceComesBehindTheCurtainWithItsBannerAndPan) {
    const auto taps =
        Build(R"(<Object anchor="stretch"><TouchArea/><TouchPanel btn="@"/></Object>)", mCanvas)
            ->GetComponent<TouchPanel>();
    // The fader gets a canvas with a higher sorting order, so that its black covers the stage
    // while the picture is swapped.
    Build(R"(<Object><Canvas sortingOrder="1"/><StoryFader/></Object>)");
    engine::Spawn(StoryFader::Instance().FadeOut(0));
    Change("1", false);
    Step(2);

    const auto row = std::make_shared<tables::ScriptTable>(tables::ScriptTable{
        .ActionType = "A014", .String_1 = "The pier", .Int_1 = 0, .Int_2 = 1, .BgIdx = "2"});
    mPanel->StartEvent(row);
    // This stops at the step where the group index changes, so the checks below catch the swap
    // itself: the screen is black, taps are off and the pan is still at its starting point of 80.
    RunUntil([] { return *BackgroundPanel::sCurrentBgIdx == "2"; });
    EXPECT_TRUE(Shows(360, 640, kBlackPixel, 12));
    EXPECT_FALSE(taps->isOn());
    EXPECT_EQ(mPanel->mCurrentBackground->GetTransform().AnchoredPosition().x, 80);

    RunFor(1);
    const auto banner = mCanvas->FindDeep("Place");
    EXPECT_TRUE(banner->IsActive());
    EXPECT_EQ(banner->GetComponent<engine::Text>()->GetText(), "The pier");

    // The pan ends at -80, a travel of 160 units, and only then may the banner be gone and taps be
    // on again. Checking taps earlier would find them still blocked.
    ASSERT_TRUE(RunUntil([&] { return !mPanel->mIsPlaying; }));
    EXPECT_EQ(mPanel->mCurrentBackground->GetTransform().AnchoredPosition().x, -80);
    EXPECT_FALSE(banner->IsActive());
    EXPECT_TRUE(taps->isOn());
    EXPECT_TRUE(*Scene_Story::mAutoClick);
}

TEST_F(Backgrounds, StandaloneOneCoversATallScreen) {
    engine::Screen::SetSize(720, 1600);
    const auto background =
        engine::Instantiate("stage/Background", mCanvas)->GetComponent<Background>();
    background->SetBackground("1", {0, 0}, Enums::eStoryObjectType::NONE, false);
    // A centred picture reaches this corner only if it fills both the width and the height of the
    // screen.
    EXPECT_TRUE(Shows(2, 2, kRedPixel));
}

TEST_F(Backgrounds, ParticlesComeAndGoWithTheirGroup) {
    mBundle->Add(
        "snow.xml",
        R"(<Object><Object name="Flakes" x="12" y="7"><ParticleSystem/></Object></Object>)");
    Change("5", false);
    const auto flakes = mCanvas->FindDeep("Flakes");
    ASSERT_TRUE(flakes && flakes->IsActive());
    // The template puts the flakes at 12, 7, but that offset is dropped. The place comes from the
    // table row, 30 and -40, and sits on the object two levels up.
    EXPECT_EQ(flakes->GetTransform().AnchoredPosition(), Vec2(0));
    EXPECT_EQ(flakes->Parent()->Parent()->GetTransform().AnchoredPosition(), Vec2(30, -40));
    Change("1", false);
    // The reference turns false because the object is destroyed, not merely hidden, and this
    // happens within the call, before another step.
    EXPECT_FALSE(flakes);
}

TEST_F(Backgrounds, AStandaloneOneShowingAPictureBuildsTheNextAlone) {
    mBundle->Add(
        "snow.xml",
        R"(<Object><Object name="Flakes" x="12" y="7"><ParticleSystem/></Object></Object>)");
    const auto background =
        engine::Instantiate("stage/Background", mCanvas)->GetComponent<Background>();
    background->SetBackground("5", {0, 0}, Enums::eStoryObjectType::ETC_004, false);
    const auto flakes = mCanvas->FindDeep("Flakes");
    ASSERT_TRUE(flakes);
    // Two layers come from the row and the third from the grey effect, so the count shows whether
    // the next call clears both kinds.
    ASSERT_EQ(background->layers().size(), 3u);

    background->SetBackground("2", {0, 0}, Enums::eStoryObjectType::NONE, false);
    EXPECT_EQ(background->layers().size(), 2u) << "the sky and the post, no snow and no grey";
    EXPECT_FALSE(flakes);
    EXPECT_TRUE(Shows(360, 640, kGreenPixel));
}

TEST_F(Backgrounds, ParticleTemplateWithoutParticlesLeavesOnlyItsLayerOut) {
    mBundle->Add("snow.xml", R"(<Object><Object name="Flakes"/></Object>)");
    Change("5", false);
    EXPECT_TRUE(TookError("snow"));
    EXPECT_FALSE(mCanvas->FindDeep("Flakes"));
    EXPECT_TRUE(Shows(360, 640, kRedPixel));
    const auto& layers = mPanel->mCurrentBackground->layers();
    // The failed layer keeps its slot as an inactive object, so the layer list still matches the
    // row's two entries by index.
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_FALSE(layers[1]->IsActive());
}

TEST_F(Backgrounds, TwirlTurnsTheCamerasPictureWhileItIsOn) {
    const auto stage = Build(R"(<Object>
        <Object name="Camera"><Camera orthographicSize="6.4" main="true"/><UlvoTwirl/></Object>
        <Object name="Stage"><Canvas mode="Camera" camera="@Camera"/></Object></Object>)");
    // The panel moves under a canvas drawn by the camera, since the twirl works on that camera's
    // picture.
    mPanel->GetObject().SetParent(stage->FindDeep("Stage"));
    // Group 2 is used for its post: turning a picture of one flat colour would leave the pixels
    // equal and hide the effect.
    Change("2", false);
    Step();
    const auto plain = RenderScreen().pixels;

    const auto twirl = stage->GetComponentInChildren<UlvoTwirl>();
    engine::Spawn(twirl->TwirlAngle(0, 0.04f, 1.5f));
    RunFor(2);
    EXPECT_FALSE(RenderScreen().pixels == plain);
    twirl->SetEnabled(false);
    EXPECT_TRUE(RenderScreen().pixels == plain);
}

TEST_F(Backgrounds, OverlappingShakesLeaveTheObjectAtRest) {
    engine::Object& shaken = mPanel->GetObject();
    for (int shake = 0; shake < 2; ++shake) {
        // The second shake starts 0.2 seconds into the first, while the object is displaced. Were
        // that place taken as the point of rest, the object would end up off centre; both must
        // return it to zero and then remove themselves.
        shaken.AddComponent<CameraShake>()->PlayCameraShake(0.5f, 20);
        RunFor(0.2f);
        EXPECT_NE(shaken.GetTransform().LocalPosition(), Vec2(0));
    }
    RunFor(0.5f);
    EXPECT_EQ(shaken.GetTransform().LocalPosition(), Vec2(0));
    EXPECT_FALSE(shaken.GetComponent<CameraShake>());
}

}  // namespace
}  // namespace quillmere::classic
