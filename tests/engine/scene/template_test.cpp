/*
 * Builds objects from XML and checks what cloning, including and cross-references make of them.
 * SceneProbe offers a field of each kind, so a single element can exercise references, enums,
 * colours, lists and bound events. Templates registered with AddAsset are found by name without
 * their ending. Faults are read from mErrors or through TookError, as a faulty template yields
 * nothing instead of throwing.
 */
#include "engine/scene/probe.h"
#include "support/engine/world_test.h"

namespace quillmere::test {
namespace {

using namespace engine;

class Templates : public WorldTest {};

TEST_F(Templates, ACloneFollowsReferencesInsideAndKeepsThoseThatLeave) {
    // The delimiter x is needed because the text contains a parenthesis followed by a quote, which
    // would end a plain raw string.
    const Ref<Object> root = Build(R"x(<Object name="List"><SceneProbe/>
        <Object name="Row">
          <SceneProbe peer="@List" other="@Icon" mood="Angry" color="#FF000080"
                      onPress="SceneProbe.Add(2); @List:SceneProbe.Take; @Icon:SetActive(false)">
            <rewards><Item amount="5" icon="@Icon"/><Item icon="@List"/></rewards>
          </SceneProbe>
          <Object name="Icon"/>
        </Object></Object>)x");
    const Ref<Object> copy = root->Find("Row")->Clone(root);
    const auto row = copy->GetComponent<SceneProbe>();
    // Icon lies inside the cloned Row, so the reference moves to the copy's own Icon. List lies
    // outside and stays the same object, also within the rewards.
    EXPECT_EQ(row->other, copy->Find("Icon"));
    EXPECT_EQ(row->peer, root->GetComponent<SceneProbe>());
    EXPECT_EQ(row->rewards.at(0).amount, 5);
    EXPECT_EQ(row->rewards.at(0).icon, copy->Find("Icon"));
    EXPECT_EQ(row->rewards.at(1).icon, root);
    EXPECT_EQ(row->mood, SceneProbe::Mood::Angry);
    // The last pair of digits is the alpha: hex 80 is 128 of 255.
    EXPECT_FLOAT_EQ(row->color.a, 128.f / 255);

    row->onPress.Add(*row, [&] { row->number = -1; });
    // Removes the listener added in code but not the calls bound in the template. Number therefore
    // ends at 2, from Add(2), and not at -1.
    row->onPress.RemoveAllListeners();
    row->onPress.Invoke();
    EXPECT_EQ(row->number, 2);
    // Take was bound without a value and got the object whose event was invoked.
    EXPECT_EQ(row->peer->other, copy);
    EXPECT_FALSE(copy->Find("Icon")->IsActive());
    EXPECT_TRUE(root->Find("Row/Icon")->IsActive());
}

TEST_F(Templates, AnIncludeTakesParametersOverridesAndChildren) {
    // The slot names the child that receives the children written at the place of inclusion, so
    // the Label given below ends up as Body/Label.
    AddAsset("kit/frame.xml", R"(<Object size="300,88" slot="Body">
        <Param name="title" default="none"/><Param name="count"/>
        <SceneProbe text="[$title] $5" number="$count" other="@Label"/>
        <Object name="Label"/><Object name="Body"><SceneProbe number="1" text="kept"/></Object>
        </Object>)");
    const Ref<Object> root = Build(R"(<Object size="720,1280">
        <Object name="Frame" include="kit/frame" title="Hi" anchor="top-stretch" inset="32,0,16,0" y="-8">
          <SceneProbe peer="@Label"/>
          <Override path="Body"><SceneProbe number="2"/></Override>
          <Object name="Label"><SceneProbe/></Object>
        </Object></Object>)");
    const Ref<Object> frame = root->Find("Frame");
    const auto probe = frame->GetComponent<SceneProbe>();
    // $title is replaced, while $5 names no parameter and stays as text. Count has neither a value
    // nor a default and leaves number at 0.
    EXPECT_EQ(probe->text, "[Hi] $5");
    EXPECT_EQ(probe->number, 0);
    // The same @Label means two objects: inside the frame its own child, at the place of inclusion
    // the Label written there. Both fields sit on one probe, as the outer element adds to the
    // existing component.
    EXPECT_EQ(probe->other, frame->Find("Label"));
    EXPECT_EQ(probe->peer, frame->Find("Body/Label")->GetComponent<SceneProbe>());
    EXPECT_EQ(frame->Find("Body")->GetComponent<SceneProbe>()->number, 2);
    // An override changes the fields it names and leaves the others.
    EXPECT_EQ(frame->Find("Body")->GetComponent<SceneProbe>()->text, "kept");
    // The root spans -360 to 360 and has its top at 640. Insets of 32 and 16 give x = -328 and a
    // width of 720 - 48 = 672. The top moves down 8 to 632, and 88 below it lies 544.
    EXPECT_EQ(frame->GetTransform().WorldBounds(), (Rect{-328, 544, 672, 88}));
}

TEST_F(Templates, MayReferToEachOtherAndStayInactive) {
    AddAsset("a.xml", R"(<Object><SceneProbe peer="b"/></Object>)");
    AddAsset("b.xml", R"(<Object><SceneProbe peer="a"/></Object>)");
    // The peer is the template's own component, not an instance, so its hooks have not run.
    // Cloning it gives a live one.
    const auto b = Instantiate("a")->GetComponent<SceneProbe>()->peer;
    EXPECT_TRUE(b->GetObject().IsTemplate());
    EXPECT_EQ(b->hooks, "");
    EXPECT_EQ(Clone(b)->hooks, "create enable ");
}

TEST_F(Templates, AFaultNamesTheFileAndTheLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"<Object name=>", "attribute"},
        {"<Nonsense/>", "there is no component Nonsense"},
        {R"(<SceneProbe colour="red"/>)", "SceneProbe has no field colour"},
        {R"(<SceneProbe number="1.5"/>)", "is not a whole number"},
        {R"(<SceneProbe mood="Sad"/>)", "is not one of Calm Angry"},
        {R"(<SceneProbe other="@Nobody"/>)", "there is no object @Nobody"},
        {R"(<SceneProbe onPress="SceneProbe.Fly"/>)", "has no method Fly"},
        {R"(<SceneProbe onPress="SceneProbe.Add"/>)", "needs a value"},
        {R"x(<SceneProbe onPress="SceneProbe.Add(x)"/>)x", "is not a whole number"},
        {R"(<Object anchor="upside"/>)", "is not an anchor"},
        {R"(<Object text="x"/>)", "has no attribute text"},
        {R"(<Object include="nothing"/>)", "there is no template nothing"},
        {R"(<Override path="Nobody"/>)", "has no Nobody"},
    };
    for (const auto& [line, message] : cases) {
        // Puts the fault on the second line, which the message must name.
        AddAsset("faulty.xml", "<Object>\n" + line + "\n</Object>");
        EXPECT_FALSE(Assets::FindTemplate("faulty"));
        // Taking the errors out leaves an empty list for the next round, and ElementsAre with one
        // matcher demands exactly one error per fault.
        EXPECT_THAT(
            std::exchange(mErrors, {}),
            ElementsAre(AllOf(testing::StartsWith("faulty.xml:2: "), testing::HasSubstr(message))));
    }
    // Unless noticed, this would include itself without end.
    AddAsset("loop.xml", R"(<Object><Object include="loop"/></Object>)");
    EXPECT_FALSE(Assets::FindTemplate("loop"));
    EXPECT_TRUE(TookError("includes itself"));
}

}  // namespace
}  // namespace quillmere::test
