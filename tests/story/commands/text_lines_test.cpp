/*
 * Plays text effect and toast rows and checks how long they hold the story, what they place in the
 * scene and what End hides again. The last test builds commands from templates whose materials
 * carry a foreign shader and checks that none of them draws with it.
 */
#include "engine/canvas/graphic.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "engine/scene/assets.h"
#include "engine/scene/object.h"
#include "story/classic/overlays/story_toast.h"
#include "story/commands/text/toast_line.h"
#include "tests/story/commands/command_test.h"

namespace quillmere::test {
namespace {

using namespace engine;
using namespace commands;

class TextLines : public CommandTest {
protected:
    // The place is either "x,y" or "-2", which leaves the effect at the origin.
    static classic::ScriptRow TextFxRow(std::string name, std::string place) {
        auto row = Row("A018");
        row->String_1 = std::move(name);
        row->String_2 = std::move(place);
        return row;
    }
    Ref<TextFxLine> mLine = CommandOf<TextFxLine>(Kind::TextFxLine);
};

TEST_F(TextLines, ATextEffectIsMadeOnceAndPlacedByItsRow) {
    EXPECT_GT(Start(mLine, TextFxRow("TextFx_Click", "-2")), 30) << "it waits for the show";
    const Ref<TextFx> made = mLine->Current();
    EXPECT_EQ(made->GetTransform().AnchoredPosition(), Vec2(0, 0));
    // End hides the effect even when the coming row names it again, but it does not destroy it.
    End(mLine, TextFxRow("TextFx_Click", "10,-20"));
    EXPECT_FALSE(made->IsActive());

    Start(mLine, TextFxRow("TextFx_Click", "10.5,-20"));
    // The second row shows the same object at its new place. A child count of 1 proves that no
    // copy was added beside it.
    EXPECT_EQ(mLine->Current(), made);
    EXPECT_EQ(made->GetTransform().AnchoredPosition(), Vec2(10.5f, -20));
    EXPECT_EQ(mLine->GetObject().ChildCount(), 1);
}

// The rows have one coordinate too few, coordinates that are not numbers, and an unknown effect.
// In these cases Start must return within a frame, since there is no show to wait for, and Current
// must be empty.
TEST_F(TextLines, ATextEffectThatCannotBeMadeFreesTheRowAtOnce) {
    for (const auto& [name, place] :
         {std::pair{"TextFx_Click", "12"}, {"TextFx_Click", "a,b"}, {"TextFx_Nowhere", "-2"}}) {
        EXPECT_LE(Start(mLine, TextFxRow(name, place)), 1) << name << " " << place;
        EXPECT_FALSE(mLine->Current());
        End(mLine, Row("A001"));
    }
}

TEST_F(TextLines, AToastStandsASecondAndLetsTheStoryGoOn) {
    const auto toast = Command(Kind::ToastLine);
    auto row = Row("A020");
    row->String_1 = "The tide turns.";
    // The flag is cleared first, so finding it set afterwards shows that the toast itself lets the
    // story go on.
    classic::Scene_Story::mAutoClick = false;
    EXPECT_GT(Start(toast, row), 60);
    EXPECT_TRUE(*classic::Scene_Story::mAutoClick);
    // The toast is looked up from the root of the scene, not below the command. Its holder stays
    // in place while the child "Box" is switched on and off.
    const auto box = Scene().GetObject().Root()->FindDeep("Toast");
    EXPECT_TRUE(box->Find("Box")->IsActive());
    End(toast, Row("A001"));
    EXPECT_FALSE(box->Find("Box")->IsActive());
    EXPECT_TRUE(toast->mOffGo);
}

TEST_F(TextLines, CommandsMadeFromTheBundlesDrawWithTheBuiltInShaders) {
    // A shader of a built-in name, but not the built-in one, as a bundle's material may bring.
    const auto stray = Shader::Parse("//! name Sprites/Default\nuniform vec4 _Color;");
    for (const Kind kind :
         {Kind::BlurNarrationLine, Kind::CenterCharacterLine, Kind::FirstPersonConversationLine}) {
        const std::string name(EnumName(kind));
        // The template is changed before Command builds from it, so that the stray shader reaches
        // the new command. Inactive children are included because a graphic that is hidden at
        // first can be drawn later.
        const Ref<Object> original = Assets::FindTemplate(name);
        ASSERT_TRUE(original) << name;
        for (const Ref<Graphic>& graphic :
             original->GetComponentsInChildren<Graphic>(Inactive::Include))
            graphic->SetMaterial(std::make_shared<Material>(stray));

        const auto line = Command(kind);
        const auto drawn = line->GetObject().GetComponentsInChildren<Graphic>(Inactive::Include);
        // With an empty list the loop below would check nothing and the test would still pass.
        ASSERT_FALSE(drawn.empty()) << name;
        for (const Ref<Graphic>& graphic : drawn) {
            // A stage figure's emptied slot draws with no material of its own.
            if (!graphic->GetMaterial()) continue;
            // The stray shader shares its name with a built-in one, so only the address tells them
            // apart.
            EXPECT_NE(graphic->GetMaterial()->GetShader().get(), stray.get())
                << name << ": " << graphic->GetObject().Name();
        }
    }
}

}  // namespace
}  // namespace quillmere::test
