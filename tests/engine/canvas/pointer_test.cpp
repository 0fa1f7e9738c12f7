/*
 * Feeds touches to Input and checks which graphic is hit and which events the handlers above it
 * receive. The recorders write their calls into a log, so a test compares the order of events as
 * one string, and std::exchange empties the log for the next gesture. Points are on a screen of
 * 720 x 1280 with y upwards.
 */
#include "canvas_test.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/input.h"

namespace quillmere::engine {
namespace {

using namespace test;

constexpr Vec2 kCentre{360, 640};

class PressRecorder : public Component,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler {
public:
    void OnPointerDown(PointerEvent&) override { log += "down "; }
    void OnPointerUp(PointerEvent&) override { log += "up "; }
    void OnPointerClick(PointerEvent&) override { log += "click "; }
    std::string log;
};

class DragRecorder : public Component,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    void OnBeginDrag(PointerEvent&) override { log += "begin "; }
    // Movement is summed and not logged, as the number of calls depends on how a drag is split
    // into frames. Ancestors get the event only if it is sent on to them.
    void OnDrag(PointerEvent& event) override {
        moved += event.delta;
        if (passesOn) SendToAncestors(GetObject(), &DragHandler::OnDrag, event);
    }
    void OnEndDrag(PointerEvent&) override { log += "end "; }
    std::string log;
    Vec2 moved{0};
    bool passesOn = false;
};

class CanvasPointer : public CanvasTest {
protected:
    static std::string HitName(Vec2 point) {
        const Ref<Graphic> hit = HitTest(point);
        return hit ? hit->Name() : "";
    }
    // The image sits on a nameless child that covers the card, so a press reaches mCard only by
    // bubbling.
    void ShowCardInList() {
        Show(R"(<Object name="List" anchor="stretch"><TouchArea/>
                  <Object name="Card" size="200,200"><Object size="200,200"><Image/></Object></Object>
                </Object>)");
        mCard = Named("Card")->AddComponent<PressRecorder>();
    }
    Ref<PressRecorder> mCard;
};

TEST_F(CanvasPointer, TheFrontmostGraphicThatTakesThePointerIsHit) {
    // Front lies over Back and both cover the centre, so Back means that the front one was passed
    // over. Clear colours and zero alpha still take the pointer. Near begins 20 right of the
    // centre, and its margin of 24 reaches back over it. The image of 500 covers the centre too,
    // but its mask begins 20 away.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Image color="#0000"/>)", "Front"},
        {R"(<Image/><CanvasGroup alpha="0"/>)", "Front"},
        {R"(<Image raycast="false"/>)", "Back"},
        {R"(<Image enabled="false"/>)", "Back"},
        {R"(<Image/><CanvasGroup blocksRaycasts="false"/>)", "Back"},
        {R"(<Image/><Canvas overrideSorting="true" sortingOrder="-1"/>)", "Back"},
        {R"(<Object name="Flat" size="50" scale="0,1"><Image/></Object>)", "Back"},
        {R"(<Object name="Mirrored" size="50" scale="-1,1"><Image/></Object>)", "Mirrored"},
        {R"(<Object name="Near" size="20" x="30"><Image hitMargin="24"/></Object>)", "Near"},
        {R"(<Object size="20" x="30"><RectMask/><Object size="500"><Image/></Object></Object>)",
         "Back"},
    };
    for (const auto& [front, expected] : cases) {
        Show(std::string(R"(<Object name="Back" size="100"><Image/></Object>
                            <Object name="Front" size="100">)") +
             front + "</Object>");
        EXPECT_EQ(HitName(kCentre), expected) << front;
        // An earlier case's graphics must be gone before the next is shown, or they could take its
        // hit.
        mCanvas->DestroyImmediate();
    }
}

TEST_F(CanvasPointer, ACameraCanvasIsHitWhereItShowsAndBehindOverlays) {
    Build(R"(<Object>
               <Object name="Eye" pos="3,-2"><Camera orthographicSize="5"/></Object>
               <Object><Canvas mode="Camera" camera="@Eye" sortingOrder="9"/>
                 <Object name="Corner" anchor="top-left" size="100"><Image/></Object>
               </Object>
             </Object>)");
    Show(R"(<Object name="Overlay" anchor="top-left" size="50"><Image/></Object>)");
    // Corner covers x 0 to 100 and y 1180 to 1280 on the screen, though its camera stands off the
    // world's origin. At the first point both canvases have a graphic, and the overlay wins over a
    // sorting order of 9.
    EXPECT_EQ(HitName({25, 1255}), "Overlay");
    EXPECT_EQ(HitName({95, 1185}), "Corner");
    EXPECT_EQ(HitName({105, 1185}), "");
}

TEST_F(CanvasPointer, AClickBubblesAndNeedsPressAndReleaseOnOneReceiver) {
    ShowCardInList();
    // The card reaches 100 from its centre, so a release 50 away is still on it and one 150 away
    // is not. No recorder here takes drags, so moving does not by itself cost the click.
    Drag(kCentre, kCentre + Vec2(50, 0));
    EXPECT_EQ(std::exchange(mCard->log, ""), "down up click ");
    Drag(kCentre, kCentre + Vec2(150, 0));
    EXPECT_EQ(std::exchange(mCard->log, ""), "down up ");

    PressAt(kCentre);
    // A cancelled touch still ends the press with an up, but gives no click.
    Input::Current().FeedCancel();
    Step();
    EXPECT_EQ(std::exchange(mCard->log, ""), "down up ");

    PressAt(kCentre);
    // The receiver goes while it is pressed, and the release has to get through without it.
    Named("Card")->DestroyImmediate();
    ReleaseAt(kCentre);
}

TEST_F(CanvasPointer, ADragPastTheThresholdTakesThePressAwayAndCanBePassedOn) {
    ShowCardInList();
    const auto list = Named("List")->AddComponent<DragRecorder>();
    const auto outer = mCanvas->AddComponent<DragRecorder>();
    Drag(kCentre, kCentre + Vec2(0, 8));
    EXPECT_EQ(std::exchange(mCard->log, ""), "down up click ");
    EXPECT_EQ(list->log, "");

    // 8 stayed under the threshold and 60 passes it: once the drag begins, the card gets its up
    // without a click. The list is given the full 60, including the way covered before the drag
    // began.
    Drag(kCentre, kCentre + Vec2(0, 60));
    EXPECT_EQ(mCard->log, "down up ");
    EXPECT_EQ(list->log, "begin end ");
    EXPECT_NEAR(list->moved.y, 60, 0.01);
    EXPECT_EQ(outer->moved.y, 0);

    list->passesOn = true;
    Drag(kCentre, kCentre + Vec2(0, 60));
    EXPECT_NEAR(outer->moved.y, 60, 0.01);
}

TEST_F(CanvasPointer, TapsFasterThanTheFramesAreAllSeenByFramesAndFixedSteps) {
    ShowCardInList();
    Input& input = Input::Current();
    std::vector<TouchPhase> stepped;
    mWorld->On(Phase::FixedStep).Add(*mCard, [&] {
        for (const Touch& touch : input.FixedStepTouches()) stepped.push_back(touch.phase);
    });
    // Both taps are over before the first frame runs, so a look at the current state would miss
    // them. Their phases have to be kept and handed out in order, once each, to the frames and to
    // the fixed steps.
    for (int tap = 0; tap < 2; ++tap) {
        input.FeedPointerDown(kCentre);
        input.FeedPointerUp(kCentre);
    }
    for (int frame = 0; frame < 30; ++frame) mWorld->Step(1.f / 240);

    using enum TouchPhase;
    EXPECT_EQ(mCard->log, "down up click down up click ");
    EXPECT_THAT(stepped, ::testing::ElementsAre(Began, Ended, Began, Ended));
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(CanvasPointer, ASecondFingerCountsOnlyWithMultiTouch) {
    PressAt(kCentre);
    // Switching it off leaves the finger already down and ignores the next one.
    Input::Current().SetMultiTouchEnabled(false);
    PressAt({10, 10}, 1);
    EXPECT_EQ(Input::Current().TouchCount(), 1);
    Input::Current().SetMultiTouchEnabled(true);
    PressAt({10, 10}, 2);
    EXPECT_EQ(Input::Current().TouchCount(), 2);
}

}  // namespace
}  // namespace quillmere::engine
