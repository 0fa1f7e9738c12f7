/*
 * Checks the singleton base, the object pool, the merge sort and the helpers for colours, sizes,
 * texts, shaders and tweens. Objects are built from markup where a helper needs them, and outcomes
 * are read from those objects, from returned values or from the log.
 */
#include <gmock/gmock.h>

#include "core/singleton.h"
#include "core/util/merge_sort.h"
#include "core/util/object_pool.h"
#include "core/util/ugui_util.h"
#include "engine/base/log.h"
#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "support/engine/world_test.h"

namespace quillmere::test {
namespace {

using namespace engine;

class Utilities : public WorldTest {};

struct Greeter : core::Singleton<Greeter> {
    // Instance() is called while the object is still being created, so it must already be
    // registered by then; otherwise the call could not return this one.
    void OnCreate() override { metItself = &Instance() == this; }
    bool metItself = false;
};

TEST_F(Utilities, AManagerIsMadeOnceAndAgainAfterItsEnd) {
    const Ref first(&Greeter::Instance());
    EXPECT_TRUE(first->metItself);
    EXPECT_EQ(FindComponents<Greeter>().size(), 1);
    first->GetObject().DestroyImmediate();
    EXPECT_FALSE(Greeter::Existing());
    EXPECT_TRUE(Greeter::Instance().IsActive());
}

TEST_F(Utilities, APoolReusesItsRowsAndRefusesOthers) {
    const Ref<Object> list = Build(R"(<Object><ObjectPool origin="@Row" stash="@Stash"/>
        <Object name="Row"/><Object name="Stash"/></Object>)");
    const auto pool = list->GetComponent<core::ObjectPool>();
    const Ref<Object> row = pool->Spawn();
    pool->Spawn();
    pool->DespawnAll();
    EXPECT_FALSE(row->IsActive());
    // Two idle rows are waiting, and the one spawned first comes back, so the total stays at 2
    // with 1 in use.
    EXPECT_EQ(pool->Spawn(), row);
    EXPECT_TRUE(row->IsActive());
    EXPECT_EQ(pool->totalCount(), 2);
    EXPECT_EQ(pool->spawnedCount(), 1);
    // The origin is only the pattern for rows, and the list never came from the pool.
    EXPECT_FALSE(pool->Despawn(pool->origin));
    EXPECT_FALSE(pool->Despawn(list));
}

TEST_F(Utilities, SortingKeepsEqualItemsInOrder) {
    std::vector<std::string> items{"b1", "a", "b2"};
    // Only the first letter counts: b1 and b2 compare as 0 and keep their order, while b - a gives
    // 1 and lets a go first.
    core::MergeSort::Sort(items, [](const auto& a, const auto& b) { return a[0] - b[0]; });
    EXPECT_THAT(items, testing::ElementsAre("a", "b1", "b2"));
}

TEST_F(Utilities, SortingMergesHalvesWhateverTheComparisonSays) {
    // A comparison that always puts the left item after the right one merges every pair of halves
    // right first, which reverses the list; one that never does keeps it.
    for (const auto& [answer, expected] : {std::pair{1, std::vector<int>{5, 4, 3, 2, 1}},
                                           std::pair{0, std::vector<int>{1, 2, 3, 4, 5}}}) {
        std::vector<int> items{1, 2, 3, 4, 5};
        core::MergeSort::Sort(items, [answer](int, int) { return answer; });
        EXPECT_EQ(items, expected) << answer;
    }
}

TEST_F(Utilities, ColoursSizesAndShortenedTextsFollowTheirRules) {
    EXPECT_EQ(UGUIUtil::HexToColor("#FF800080"), (Color{1, 128.f / 255, 0, 128.f / 255}));
    EXPECT_EQ(UGUIUtil::HexToColor("F80"), Color::Black());
    EXPECT_TRUE(TookError("F80"));

    // Bytes carry no decimals, whatever is asked. Without digits, 1.5 becomes 2 and 2.5 becomes 2
    // as well: halves go to the even number.
    EXPECT_EQ(UGUIUtil::GetDataStringSize(1023, 2), "1023Byte");
    EXPECT_EQ(UGUIUtil::GetDataStringSize(1536, 1), "1.5KB");
    EXPECT_EQ(UGUIUtil::GetDataStringSize(1536, 0), "2KB");
    EXPECT_EQ(UGUIUtil::GetDataStringSize(2560 * 1024, 0), "2MB");

    // Spaces do not count toward the limit: the first text has four letters and passes whole, the
    // second has six and is cut.
    EXPECT_EQ(UGUIUtil::TextLine("등 대 지 기", 4), "등 대 지 기");
    EXPECT_EQ(UGUIUtil::TextLine("등대의 지기들", 4), "등대의...");
}

TEST_F(Utilities, AShaderThatCannotBeFoundIsReportedAsADebugLineAndLeftInPlace) {
    const Ref<Object> object = Build(R"(<Object><Image/></Object>)");
    const auto lost = Shader::Parse("//! name Nowhere/Lost\nuniform vec4 _Color; // = 1 1 1 1");
    object->GetComponent<Image>()->SetMaterial(std::make_shared<Material>(lost));
    std::vector<std::pair<LogLevel, std::string>> lines;
    const LogListener listener(
        [&](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });

    UGUIUtil::RefreshShader(*object, true);

    EXPECT_EQ(object->GetComponent<Image>()->GetMaterial()->GetShader(), lost);
    EXPECT_THAT(lines, testing::Contains(std::pair(
                           LogLevel::Info, std::string("shader not found!!! - Nowhere/Lost"))));
}

TEST_F(Utilities, ARestartedTweenTakesItsDirectionDurationAndDelay) {
    const Ref<Object> object = Build(R"(<Object active="false">
        <Animation><Clip name="Move"><Track x="0:0 1:100"/></Clip></Animation></Object>)");
    // The object is built inactive, yet the clip runs. Reversed over 2 seconds after a delay of 1,
    // it is a quarter through at 1.5, so x is 100 - 25 = 75.
    UGUIUtil::TweenResetStart(*object, true, 2, 1);
    RunFor(1.5f);
    EXPECT_NEAR(object->GetTransform().AnchoredPosition().x, 75, 3);
    // Without arguments it runs forward and keeps the duration of 2 and the delay of 1.
    UGUIUtil::TweenResetStart(*object);
    RunFor(0.5f);
    EXPECT_NEAR(object->GetTransform().AnchoredPosition().x, 0, 3) << "still waiting its delay";
    RunFor(1);
    EXPECT_NEAR(object->GetTransform().AnchoredPosition().x, 25, 3);
    // A duration of -1 keeps the earlier 2, while a delay of 0 replaces the 1, so half a second is
    // again a quarter of the way.
    UGUIUtil::TweenResetStart(*object, false, -1, 0);
    RunFor(0.5f);
    EXPECT_NEAR(object->GetTransform().AnchoredPosition().x, 25, 3);
}

}  // namespace
}  // namespace quillmere::test
