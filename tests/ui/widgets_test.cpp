/*
 * Builds small scenes from markup, feeds them touches, keys and wheel turns, and checks what
 * buttons, tabs, drop-down lists, scrolling and touch effects make of them. The fixture is the
 * plain WorldTest under another name. Animations and layouts move on with the frames that a test
 * runs through Step and RunFor, so a check on them needs one of these first. Points are screen
 * positions, so a changed size in the markup can change what a point hits.
 */
#include "engine/canvas/button.h"
#include "engine/canvas/input.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/world.h"
#include "engine/text/text.h"
#include "support/engine/pointer.h"
#include "support/engine/world_test.h"
#include "ui/widgets/input_procedure.h"
#include "ui/widgets/tab_container.h"
#include "ui/widgets/touch_manager.h"
#include "ui/widgets/ugui_drop_down_list.h"

namespace quillmere::ui {
namespace {

using namespace engine;
using namespace test;
using Widgets = WorldTest;

TEST_F(Widgets, PressTintsTheLabelAndScalesTheButton) {
    const auto button = Build(R"(<Object><Canvas/><Object size="200,100">
        <Image/><UGUIButton/><UGUIButtonScale/><Object><Text/></Object></Object></Object>)")
                            ->Child(0);
    PressAt(CentreOf(button));
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 0.95f);
    EXPECT_EQ(button->GetComponentInChildren<Text>()->Tint(), StateColors{}.pressed);
    // The finger is lifted away from the button, so the tint and scale have to end with the press
    // itself and not with a click.
    ReleaseAt({5, 5});
    RunFor(0.2f);
    EXPECT_EQ(button->GetTransform().LocalScale(), Vec2(1));
}

TEST_F(Widgets, AButtonThatCannotBePressedKeepsItsSizeAndOneLockedByItsPressComesBack) {
    const auto button = Build(R"(<Object><Canvas/><Object size="200,100">
        <Image/><Button interactable="false"/><UGUIButtonScale/></Object></Object>)")
                            ->Child(0);
    PressAt(CentreOf(button));
    RunFor(0.2f);
    EXPECT_EQ(button->GetTransform().LocalScale(), Vec2(1));
    ReleaseAt(CentreOf(button));

    button->GetComponent<Button>()->SetInteractable(true);
    PressAt(CentreOf(button));
    RunFor(0.2f);
    // The button is locked while it is held and already shrunk. The release must still bring its
    // size back, although a press on a locked button has no effect.
    button->GetComponent<Button>()->SetInteractable(false);
    ReleaseAt({5, 5});
    RunFor(0.2f);
    EXPECT_EQ(button->GetTransform().LocalScale(), Vec2(1));
}

TEST_F(Widgets, TabsAreReusedAndBadIndicesIgnored) {
    const auto tabs = Build(R"(<Object>
        <TabContainer _tabRoot="@Tabs" _tabItem="@Tab" _containerRoot="@Pages" _containerItem="@Page"/>
        <Object name="Tabs"><ToggleGroup/><Object name="Tab"><Toggle/></Object></Object>
        <Object name="Pages"><Object name="Page"><TouchArea/></Object></Object></Object>)")
                          ->GetComponent<TabContainer>();
    // Add returns the new count, so the page just added has the index one below it. The page added
    // last is the active one.
    EXPECT_EQ(tabs->Add(), 1);
    EXPECT_EQ(tabs->Add(), 2);
    const auto first = tabs->GetContainer<Graphic>(0);
    const auto second = tabs->GetContainer<Graphic>(1);
    EXPECT_TRUE(!first->IsActive() && second->IsActive());

    // With two tabs the valid indices are 0 and 1, so these lie just outside on either side. The
    // template must survive as well, since later tabs are made from it.
    for (const int index : {-1, 2}) tabs->RemoveImmediate(index);
    EXPECT_TRUE(tabs->count() == 2 && tabs->tabItem());

    tabs->Clear();
    tabs->Add();
    tabs->Add();
    // Clear keeps the pages for reuse: the second Add after it hands out the very object that was
    // the second page before, in the same order and again active.
    EXPECT_EQ(tabs->GetContainer<Graphic>(1), second);
    EXPECT_TRUE(!first->IsActive() && second->IsActive());
    tabs->Activate(0);
    EXPECT_TRUE(first->IsActive() && !second->IsActive());
}

TEST_F(Widgets, DropDownReportsOnlyAChangeOfSelection) {
    const auto root = Build(R"(<Object><Canvas/><Object size="300,60">
        <UGUIDropDownList _itemsToDisplay="2" SelectFirstItemOnStart="true">
          <Items><Item Caption="a"/><Item Caption="b"/><Item Caption="c"/></Items>
        </UGUIDropDownList>
        <Object name="MainButton"><Button/><Object name="Text"><Text/></Object></Object>
        <Object name="Overlay"><Object name="ScrollPanel"><ScrollView/><Object name="Scrollbar"/>
          <Object name="Viewport"><Object name="Items"/></Object></Object></Object>
        <Object name="ItemTemplate"><Button/></Object></Object></Object>)");
    const auto list = root->GetComponentInChildren<UGUIDropDownList>();
    std::vector<int> changes;
    // The handler must be there before the first Step, because the list selects its first item in
    // that step and reports it as the 0 expected below.
    list->OnSelectionChanged.Add(*root, [&](int index) { changes.push_back(index); });
    Step();
    // Two rows are displayed and each is as high as the list, so the bar is 2 * 60 = 120 high.
    EXPECT_EQ(root->FindDeep("Scrollbar")->GetTransform().Size(), Vec2(20, 120));
    // The same item is picked twice. Both picks close the panel, but only the first changes the
    // selection, so 1 is reported once.
    for (int i = 0; i < 2; ++i) {
        list->ToggleDropdownPanel(true);
        root->FindDeep("Item 1")->GetComponent<Button>()->Press();
        EXPECT_FALSE(root->FindDeep("Overlay")->IsActive());
    }
    EXPECT_THAT(changes, ::testing::ElementsAre(0, 1));
    EXPECT_EQ(root->GetComponentInChildren<Text>()->GetText(), "b");
}

TEST_F(Widgets, DropDownOpensUnderItsButtonAfterALayoutHasMovedIt) {
    const auto root = Build(R"(<Object><Canvas/><Object size="300,60">
        <UGUIDropDownList _itemsToDisplay="2">
          <Items><Item Caption="a"/><Item Caption="b"/><Item Caption="c"/></Items>
        </UGUIDropDownList>
        <Object name="MainButton" anchor="stretch"><Button/><Object name="Text"><Text/></Object></Object>
        <Object name="Overlay" anchor="center" size="0,0"><Button/>
          <Object name="ScrollPanel" anchor="top-stretch" pivot="0.5,1"><ScrollView/>
            <Object name="Viewport" anchor="stretch"><Object name="Items"/></Object></Object></Object>
        <Object name="ItemTemplate"><Button/></Object></Object></Object>)");
    const auto list = root->GetComponentInChildren<UGUIDropDownList>();
    Step();
    // As a row of a page lays out its list after the list has been set up.
    list->GetTransform().SetSize({200, 60});
    // The list was set up at a size of 300 by 60. From here on its width is 200, and the panel has
    // to follow both the new size and the new place when it opens.
    list->GetTransform().SetAnchoredPosition({100, -300});
    Step();
    list->ToggleDropdownPanel(true);
    Step();
    const Vec2 button = CentreOf(root->FindDeep("MainButton"));
    const Vec2 panel = CentreOf(root->FindDeep("ScrollPanel"));
    EXPECT_NEAR(panel.x, button.x, 0.5f);
    // Half the button's height and half the panel's, so the two touch edge to edge without a gap:
    // 60 / 2 + 2 * 60 / 2 = 90.
    EXPECT_NEAR(std::abs(panel.y - button.y), 30 + 60, 0.5f);
    EXPECT_EQ(root->FindDeep("ScrollPanel")->GetTransform().Size(), Vec2(200, 120));
    // The overlay that closes the list on a tap beside it covers the whole canvas.
    EXPECT_EQ(CentreOf(root->FindDeep("Overlay")), CentreOf(root));
}

TEST_F(Widgets, DropDownClosesOnTheBackKeyAloneAndWhenItsScreenIsHidden) {
    const auto root = Build(R"(<Object><Canvas/><Object name="Screen"><Object size="300,60">
        <UGUIDropDownList _itemsToDisplay="2">
          <Items><Item Caption="a"/><Item Caption="b"/></Items>
        </UGUIDropDownList>
        <Object name="MainButton"><Button/><Object name="Text"><Text/></Object></Object>
        <Object name="Overlay"><Object name="ScrollPanel"><ScrollView/>
          <Object name="Viewport"><Object name="Items"/></Object></Object></Object>
        <Object name="ItemTemplate"><Button/></Object></Object></Object></Object>)");
    const auto list = root->GetComponentInChildren<UGUIDropDownList>();
    const auto overlay = root->FindDeep("Overlay");
    int backsSeen = 0;
    // Stands for a screen that listens to the back key in its own update. It counts the frames in
    // which the key still reaches it.
    World::Current().On(Phase::Update).Add(*root, [&] {
        backsSeen += Input::Current().BackPressed() ? 1 : 0;
    });
    Step();

    list->ToggleDropdownPanel(true);
    PressBack();
    EXPECT_FALSE(overlay->IsActive());
    EXPECT_EQ(backsSeen, 0) << "the screen under the list saw the key";
    PressBack();
    EXPECT_EQ(backsSeen, 1) << "a closed list lets the key through";

    list->DefaultUI(0);
    list->ToggleDropdownPanel(true);
    ASSERT_TRUE(overlay->IsActive());
    // Hiding the screen must reset the list's own idea of being open as well as the overlay. If
    // only the overlay were hidden, the next toggle would close the list instead of opening it.
    root->Find("Screen")->SetActive(false);
    root->Find("Screen")->SetActive(true);
    EXPECT_FALSE(overlay->IsActive());
    list->ToggleDropdownPanel(true);
    EXPECT_TRUE(overlay->IsActive()) << "one tap opens it again";
}

TEST_F(Widgets, SecondFingerEndsTheScrollAndPinches) {
    const auto root = Build(R"(<Object><Canvas/><ScrollView content="@Map" inertia="false"/>
        <Object name="Map" size="720,4000"><TouchArea/><InputProcedure useDualDrag="true"/></Object>
        </Object>)");
    float zoom = 1;
    root->GetComponentInChildren<InputProcedure>()->onDualDrag.Add(
        *root, [&](Vec2, Vec2, float ratio) { zoom *= ratio; });
    PressAt({300, 400});
    // The move to 450 begins the drag and does not scroll yet. The move to 500 then carries the
    // map by 50, which is the position expected below. Without inertia nothing is added to it
    // later.
    for (const float y : {450.f, 500.f}) MoveTo({300, y});
    PressAt({300, 300}, 1);
    // The first move with two fingers down sets the distance to compare with, 600 - 300 = 300. The
    // second makes it 900 - 300 = 600, a ratio of 2. The map stays where the scroll had left it.
    for (const float y : {600.f, 900.f}) MoveTo({300, y});
    EXPECT_EQ(root->Child(0)->GetTransform().AnchoredPosition().y, 50);
    EXPECT_FLOAT_EQ(zoom, 2);
}

TEST_F(Widgets, TheWheelPinchesWhatTakesTwoFingersAndScrollsTheRest) {
    const auto root = Build(R"(<Object><Canvas/><ScrollView content="@Map" movement="Clamped"/>
        <Object name="Map" size="720,4000"><TouchArea/><InputProcedure/>
          <Object name="Photo" size="100,100"><TouchArea/><InputProcedure useDualDrag="true"/></Object>
        </Object></Object>)");
    const Transform& map = root->Child(0)->GetTransform();
    float zoom = 1;
    root->FindDeep("Photo")->GetComponent<InputProcedure>()->onDualDrag.Add(
        *root, [&](Vec2 centre, Vec2, float ratio) {
            // This check runs only if the event is raised at all, which the zoom below proves.
            EXPECT_EQ(centre, Vec2(370, 650));
            zoom *= ratio;
        });
    Wheel({370, 650}, 2);
    // Each notch multiplies the zoom by 1.1, so two give 1.1 * 1.1 = 1.21. The photo takes the
    // wheel for itself, and the map under it does not scroll.
    EXPECT_FLOAT_EQ(zoom, 1.21f);
    EXPECT_EQ(map.AnchoredPosition().y, 0);
    // This point is off the photo. The map's own InputProcedure does not ask for two fingers, so
    // the wheel goes on to the scroll view, 80 for one notch.
    Wheel({100, 100}, -1);
    EXPECT_EQ(map.AnchoredPosition().y, 80);
}

TEST_F(Widgets, TouchEffectShowsUnderTheFingerAndIsReused) {
    UsePackedAssets();
    const auto root = Instantiate("base/TouchEffects");
    // Finds active effects only: one that has ended drops out of this list while its object stays
    // among the children.
    const auto shown = [&] { return root->GetComponentsInChildren<PreTouchEffect>(); };
    Tap(Vec2(500, 300));
    // Six frames are too few for the first effect to end, so the second tap needs an effect of its
    // own.
    Step(6);
    Tap(Vec2(300, 300));
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(CentreOf(shown()[0]->GetObject()), Vec2(500, 300));
    RunFor(0.6f);
    EXPECT_TRUE(shown().empty());
    Tap(Vec2(100, 100));
    Step(10);
    EXPECT_EQ(shown().size(), 1u);
    // The third tap came after both effects had ended, so it takes one of them again and adds no
    // child.
    EXPECT_EQ(root->ChildCount(), 3);
}

TEST_F(Widgets, ParticleTouchEffectLastsItsDuration) {
    const auto root = Build(R"(<Object><Canvas/><TouchManager touchEffect="@Effect" trans="@"/>
        <Object name="Effect" active="false">
          <PreTouchEffect/><ParticleSystem duration="1" loop="false"/></Object></Object>)");
    Tap(Vec2(100, 100));
    RunFor(0.8f);
    // Child 0 is the inactive template, and child 1 is the copy that the tap made. It is still
    // there after 0.8 s and gone after 1.1 s, on either side of the duration of 1 s.
    EXPECT_TRUE(root->Child(1)->IsActive());
    RunFor(0.3f);
    EXPECT_FALSE(root->Child(1)->IsActive());
}

}  // namespace
}  // namespace quillmere::ui
