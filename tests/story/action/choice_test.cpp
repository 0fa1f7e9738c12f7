// Choices and node lines that the sample title does not have, played in its scene.
#include "engine/anim/particle_system.h"
#include "engine/canvas/canvas_group.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "records/content/character_data.h"
#include "records/content/dress_data.h"
#include "records/content/story_item.h"
#include "records/user/user_data.h"
#include "records/user/user_title_character_data.h"
#include "session/closet_state.h"
#include "session/delivery/asset_manager.h"
#include "session/store.h"
#include "story/action/characters/data_character.h"
#include "story/action/choice/choice_controller.h"
#include "story/action/choice/choice_custom.h"
#include "story/action/choice/choice_image.h"
#include "story/action/choice/choice_kinds.h"
#include "story/action/ui/game_ui_manager.h"
#include "story/buff/game_buff_vip.h"
#include "tests/support/screens/action_stage_test.h"

namespace quillmere::action {
namespace {

using namespace records;
using session::Store;
using test::Says;
using test::Shows;

// Most tests here drive the choice column SA_5 directly with SetChoice. A choice that names the
// locket or the coat needs StockRewards to have run first, because its price and effects are
// looked up in the store.
class ActionChoiceTest : public test::ActionStageTest {
protected:
    static constexpr int kCollection = 70;
    static constexpr int kCostume = 80;

    // Returns a reference into the button's own component, so it has to be read while the button
    // still exists, before the choice is cleared away.
    static const ChoiceInfo& InfoOf(const std::string& button) {
        return engine::FindObject(button)->GetComponent<Choice_TextBoxType>()->mCurrentChoiceInfo;
    }

    /// A locket that costs Cael's trust, and a coat at half price that adds to Wren's nerve.
    static void StockRewards() {
        const auto locket = std::make_shared<CollectionData>(
            CollectionData{.tid = kCollection, .collection_title = "Locket"});
        // The effect is keyed by the factor's own number and not by the character's: character 102
        // is looked up first, and her or his seqFactor is what the effect stores.
        locket->effect_group = {std::make_shared<CollectionData::EffectGroup>(
            CollectionData::EffectGroup{.seq_factor = Store().GetMainUniqueFactor(102)->seqFactor,
                                        .effect_type = EffectGroupData::kSubtract,
                                        .effect_value = 4})};
        Store().collectionData = {locket};

        const auto nerve = std::make_shared<EffectGroupData>();
        nerve->factor = Store().GetMainUniqueFactor(1)->seqFactor;
        nerve->SetEffectType(EffectGroupData::kAdd);
        nerve->SetEffectValue(3);
        // The dress is filed under 9, the number by which the dress room entry below refers to it.
        Store().Closet().SetDressItemData(9, std::make_shared<DressItemData>(DressItemData{
                                                 .tid = 9,
                                                 .seq_character = 1,
                                                 .slot_index = 2,
                                                 .dress = "Coat",
                                                 .price = 60,
                                                 .dress_stat = List<EffectGroupData>{nerve}}));
        Store().Closet().SetDressRoomData(std::make_shared<DressRoomData>(DressRoomData{
            .tid = kCostume, .char_filter_id = 1, .table_type = 1, .id = 9, .sale = 50}));

        // Reward type 2 leads to a collection and type 1 to a dress room entry. The coat goes from
        // the item to entry 80 and from there to dress 9, whose price of 60 at a sale of 50 gives
        // 30; the item's own 99 is not what is shown. The locket does cost its item's price, 17.
        Store().SetStoryItem(
            {std::make_shared<StoryItem>(StoryItem{
                 .id = "locket", .price = 17, .RewardType = 2, .RewardValue = kCollection}),
             std::make_shared<StoryItem>(
                 StoryItem{.id = "coat", .price = 99, .RewardType = 1, .RewardValue = kCostume})});
    }
};

TEST_F(ActionChoiceTest, ARewardSetsThePriceTheFactorsAndTheToastButGivesNoHint) {
    StockRewards();
    const auto column = Admin().GetAction<Choice_Controller>("SA_5");
    // Of the fields in a choice, the third is the written factor change, the fourth the lock, the
    // fifth the reward and the seventh the text. The first choice writes 1+1 on purpose, to show
    // that the locket's own effect replaces it.
    auto choosing = Admin().StartTask(
        column->SetChoice({"a[,][,]1+1[,][,]locket[,][,]Keep it", "b[,][,][,][,]coat[,][,]Wear it"},
                          "", "Gifts", "", {}, false));
    mDriver.RunFor(2);

    EXPECT_TRUE(Says("· Gifts") && Says("17") && Says("30"));
    // The parts are the factor, the sign and the amount, so the locket's subtraction of 4 from
    // factor 2 reads 2 - 4.
    EXPECT_EQ(InfoOf("Choice1").FactorInfo, "2 - 4");
    EXPECT_EQ(InfoOf("Choice1").ToastIconType, TOAST_ICON_TYPE::COLLECTION);
    EXPECT_EQ(InfoOf("Choice2").FactorInfo, "1 + 3");
    EXPECT_EQ(InfoOf("Choice2").ToastMsg, "Coat");
    EXPECT_FALSE(Shown("Corner//Hint"));

    Admin().StartTask(GameUIManager::Instance().FactorAnimation(InfoOf("Choice1").FactorInfo));
    mDriver.RunFor(0.5f);
    EXPECT_TRUE(Says(" -  4")) << "the amount is shown as written, with its blank";

    // The choice is still waiting for a tap. Its task is stopped first, and EndChoice then takes
    // the buttons down and leaves the column ready for another SetChoice.
    choosing.Stop();
    Run(column->EndChoice());
    EXPECT_FALSE(Shown("Choice1"));
}

TEST_F(ActionChoiceTest, OnlyALineThatSellsSomethingHidesTheStoryOffers) {
    StockRewards();
    const auto offers = GameUIManager::Instance().mBuff_Vip->GetComponent<engine::CanvasGroup>();
    const auto column = Admin().GetAction<Choice_Controller>("SA_5");
    // The free line comes first, so the offers are seen standing at full alpha before the selling
    // line hides them.
    for (const bool sells : {false, true}) {
        auto choosing = Admin().StartTask(column->SetChoice(
            {sells ? "b[,][,][,][,]coat[,][,]Wear it" : "a[,][,][,][,][,][,]Stay"}, "", "", "", {},
            false));
        mDriver.RunFor(2);
        EXPECT_EQ(offers->Alpha(), sells ? 0 : 1);
        // Alpha alone is not enough: an invisible group that still blocked raycasts would catch
        // taps meant for what lies beneath it.
        EXPECT_EQ(offers->BlocksRaycasts(), !sells);
        choosing.Stop();
        Run(column->EndChoice());
    }
}

TEST_F(ActionChoiceTest, ALockSaysItsMessageWithTheNamesTheReaderChose) {
    // The name takes two steps: the dictionary leads from the token to character 1, and the
    // player's record for character 1 holds Wren.
    Data_Character::Instance().mNameDic = {{"@NAME1", 1}};
    const auto hero = std::make_shared<UserTitleCharacterData>();
    hero->id = 1;
    hero->firstName.Set("Wren");
    Store().userData()->SetUserTitleCharacterData(hero);
    const auto column = Admin().GetAction<Choice_Controller>("SA_5");
    // The lock field holds a condition and, after the percent mark, its message. Since 1 > 2 is
    // false, the choice is locked and shows that message.
    auto choosing = Admin().StartTask(column->SetChoice(
        {"a[,][,][,]1 > 2[%]Only @NAME1 may open it[,][,][,]Open it"}, "", "", "", {}, false));
    mDriver.RunFor(2);
    EXPECT_TRUE(Says("Only Wren may open it"));
    EXPECT_FALSE(Says("Only @NAME1 may open it"));
    choosing.Stop();
    Run(column->EndChoice());
}

TEST_F(ActionChoiceTest, TheParticlesOfAButtonDrawWithTheBuiltInShaders) {
    // A shader of a built-in name, but not the built-in one, as a bundle's material may bring.
    const auto stray = engine::Shader::Parse("//! name Sprites/Default\nuniform vec4 _Color;");
    // Gathers the particle systems with the given name and those directly beneath an object of
    // that name, inactive ones included. Anything nested deeper under other names is left out.
    const auto particles = [](const engine::Object& root, std::string_view name) {
        auto found =
            root.GetComponentsInChildren<engine::ParticleSystem>(engine::Inactive::Include);
        std::erase_if(found, [name](const auto& particle) {
            const auto parent = particle->GetObject().Parent();
            return particle->GetObject().Name() != name && !(parent && parent->Name() == name);
        });
        return found;
    };
    // Insists on finding at least one system, because expectBuiltIn loops over the same search and
    // would pass without checking anything if it were empty. The assertion leaves only this
    // lambda, not the whole test.
    const auto strayIn = [&](const engine::Object& root, std::string_view name) {
        const auto found = particles(root, name);
        ASSERT_FALSE(found.empty()) << root.Path() << " " << name;
        for (const auto& particle : found)
            particle->SetMaterial(std::make_shared<engine::Material>(stray));
    };
    // Compares the shader objects themselves, since the stray one bears a built-in name and a
    // comparison by name could not tell them apart.
    const auto expectBuiltIn = [&](const engine::Object& root, std::string_view name) {
        for (const auto& particle : particles(root, name))
            EXPECT_NE(particle->GetMaterial()->GetShader(), stray) << particle->GetObject().Path();
    };
    StockRewards();

    const auto column = Admin().GetAction<Choice_Controller>("SA_5");
    const auto boxes =
        column->GetObject().GetComponentsInChildren<Choice_TextBoxType>(engine::Inactive::Include);
    ASSERT_GE(boxes.size(), 2u);
    // The second box takes the second choice, the coat, which has a price to show.
    const engine::Object& box = boxes[1]->GetObject();
    // The stray shaders go in before SetChoice, as it is the setting up of the choice that has to
    // replace them.
    strayIn(box, "GemParticle");
    strayIn(box, "SelectParticle");
    auto choosing = Admin().StartTask(column->SetChoice(
        {"a[,][,][,][,][,][,]Keep it", "b[,][,][,][,]coat[,][,]Wear it"}, "", "", "", {}, false));
    mDriver.RunFor(1);
    expectBuiltIn(box, "GemParticle");
    expectBuiltIn(box, "SelectParticle");
    choosing.Stop();
    Run(column->EndChoice());

    const auto picture = engine::FindObject("Choice_Image")
                             ->GetComponentInChildren<Choice_ImageType>(engine::Inactive::Include);
    strayIn(picture->GetObject(), "GemParticle");
    strayIn(picture->GetObject(), "SelectParticle");
    // The picture choice is set directly, without a task, and its shaders must be right as soon as
    // the call returns.
    picture->SetChoice("0", "b[,][,][,][,]coat[,][,]factor_cael_portrait");
    expectBuiltIn(picture->GetObject(), "GemParticle");
    expectBuiltIn(picture->GetObject(), "SelectParticle");

    const auto original = session::AssetManager::Instance().getTemplate("Choice_CustomType");
    ASSERT_TRUE(original);
    // This time the template is altered, because the button does not exist until SetObject makes
    // it and would inherit the stray shader from there.
    strayIn(*original, "SelectParticle");
    const auto object = engine::Object::Create("Custom", engine::FindObject("Choice_Custom"));
    const auto custom = object->AddComponent<Choice_CustomObj>();
    custom->mRespawnPos = object;
    custom->SetObject("one[,]FBF6EE[,]30[,]btn_choice_A[,]true[,][,]One");
    ASSERT_EQ(custom->mChoices.size(), 1u);
    expectBuiltIn(custom->mChoices[0]->GetObject(), "SelectParticle");
}

TEST_F(ActionChoiceTest, ALockWhoseConditionCannotBeReckonedLocksNothing) {
    // The condition names a value that cannot be found, so an error mentioning it is expected.
    // Unlike a condition that is simply false, it must leave the choice open and its message
    // unseen.
    mDriver.AllowError("val99");
    const auto column = Admin().GetAction<Choice_Controller>("SA_5");
    auto choosing = Admin().StartTask(column->SetChoice(
        {"a[,][,][,][val99] > 0[%]Never[,][,][,]Open it"}, "", "", "", {}, false));
    mDriver.RunFor(2);
    EXPECT_TRUE(Shown("Choice1") && Says("Open it"));
    EXPECT_FALSE(Says("Never"));
    EXPECT_NE(InfoOf("Choice1").State, net::ChoiceState::Lock);
    choosing.Stop();
    Run(column->EndChoice());
}

TEST_F(ActionChoiceTest, AnEndingDescribesItsOwnChapterAndThenChangesTheRoute) {
    // The server ends a chapter only in its last node.
    engine::World::Current().SetTimeScale(20);
    while (State().Node() != "UlvoStoryScenario_1_11") {
        Admin().ClickRunScript();
        // The wait ends either when the line is over or when a second choice appears. If the
        // action is still playing afterwards it is waiting for an answer, and the second choice is
        // tapped.
        mDriver.WaitUntil([] { return !Admin().IsPlaying() || Shown("Choice2"); }, "a line");
        if (Admin().IsPlaying()) mDriver.Tap({"Choice2"});
        test::AwaitLineEnd(mDriver);
    }
    // SA_19 carries the new route, 1, which turns up in the log. The ending's text must still
    // describe the chapter that was just played.
    Play("MA_2", {{"SA_7", "2[,]"}, {"SA_19", "1"}});
    EXPECT_TRUE(Says("Episode 1/2") && Says("Handle With Care"));
    EXPECT_THAT(mDriver.Log(), testing::Contains(testing::HasSubstr("Change Route => 1")));
}

}  // namespace
}  // namespace quillmere::action
