/*
 * Drives CameraMode on a small built stage and checks its zoom and drag limits, the shot it saves
 * and its recovery after a failed save. PhotoFileName is tested alone, since it needs no stage.
 * The other tests call Make first, which builds the scene and binds mMode to it; they then act on
 * the mode directly and let time run with RunFor wherever a result takes time to arrive. The
 * gallery folder is part of the shared Host, so a test that saves points it into the temporary
 * folder beforehand.
 */
#include "titlehome/photo/camera_mode.h"

#include <fmt/format.h>

#include "engine/canvas/canvas.h"
#include "engine/gfx/bitmap.h"
#include "engine/gfx/drawing_test.h"
#include "engine/host/host.h"
#include "engine/io/files.h"
#include "ui/text/text_container.h"

namespace quillmere::titlehome {
namespace {

using namespace engine;

// Spaces, dots, slashes, colons and control characters are dropped while underscores and digits
// stay, so "../../etc/x" shrinks to "etcx" and cannot climb out of the folder. An empty title
// still gives a name, made of the dash and the time stamp.
TEST(PhotoName, KeepsThePictureInTheAlbumFolder) {
    const struct {
        const char *title, *expected;
    } cases[] = {
        {"title_12", "title_12-20270314120021.png"},
        {"The Lantern House", "TheLanternHouse-20270314120021.png"},
        {"../../etc/x", "etcx-20270314120021.png"},
        {"a\\b:c\nd\te", "abcde-20270314120021.png"},
        {"", "-20270314120021.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PhotoFileName(c.title, "20270314120021"), c.expected) << c.title;
    }
}

/// A stage of 100 x 100 pixels: a background on a camera's canvas, with a mark that only the
/// picture shows and a button that it leaves out.
class PhotoModeTest : public test::DrawingTest {
protected:
    PhotoModeTest() {
        UsePackedAssets();
        // The container is added first because the texts are then loaded through the static
        // instance() and not through a kept reference.
        Object::Create("Texts")->AddComponent<ui::TextContainer>();
        ui::TextContainer::instance()->LoadBuiltIn("system");
    }

    // The width goes into both Root and Bg through the {0} placeholders, while the canvas stays
    // 100 wide. The markup is a format string, so a literal brace in it would have to be doubled.
    // A second call in the same test points mStage and mMode at the new stage.
    void Make(int backgroundWidth) {
        mStage = Build(fmt::format(R"(<Object>
          <Object name="Cam"><Camera orthographicSize="0.5" backgroundColor="#00F" enabled="false"/></Object>
          <Object name="Canvas"><Canvas mode="Camera" camera="@Cam" reference="100,100"/>
            <Object name="Root" size="{0},100"><Object name="Bg" size="{0},100"><Background/></Object></Object>
            <Object name="Mark" anchor="left" pivot="0,0.5" size="20,20" active="false"><Image color="#F00"/></Object>
            <Object name="Shown" anchor="right" pivot="1,0.5" size="20,20"/>
            <Object name="Button" anchor="top" pivot="0.5,1" size="20,20"><Image color="#0F0"/></Object>
            <Object name="Hidden" anchor="bottom" pivot="0.5,0" size="20,20" active="false"/>
          </Object>
          <Object name="Flash" active="false"/>
          <Object name="Photo" active="false">
            <CameraMode mSceneCanvas="@Canvas" mTargetBackground="@Bg" mScaleRoots="@Root"
                        mCameraOrder="@Cam" mActivateList="@Mark,@Shown" mDeactivateList="@Button,@Hidden"
                        mShutterEffect="@Flash"/>
          </Object>
        </Object>)",
                                   backgroundWidth));
        mMode = mStage->Find("Photo")->GetComponent<CameraMode>();
    }
    // Reads the object's own flag, whatever its parents' state. The name must exist on the stage,
    // because the result is dereferenced unchecked.
    bool IsShown(std::string_view name) const { return mStage->FindDeep(name)->IsActiveSelf(); }

    Ref<Object> mStage;
    Ref<CameraMode> mMode;
};

// The last argument works as a factor: 1.45 times 1.2 would be 1.74 and is held at 1.5, and 0.2 of
// that falls to the lower limit of 1. Each opening then adds 0.2 to the scale it finds.
TEST_F(PhotoModeTest, TheZoomStaysWithinItsRangeAndEachOpeningAddsTheIntro) {
    Make(200);
    mMode->SetScale(1.45f);
    mMode->OnScaleCamera({50, 50}, {}, 1.2f);
    EXPECT_FLOAT_EQ(mMode->scale(), 1.5f);
    EXPECT_FLOAT_EQ(mStage->FindDeep("Root")->GetTransform().LocalScale().x, 1.5f);
    mMode->OnScaleCamera({50, 50}, {}, 0.2f);
    EXPECT_FLOAT_EQ(mMode->scale(), 1);

    mMode->SetActive(true);
    RunFor(0.6f);
    EXPECT_NEAR(mMode->scale(), 1.2f, 1e-4);
    mMode->SetActive(false);
    mMode->SetActive(true);
    RunFor(0.6f);
    EXPECT_NEAR(mMode->scale(), 1.4f, 1e-4) << "without a reset the second opening zooms on";
    mMode->ResetState();
    EXPECT_EQ(mMode->scale(), 1);
    EXPECT_EQ(mMode->position(), Vec2(0));
}

// A 200 wide background on a 100 wide screen leaves (200 - 100) / 2 = 50 of travel each way, so
// -500 stops at -50. The heights are equal, which leaves no vertical travel.
TEST_F(PhotoModeTest, ADragStopsAtTheBackgroundsEdgeAndANarrowOneStaysCentred) {
    Make(200);
    mMode->OnMoveCamera({-500, 30});
    EXPECT_EQ(mMode->position(), Vec2(-50, 0)) << "half of what is wider than the screen";
    Make(80);
    mMode->OnMoveCamera({40, 0});
    EXPECT_EQ(mMode->position(), Vec2(0));
}

TEST_F(PhotoModeTest, ThePictureIsSavedWithTheMarkAndWithoutTheButtons) {
    Make(200);
    Host::Current().galleryFolder = TempFolder() / "Pictures";
    // The objects are checked before any time runs: their former state must be back as soon as
    // this call returns, although the file is only expected later.
    mMode->SaveScreenshot();
    EXPECT_FALSE(IsShown("Mark"));
    EXPECT_TRUE(IsShown("Shown"));
    EXPECT_TRUE(IsShown("Button"));
    EXPECT_FALSE(IsShown("Hidden")) << "what was hidden stays hidden";
    RunFor(0.5f);
    ASSERT_TRUE(mMode->lastSaved());
    EXPECT_EQ(mMode->lastSaved()->parent_path(), TempFolder() / "Pictures" / "Quillmere");
    const Bitmap picture = DecodeImage(ReadFile(*mMode->lastSaved()));
    ASSERT_EQ(picture.width, 100);
    // The mark covers x 0 to 20 and y 40 to 60, so this is its centre. The next point lies where
    // the button would be, and shows the camera's blue clear colour instead.
    EXPECT_TRUE(test::PixelIs(picture, 10, 50, test::kRedPixel)) << "the mark is on the picture";
    EXPECT_TRUE(test::PixelIs(picture, 50, 5, test::kBluePixel)) << "the button is not";
}

TEST_F(PhotoModeTest, AFailedSaveKeepsNoPictureAndNoShutter) {
    Make(200);
    mMode->GetObject().SetActive(true);
    // A file where the gallery should be: nothing can be saved under it.
    const auto blocked = TempFolder() / "Blocked";
    WriteFile(blocked, "not a folder");
    Host::Current().galleryFolder = blocked;
    mMode->SaveScreenshot();
    RunFor(0.5f);
    EXPECT_FALSE(mMode->lastSaved());
    EXPECT_TRUE(TookError("CameraMode : 스크린샷 저장 실패"));
    EXPECT_FALSE(IsShown("Flash"));
    EXPECT_TRUE(IsShown("Button")) << "the controls come back all the same";

    // The same mode saves again after the failure, so a failed attempt must not leave it stuck.
    Host::Current().galleryFolder = TempFolder() / "Pictures";
    mMode->SaveScreenshot();
    RunFor(0.5f);
    EXPECT_TRUE(mMode->lastSaved());
    EXPECT_TRUE(IsShown("Flash")) << "the shutter goes off once a picture is saved";
}

}  // namespace
}  // namespace quillmere::titlehome
