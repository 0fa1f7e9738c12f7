/*
 * Checks what a player sees of story factors: the notice that plays the changes of an equation,
 * and the popup that lists the current values. The fixture loads a factor table into the
 * StoryFactorTableManager singleton; the tests then build widget trees from XML, run frames and
 * read back label texts, sprites and fill amounts. The notice runs as a task over many frames, so
 * its checks follow the order in which the widgets come and go.
 */
#include "engine/canvas/image.h"
#include "engine/gfx/bitmap.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/text/text.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "story/tables/widgets/popup_factor.h"
#include "story/tables/widgets/story_factor_change.h"
#include "support/services/title_tables_test.h"

namespace quillmere::tables {
namespace {

// Index 3 has no row. Trust uses the normal widget and Nerve, with visibleType 1, the progress
// widget; Secret and Hint differ in isVisible or visibleType and stay out of the list.
constexpr char kTable[] = R"(
<StoryFactorTable idx="1" name="Trust" value="3" maxValue="8" isVisible="1" vcTextColor="FF0000"/>
<StoryFactorTable idx="2" name="Nerve" value="4" maxValue="8" isVisible="1" visibleType="1" vcTextColor="00FF00"/>
<StoryFactorTable idx="4" name="Secret" isVisible="2"/>
<StoryFactorTable idx="5" name="Hint" isVisible="1" visibleType="2"/>)";

// Both widgets include this template. It starts inactive, so a label counts as shown only once its
// widget has been switched on.
constexpr char kWidget[] = R"(<Object active="false">
  <Animator>
    <State name="In" length="0.2"/><State name="Out" on="End" length="0.2"/>
  </Animator>
  <Image/><HorizontalLayoutGroup/>
  <Object name="Label"><Text/></Object><Object name="Decor"><Image/></Object>
</Object>)";

constexpr char kWidgets[] = R"(
<Object name="Normal" include="Widget">
  <StoryFactorUI_NormalType mAnim="@" mUIImg="@" mLayoutGroup="@" mIconImg="@Decor" mText="@Label"/>
</Object>
<Object name="Progress" include="Widget">
  <StoryFactorUI_ProgressType mAnim="@" mUIImg="@" mIconImg="@Decor" mProgressBarBg="@Decor"
      mProgressTextBg="@Decor" mText="@Label"/>
</Object>)";

class FactorWidgets : public test::TitleTablesTest {
protected:
    FactorWidgets() {
        EnterTitle(1);
        AddTable("UlvoStoryFactor", kTable);
        AddAsset("Widget.xml", kWidget);
        StoryFactorTableManager::Instance().InitializeFromAssetBundle();
    }

    // Each label adds its text and a semicolon, so an empty result means that no label was found,
    // not that a label was blank.
    static std::string ShownText(const engine::Ref<engine::Object>& root) {
        std::string shown;
        for (const auto& label : root->GetComponentsInChildren<engine::Text>()) {
            shown += label->GetText() + ";";
        }
        return shown;
    }
};

TEST_F(FactorWidgets, TheNoticeShowsVisibleChangesOneAfterAnother) {
    const auto root =
        Build(std::string(R"(<Object><StoryFactorChange mStoryFactorUI="@Normal, @Progress"/>)") +
              kWidgets + "</Object>");
    const auto notice = root->GetComponent<StoryFactorChange>();
    // Factors 4 and 5 are not for display, 9 has no row and 2+0 changes nothing, so 1.3 seconds in
    // the only text is that of 1-10: 10 of 8 is 125%.
    const auto task =
        notice->StartTask(notice->StartEventCoroutine("4+1[!]5+1[!]9+1[!]2+0[!]1-10[!]2+2", 0));
    RunFor(1.3f);
    // In the unit of the factor's gauges, the percent of its maximum of 8.
    EXPECT_EQ(ShownText(root), " - 125%;");

    ASSERT_TRUE(RunUntil([&] { return ShownText(root) == "50%;"; }));
    const auto gauge = root->GetComponentInChildren<engine::Image>();
    // The notice takes the stored value as the one after the change. Nerve holds 4, so +2 plays
    // from 2/8 = 0.25 through 3/8 = 0.375 to 4/8 = 0.5, while the text already reads 50%.
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 0.25f);
    RunFor(0.7f);
    EXPECT_NEAR(gauge->FillAmount(), 0.375f, 0.02f);

    ASSERT_TRUE(RunUntil([&] { return !task; }));
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 0.5f);
    EXPECT_EQ(ShownText(root), "");
}

TEST_F(FactorWidgets, AFactorWithoutPicturesShowsTheWidgetsOwnNotTheLastFactors) {
    // Tables and assets do not follow into another title, so both are added again before the
    // manager loads.
    EnterTitle(2);
    AddTable("UlvoStoryFactor", std::string(kTable) + R"(
<StoryFactorTable idx="6" name="Warmth" value="1" maxValue="8" isVisible="1" vcTextColor="FF0000"
    vcUIFileName="warmth_frame" vcIconFileName="warmth_frame"/>
<StoryFactorTable idx="7" name="Grace" value="1" maxValue="8" isVisible="1" vcTextColor="FF0000"
    vcUIFileName="lost_frame" vcIconFileName="lost_icon"/>)");
    AddAsset("Widget.xml", kWidget);
    mBundle->Add("warmth_frame.png", engine::EncodePng(engine::Bitmap(8, 8, {255, 255, 255, 255})));
    StoryFactorTableManager::Instance().InitializeFromAssetBundle();
    const auto root =
        Build(std::string(R"(<Object><StoryFactorChange mStoryFactorUI="@Normal, @Progress"/>)") +
              kWidgets + "</Object>");
    const auto normal = root->FindDeep("Normal");
    const auto frame = normal->GetComponent<engine::Image>();
    const auto icon = normal->FindDeep("Decor")->GetComponent<engine::Image>();
    const auto ownFrame = frame->GetSprite();
    const auto ownIcon = icon->GetSprite();
    const auto pictured = engine::Assets::Find<engine::Sprite>("warmth_frame");
    ASSERT_TRUE(pictured);
    ASSERT_NE(ownFrame, pictured);

    // What a widget shows: its template has no pictures of its own, so none, and not a plain
    // rectangle of the image's colour.
    const auto shown = [](const engine::Image& image) -> std::string {
        if (!image.IsEnabled()) return "none";
        return image.GetSprite() ? image.GetSprite()->Name() : "a plain rectangle";
    };
    ASSERT_EQ(ownFrame, nullptr);
    ASSERT_EQ(ownIcon, nullptr);

    // One widget shows the changes in turn: the second factor names no pictures, the third names
    // pictures that the bundles lack.
    for (const char* equation : {"6+1[!]1+1", "6+1[!]7+1"}) {
        const auto notice = root->GetComponent<StoryFactorChange>();
        const auto task = notice->StartTask(notice->StartEventCoroutine(equation, 0));
        // The second pass relies on the first having left the frame without this picture;
        // otherwise the wait would end at once.
        ASSERT_TRUE(RunUntil([&] { return frame->GetSprite() == pictured; }));
        EXPECT_EQ(shown(*icon), pictured->Name());
        // All the factors here use the normal widget, so this change of sprite marks the moment
        // when the next factor takes it over.
        ASSERT_TRUE(RunUntil([&] { return frame->GetSprite() != pictured; }));
        EXPECT_EQ(shown(*frame), "none") << equation;
        EXPECT_EQ(shown(*icon), "none") << equation;
        ASSERT_TRUE(RunUntil([&] { return !task; }));
    }
    EXPECT_TRUE(TookError("lost_frame"));
}

TEST_F(FactorWidgets, TheListHasTheVisibleFactorsOfAMainStory) {
    AddAsset(
        "StoryUI/Popup_FactorBox.xml",
        std::string(
            R"(<Object><Text/><FactorBox mFactorName="@" mNormalType="@Normal" mProgressType="@Progress"/>)") +
            kWidgets + "</Object>");
    const auto root = Build(R"(<Object><PopupFactor mContent="@"/></Object>)");
    const auto list = root->GetComponent<PopupFactor>();
    session::CacheDataManager::Instance().storyType = 1;
    // Story type 1 lists nothing, though the table is loaded; only the type changes before the
    // next call.
    list->Initialize();
    EXPECT_EQ(ShownText(root), "");

    session::CacheDataManager::Instance().storyType = 0;
    list->Initialize();
    EXPECT_EQ(ShownText(root), "Trust;37.5%;Nerve;50%;");
    // Values are given by index from 1 to 5. 12 of 8 is capped at 100.0%, and 1 of 8 is 12.5%,
    // which the progress text rounds to the even 12%.
    StoryFactorTableManager::Instance().SetFactorData("12,1,0,0,0");
    list->Refresh();
    EXPECT_EQ(ShownText(root), "Trust;100.0%;Nerve;12%;");
}

}  // namespace
}  // namespace quillmere::tables
