/*
 * Dresses a skeleton figure in combinations of default, worn and saved items and reads the outcome
 * from two screen points, one for hair and one for the top. Item records go into the session's
 * closet cache, from which base lists and saved outfits refer to them by id, while the dressing
 * calls can also take the records directly. The figure turns the resulting set into skins on the
 * skeleton. Other tests cover reuse of a composed skin, movement and opacity, where identity,
 * batch counts and callbacks matter more than colour.
 */
#include "story/classic/stage/character_graphic.h"

#include "engine/anim/skeleton/skeleton_holder.h"
#include "engine/anim/tween.h"
#include "records/user/user_data.h"
#include "records/user/user_title_character_data.h"
#include "session/closet_state.h"
#include "story/tables/rows/spine_character_table.h"
#include "support/screens/stage_test.h"

namespace quillmere::classic {
namespace {

using engine::Vec2;
using namespace test;

// Each numbered skin fills one slot with one colour, and the default skin is empty, so a part with
// nothing on shows the black background. The images are 64 high and centred at 100 and 250, so
// they don't overlap.
constexpr char kSkeleton[] = R"({
  "bones": [{"name": "root"}, {"name": "point_top", "parent": "root", "at": [0, 300]}],
  "slots": [{"name": "top", "bone": "root"}, {"name": "hair", "bone": "root"}],
  "skins": {
    "default": {},
    "top_1": {"top": {"image": "blue", "at": [0, 100]}},
    "top_2": {"top": {"image": "white", "at": [0, 100]}},
    "hair_1": {"hair": {"image": "red", "at": [0, 250]}},
    "hair_2": {"hair": {"image": "green", "at": [0, 250]}}
  }
})";

class SkeletonFigures : public StageTest {
protected:
    SkeletonFigures() {
        AddPicture("red", 64, 64, kRedPixel);
        AddPicture("green", 64, 64, kGreenPixel);
        AddPicture("blue", 64, 64, kBluePixel);
        AddPicture("white", 64, 64, kWhitePixel);
        mBundle->Add("c101_SkeletonData.skeleton", kSkeleton);
        // Character 100 gets the same skeleton under a title name, so a figure can be switched to
        // other data while the same skins and sample points still work.
        mBundle->Add("title_7_ch_100_SkeletonData.skeleton", kSkeleton);
        mBundle->Add("c101_Material.material", R"(<Material shader="Sprites/Default"/>)");
        AddDress(11, 1, "hair_1");
        AddDress(21, 2, "top_1");
        mFigure = engine::Instantiate("stage/CharacterGraphic", mCanvas)
                      ->GetComponent<CharacterGraphic>();
        Init(101);
    }

    void Init(int idx) {
        // Ids 11 and 21 give red hair and a blue top. Id 99 has no record in the closet, so each
        // test that uses this row also checks that an unknown base dress is passed over.
        const tables::SpineCharacterTable row{.idx = idx, .baseSkinInfo = "11,21,99"};
        mFigure->Init(std::make_shared<tables::SpineCharacterTable>(row), true);
    }
    // The record is both stored and returned: a test can put it on directly or name it by tid
    // alone, as the saved outfit does with 12.
    static CharacterNextGen::Dress AddDress(int tid, int slot, std::string skin) {
        auto dress = std::make_shared<records::DressItemData>(
            records::DressItemData{.tid = tid, .slot_index = slot, .skin = skin});
        session::CacheDataManager::Instance().Closet().SetDressItemData(tid, dress);
        return dress;
    }
    // The figure stands on the bottom edge of a 1280-high screen, so the slot heights of 250 and
    // 100 become y 1030 and y 1180.
    static bool Wears(engine::Color32 hair, engine::Color32 top) {
        return Shows(360, 1030, hair) && Shows(360, 1180, top);
    }
    engine::Skeleton& Skeleton() { return *mFigure->skeleton()->GetSkeleton(); }

    engine::Ref<CharacterGraphic> mFigure;
};

TEST_F(SkeletonFigures, DressesCoverTheDefaultsSlotBySlot) {
    // The null entry is skipped, and the slot that no given dress covers falls back to the base
    // top.
    mFigure->PutDresses(true, {}, {AddDress(12, 1, "hair_2"), nullptr});
    EXPECT_TRUE(Wears(kGreenPixel, kBluePixel));
    // The green hair isn't carried over: this call starts again from the base dresses and lays
    // only the new top over them.
    mFigure->SetDresses(true, {}, {AddDress(22, 2, "top_2")});
    EXPECT_TRUE(Wears(kRedPixel, kWhitePixel));
    // A removed slot stays bare instead of going back to its base dress. Slot 5 isn't used by this
    // figure, so it is logged and the rest of the list still applies.
    mFigure->RemoveDresses(true, false, {}, std::vector{1, 5});
    EXPECT_TRUE(Wears(kBlackPixel, kWhitePixel));
    EXPECT_TRUE(WasLogged("slotIndex - 5"));

    const auto saved = std::make_shared<records::UserTitleCharacterData>();
    saved->id = 101;
    saved->title = 7;
    saved->SetSlotValue(1, 12);
    // The -1 stands for no saved choice, so slot 2 gets its base top back, blue and not bare.
    saved->SetSlotValue(2, -1);
    session::CacheDataManager::Instance().userData()->SetUserTitleCharacterData(saved);
    // Only slot 2 is reset here, so the hair removed above stays off; the next call also reaches
    // slot 1 and puts on saved dress 12.
    mFigure->ResetDress(101, 2, false);
    EXPECT_TRUE(Wears(kBlackPixel, kBluePixel));
    mFigure->ResetDress(101, 0, true);
    EXPECT_TRUE(Wears(kGreenPixel, kBluePixel));
}

TEST_F(SkeletonFigures, AFigureTakenForAnotherCharacterWearsOnlyThatOnesBaseDresses) {
    mFigure->PutDresses(true, {}, {});
    ASSERT_TRUE(Wears(kRedPixel, kBluePixel));
    const tables::SpineCharacterTable hairOnly{.idx = 100, .baseSkinInfo = "11"};
    // Both characters use the same skeleton layout, so a top left over from character 101 would
    // really be drawn and turn the lower point blue.
    mFigure->Init(std::make_shared<tables::SpineCharacterTable>(hairOnly), true);
    mFigure->PutDresses(true, {}, {});
    EXPECT_TRUE(Wears(kRedPixel, kBlackPixel)) << "not the top of the character before";
}

TEST_F(SkeletonFigures, LaterSkinOfAPartWinsAndBadNamesAreIgnored) {
    // Both tops claim one slot and the later one wins. The hair names fail in different ways: no
    // number, a doubled separator, and a number beyond the 32-bit limit of 2147483647.
    mFigure->SetSkins({"top_1", "top_2", "hair_", "hair__1", "hair_99999999999"});
    EXPECT_TRUE(TookError("hair_99999999999"));
    EXPECT_TRUE(Wears(kBlackPixel, kWhitePixel));
}

TEST_F(SkeletonFigures, SameOutfitIsRebuiltOnlyAfterDisposalOrNewData) {
    mFigure->SetUseRepackMode(true);
    mFigure->SetDresses(true, {}, {});
    EXPECT_EQ(Skeleton().Batches().size(), 2u) << "the first composition only loads the material";

    const auto gown = AddDress(22, 2, "top_2");
    bool shownAtCallback = false;
    // The callback samples the screen itself, which proves that the new outfit can already be
    // drawn when it runs, and that it runs before the call returns.
    mFigure->SetDresses(true, [&] { shownAtCallback = Wears(kRedPixel, kWhitePixel); }, {gown});
    EXPECT_TRUE(shownAtCallback);
    // Repacking puts both images into one texture, so hair and top need one batch instead of two.
    EXPECT_EQ(Skeleton().Batches().size(), 1u);
    const auto skin = Skeleton().GetSkin();
    mFigure->SetDresses(true, {}, {gown});
    // Asking for the same outfit keeps the same skin object, so nothing was composed again.
    // Disposal drops that shortcut, and the next request must build a new skin.
    EXPECT_EQ(Skeleton().GetSkin(), skin);

    mFigure->Dispose();
    mFigure->SetDresses(true, {}, {gown});
    EXPECT_NE(Skeleton().GetSkin(), skin);
    EXPECT_EQ(Skeleton().Batches().size(), 1u);

    Init(100);
    EXPECT_EQ(mFigure->skeletonDataAsset()->name, "title_7_ch_100_SkeletonData");
    mFigure->SetDresses(true, {}, {gown});
    EXPECT_TRUE(Wears(kRedPixel, kWhitePixel));
}

TEST_F(SkeletonFigures, MovesInCharacterSpaceAndKnowsItsBones) {
    int calls = 0;
    mFigure->Move({0.1f, 0.2f}, 0.2f, false, [&] { ++calls; });
    RunFor(0.3f);
    mFigure->Move({0.1f, 0}, 0.2f, true, [&] { ++calls; });
    RunFor(0.3f);
    EXPECT_EQ(calls, 2);
    // The two moves add up: 0.1 and 0.1 on top of an anchor of 0.5 give 0.7, while y stays at 0.2
    // because the second move adds nothing to it.
    EXPECT_NEAR(mFigure->GetTransform().AnchorMax().x, 0.7f, 1e-5f);
    EXPECT_NEAR(mFigure->characterPosition().y, 0.2f, 1e-5f);

    // The bone at 300 comes back as 3, so these positions are in units of 100 skeleton points.
    EXPECT_NEAR(mFigure->headPositionOnSkeleton().y, 3, 1e-5f);
    EXPECT_EQ(mFigure->footPositionOnSkeleton(), Vec2(0));
}

TEST_F(SkeletonFigures, WithoutAGroupTheOpacityStaysWholeAndAFadeNeverCallsBack) {
    bool called = false;
    // A bare component has no canvas group to carry the opacity. Setting it has no effect and the
    // fade doesn't start, so code that waits for the callback would wait for good.
    const auto figure =
        Build("<Object><CharacterGraphic/></Object>")->GetComponent<CharacterGraphic>();
    figure->SetAlpha(0.3f);
    figure->Fade(0.0f, 0.2f, [&] { called = true; });
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(figure->alpha(), 1);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace quillmere::classic
