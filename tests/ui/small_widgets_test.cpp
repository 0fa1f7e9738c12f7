/*
 * Checks small widgets that choose colours, pictures, fills, visibility or clip values from some
 * state. The tests build a tree, trigger the change by a call, a tap, a language or the clock, and
 * read the result off the components. Where a picture has to be told from another, the tests give
 * each its own size and read the object's size.
 */
#include "engine/canvas/image.h"
#include "engine/gfx/bitmap.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/field.h"
#include "engine/text/text.h"
#include "support/engine/pointer.h"
#include "support/engine/world_test.h"
#include "ui/text/text_container.h"
#include "ui/text/text_translator.h"
#include "ui/widgets/graphic_helpers.h"
#include "ui/widgets/press_gauges.h"
#include "ui/widgets/readable_color.h"
#include "ui/widgets/sprite_switches.h"
#include "ui/widgets/visibility.h"

namespace quillmere::ui {
namespace {

using namespace engine;
using namespace test;

class SmallWidgets : public WorldTest {
protected:
    // The side doubles as the picture's identity: an object of size 20 shows the picture made with
    // 20. Widgets name the picture without the extension.
    void AddPicture(const std::string& name, int side) {
        AddAsset(name + ".png", EncodePng(Bitmap(side, side)));
    }
};

TEST_F(SmallWidgets, TextOnAPlateReadsAtFourAndAHalfToOne) {
    UsePackedAssets();  // the palette
    // Ratios by the relative luminance of sRGB: (lighter + 0.05) / (darker + 0.05).
    EXPECT_NEAR(ContrastRatio(Color::Black(), Color::White()), 21, 0.01);
    // Just short of 4.5, so white text on this grey fails and the last case below has to fall back
    // to black.
    EXPECT_NEAR(ContrastRatio(*Color::Parse("#777777"), Color::White()), 4.48, 0.01);

    const struct {
        const char* plate;
        Color text;
    } cases[] = {
        {"#2F5F94", PaletteColor("paper")},  // a dark plate
        {"#F2C14E", PaletteColor("ink")},    // a light one
        {"#B4582E", Color::White()},         // neither ink nor paper reaches 4.5 on it
        {"#949494", PaletteColor("ink")},   {"#777777", Color::Black()},  // nor ink, paper or white
    };
    for (const auto& c : cases) {
        const Color plate = *Color::Parse(c.plate);
        EXPECT_EQ(ReadableOn(plate), c.text) << c.plate;
        // Some colour can reach 4.5 on any plate: the ratios against black and against white
        // multiply to 21, so the better one is at least 4.58. On #777777 white gives 4.48 and
        // black 21 / 4.48 = 4.69.
        EXPECT_GE(ContrastRatio(plate, ReadableOn(plate)), 4.5f) << c.plate;
    }
}

TEST_F(SmallWidgets, ReplacerFillsTheImagesOfItsNamesAndReportsTheRest) {
    AddPicture("icon_bag_01", 10);
    AddPicture("icon_bag_02_1", 20);
    AddPicture("poster", 30);
    const auto root = Build(R"(<Object><UISpriteReplacer/>
        <Object name="icon_bag" active="false"><Image/></Object>
        <Object><Image/><LoadSpriteBundleFile fileName="poster"/></Object></Object>)");
    // The object's name is the resource name up to its first number, so both icon_bag_01 and
    // icon_bag_02_1 belong to icon_bag, which is found although it is inactive.
    root->GetComponent<UISpriteReplacer>()->Replace(
        {"icon_bag_01", "icon_bag_01", "icon_hat_01", "icon_bag_02_1", "icon_bag_99"});
    Step();

    // The later of the two existing pictures wins, and the missing icon_bag_99 after it does not
    // clear the image.
    EXPECT_EQ(root->Child(0)->GetTransform().Size(), Vec2(20));
    EXPECT_EQ(root->Child(1)->GetTransform().Size(), Vec2(30));
    EXPECT_TRUE(TookError("중복된 리소스명 (icon_bag_01)"));
    EXPECT_TRUE(TookError("존재하지 않는 오브젝트명 (icon_hat)"));
    EXPECT_TRUE(TookError("존재하지 않는 리소스명 (icon_bag_99)"));
}

TEST_F(SmallWidgets, PressGaugesMirrorEachOtherAndPassOverAMissingRing) {
    const auto root =
        Build(R"(<Object><Object><Image/></Object><Object><Image/></Object></Object>)");
    const Ref<Image> left = root->Child(0)->GetComponent<Image>();
    const Ref<Image> right = root->Child(1)->GetComponent<Image>();
    SetUpPressGauges(left, right);
    // The rings fill from opposite sides in opposite directions, so that together they look
    // symmetrical.
    for (const auto& [gauge, origin, clockwise] :
         {std::tuple{left, FillOrigin::Right, true}, std::tuple{right, FillOrigin::Left, false}}) {
        EXPECT_EQ(gauge->GetImageType(), ImageType::Filled);
        EXPECT_EQ(gauge->GetFillMethod(), FillMethod::Radial180);
        EXPECT_EQ(gauge->GetFillOrigin(), origin);
        EXPECT_EQ(gauge->FillsClockwise(), clockwise);
        EXPECT_EQ(gauge->FillAmount(), 0);
    }
    // Each call gets one null ring and must still handle the other. The second call resets only
    // the right ring, so the left keeps its 1.
    FillPressGauges(left, nullptr, 1);
    SetUpPressGauges(nullptr, right);
    EXPECT_EQ(left->FillAmount(), 1);
    EXPECT_EQ(right->FillAmount(), 0);
}

TEST_F(SmallWidgets, SwitchesFollowTheService) {
    AddPicture("on", 10);
    AddPicture("off", 20);
    for (const bool global : {true, false}) {
        // The language decides the service, and is set before the tree is built so that the
        // widgets start under it.
        TextTranslator::SetCurrentLanguage(global ? SystemLanguage::English
                                                  : SystemLanguage::Korean);
        const auto root = Build(R"(<Object><Image/>
            <SpriteOnOffChange isGlobal="true" mOnImage="on" mOffImage="off"/>
            <Object><Global_DisableObj/></Object></Object>)");
        Step();
        // A width of 10 means the "on" picture, 20 the "off" one.
        EXPECT_EQ(root->GetTransform().Size().x, global ? 10 : 20);
        EXPECT_EQ(root->GetComponent<SpriteOnOffChange>()->GetOnOff(), !global);
        EXPECT_EQ(root->Child(0)->IsActive(), !global);
    }
}

TEST_F(SmallWidgets, LightRunsOverItsGraphicsAndObjectsHideOnTime) {
    const auto root = Build(R"(<Object><CirculateAlpha _graphics="@A,@B,@C"/>
        <Object name="A"><Image/><ActiveGameObject delay="0.6"/></Object>
        <Object name="B"><Image/><SacleTimeCheck/></Object>
        <Object name="C"><Image/></Object></Object>)");
    root->GetComponentInChildren<ActiveGameObject>()->SetInactive();
    RunFor(0.5f);
    // Half a second in, the light is at its brightest on the middle graphic, with its neighbours
    // at half.
    const std::array alphas{0.5f, 1.f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(root->Child(i)->GetComponent<Image>()->GetColor().a, alphas[i], 0.04);
        EXPECT_TRUE(root->Child(i)->IsActive());
    }
    // 0.5 + 0.2 = 0.7 s is past A's delay of 0.6, so A hides by time. B hides because the time
    // scale drops to 0.
    RunFor(0.2f);
    mWorld->SetTimeScale(0);
    Step(2);
    EXPECT_FALSE(root->Find("A")->IsActive() || root->Find("B")->IsActive());
}

TEST_F(SmallWidgets, PlaceholderIsAwayWhileItsFieldIsSelected) {
    UsePackedAssets();
    const auto root = Build(R"(<Object><Canvas/><TextContainer/><Object size="300,80">
        <TouchArea/><UGUIInputField textComponent="@Value" placeholder="@Hint"/>
        <Object name="Value"><Text/></Object><Object name="Hint"><Text text="{ok}"/></Object>
        </Object></Object>)");
    TextContainer::instance()->LoadBuiltIn("system");
    const auto hint = root->FindDeep("Hint")->GetComponent<Text>();
    // The second tap lands on a field that is already selected and must not bring the hint back.
    for (int i = 0; i < 2; ++i) Tap(root->Child(0));
    EXPECT_EQ(hint->GetText(), "");
    // A point outside the field takes the selection away, and the hint returns with its {ok} key
    // resolved.
    Tap(Vec2(5, 5));
    EXPECT_EQ(hint->GetText(), "OK");
}

TEST_F(SmallWidgets, SoftClipCoversTheWindowOfItsContent) {
    UsePackedAssets();
    const auto root = Build(R"(<Object><Object depth="-10"><Camera main="true"/></Object>
        <Object size="400,200"><Object name="Content"><Image/></Object></Object></Object>)");
    const auto content = root->FindDeep("Content");
    const auto materials = SoftClipHelper::SetSoftClipFactors(
        *content, {20, 0}, {50, 0},
        {Material::FromShader("ui/softclip"), Material::FromShader("ui/softclip")});
    // The window is the content's parent, with half sizes 200 and 100. The offset of 50 becomes
    // -50 / 200 = -0.25, and the scales are the inverse half sizes.
    EXPECT_EQ(materials[1]->GetVector("_ClipRange0"), Vec4(-0.25f, 0, 1 / 200.f, 1 / 100.f));
    // The softness of 20 gives 200 / 20 = 10. A softness of 0 cannot be divided by and gives 1000,
    // a hard edge.
    EXPECT_EQ(materials[0]->GetVector("_ClipArgs1"), Vec4(10, 1000, 0, 1));
}

}  // namespace
}  // namespace quillmere::ui
