/*
 * Tests the page strip that holds the characters: it steps by drags and arrow calls, jumps
 * straight to a page and shows arrows where there is somewhere to go. `Strip` builds a scroll view
 * with pages 720 wide and starts the snap on it. The helpers then read the arrows' opacity and the
 * scroll position of the strip built last.
 */
#include "titlehome/classic/character_snap.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/scroll_view.h"
#include "support/engine/world_test.h"

namespace quillmere::titlehome {
namespace {

using namespace engine;

class CharacterSnapTest : public test::WorldTest {
protected:
    /// A strip of that many pages, one screen wide each.
    CharacterSnap& Strip(int pages) {
        std::string row;
        for (int i = 0; i < pages; ++i) row += "<Object size='720,1280'/>";
        mRoot = Build(R"(<Object><Canvas/>
          <Object name="Strip" anchor="center-stretch" width="720">
            <ScrollView content="@Pages" horizontal="true" vertical="false" movement="Unrestricted" inertia="false"/>
            <Object name="Pages" anchor="left-stretch" pivot="0,0.5">
              <HorizontalLayoutGroup/><UGUIContentSizeFitter horizontal="PreferredSize"/>)" +
                      row + R"(</Object></Object>
          <Object name="Snap"><CharacterSnap scrollbar="@Strip" Btn="@Back,@Next"/></Object>
          <Object name="Back"><CanvasGroup/></Object><Object name="Next"><CanvasGroup/></Object>
        </Object>)");
        // Lets the layout give the row its width before the snap takes its pages from it.
        RunFor(0.1f);
        CharacterSnap& snap = *mRoot->Find("Snap")->GetComponent<CharacterSnap>();
        snap.Init(pages);
        return snap;
    }
    /// Which arrows show: "<", ">", "<>" or "".
    std::string Arrows() const {
        std::string shown;
        if (mRoot->Find("Back")->GetComponent<CanvasGroup>()->Alpha() > 0) shown += "<";
        if (mRoot->Find("Next")->GetComponent<CanvasGroup>()->Alpha() > 0) shown += ">";
        return shown;
    }
    float ScrollValue() const {
        return mRoot->Find("Strip")->GetComponent<ScrollView>()->HorizontalNormalizedPosition();
    }
    // Sends the same movement twice within one drag, so a snap that stepped on every event would
    // move two pages.
    static void Drag(CharacterSnap& snap, float dx) {
        PointerEvent event;
        snap.OnBeginDrag(event);
        event.delta = Vec2(dx, 0);
        snap.OnDrag(event);
        snap.OnDrag(event);
        snap.OnEndDrag(event);
    }

    Ref<Object> mRoot;
};

TEST_F(CharacterSnapTest, ADragStepsOncePastItsThresholdAndTheArrowsFollowTheEnds) {
    CharacterSnap& snap = Strip(3);
    EXPECT_EQ(Arrows(), ">");
    Drag(snap, -5);
    EXPECT_EQ(snap.page(), 0) << "five units do not step";
    // The first of these drags steps to page 1; the second comes during the glide and is ignored,
    // or the page would be 2.
    Drag(snap, -6);
    Drag(snap, -6);  // while the strip still glides
    EXPECT_EQ(snap.page(), 1);
    EXPECT_EQ(Arrows(), "<>");
    RunFor(0.6f);
    // The middle of three pages lies at 1 / (3 - 1) = 0.5 of the scroll range.
    EXPECT_NEAR(ScrollValue(), 0.5f, 0.02f);
    Drag(snap, -6);
    RunFor(0.6f);
    EXPECT_EQ(snap.page(), 2);
    EXPECT_EQ(Arrows(), "<");
    snap.Next();
    EXPECT_EQ(snap.page(), 2);
    Drag(snap, 6);
    EXPECT_EQ(snap.page(), 1);
    EXPECT_EQ(Arrows(), "<>");
}

TEST_F(CharacterSnapTest, AJumpLandsAtOnceAndAOnePageStripStaysAtItsStart) {
    CharacterSnap& three = Strip(3);
    three.SkipCharacter(2);
    // Read without running a frame, so the jump cannot be a glide.
    EXPECT_FLOAT_EQ(ScrollValue(), 1);
    EXPECT_EQ(Arrows(), "<");

    CharacterSnap& one = Strip(1);
    EXPECT_EQ(Arrows(), "");
    Drag(one, -20);
    one.SkipCharacter(0);
    EXPECT_EQ(one.page(), 0);
    // A single page leaves no range: page / (pages - 1) would be 0 / 0 here, so the position has
    // to be given as 0.
    EXPECT_EQ(one.PositionOf(0), 0) << "a strip with nowhere to go";
    EXPECT_FLOAT_EQ(ScrollValue(), 0);
    EXPECT_EQ(Arrows(), "");
}

}  // namespace
}  // namespace quillmere::titlehome
