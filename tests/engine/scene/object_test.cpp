/*
 * Exercises the life of objects and components: when hooks run, what destruction takes along, and
 * how scenes and worlds come and go. Most tests build a hidden SceneProbe, fill in its handlers,
 * show it, step the world and then compare the trail it left in hooks. Work done inside SetActive
 * or DestroyImmediate shows at once, while Destroy and scene loading show after a Step. References
 * are tested for emptiness to see whether their target is gone.
 */
#include "engine/base/reactive.h"
#include "engine/scene/probe.h"
#include "engine/scene/scenes.h"
#include "support/engine/world_test.h"

namespace quillmere::test {
namespace {

using namespace engine;

class ObjectTree : public WorldTest {
protected:
    // The object is hidden before the component is added, so no hook has run yet and a test can
    // still fill in whenCreated and whenEnabled.
    static Ref<SceneProbe> HiddenProbe(Ref<Object> parent = {}) {
        const Ref<Object> object = Object::Create("probe", parent);
        object->SetActive(false);
        return object->AddComponent<SceneProbe>();
    }
};

TEST_F(ObjectTree, HooksWaitUntilTheObjectIsShownAndDestructionUntilTheFrameEnds) {
    const auto probe = HiddenProbe();
    Step();
    EXPECT_EQ(probe->hooks, "");
    probe->SetActive(true);
    // No Step is needed: showing the object runs both hooks inside the call. Start and update wait
    // for the frame.
    EXPECT_EQ(probe->hooks, "create enable ");
    Step();
    probe->SetActive(false);
    probe->SetActive(true);
    // Hiding and showing again repeats neither create nor start.
    EXPECT_EQ(probe->hooks, "create enable start update disable enable ");

    // Destroy only marks the object, so the reference holds until the Step is over. After that it
    // tests false, and using it throws instead of touching freed memory.
    probe->GetObject().Destroy();
    EXPECT_TRUE(probe);
    Step();
    EXPECT_FALSE(probe);
    EXPECT_THROW(probe->Name(), NoneError);
}

TEST_F(ObjectTree, AnObjectMayEndItselfOrItsParentInsideAnyHook) {
    for (const auto hook : {&SceneProbe::whenCreated, &SceneProbe::whenEnabled,
                            &SceneProbe::whenUpdated, &SceneProbe::whenDisabled}) {
        const Ref<Object> parent = Object::Create("parent");
        const auto probe = HiddenProbe(parent);
        const Ref<Object> object = probe->GetObject();
        std::string hooks;
        (*probe).*hook = [&, &self = *probe] {
            parent->DestroyImmediate();
            // Reads through the plain reference captured above, after the object has been
            // destroyed, so the component's memory must outlast the hook that is still running in
            // it.
            hooks = self.hooks;
        };
        object->SetActive(true);
        Step();
        // Needed for whenDisabled, which nothing has triggered so far. In the other rounds the
        // object is already gone and the reference is empty.
        if (object) object->SetActive(false);
        Step();
        EXPECT_FALSE(object);
        EXPECT_THAT(hooks, testing::EndsWith("destroy "));
    }
}

TEST_F(ObjectTree, HidingInTheCreatedHookSkipsTheEnabledOne) {
    const auto probe = HiddenProbe();
    probe->whenCreated = [&] { probe->SetActive(false); };
    probe->SetActive(true);
    Step();
    EXPECT_EQ(probe->hooks, "create ");
}

TEST_F(ObjectTree, AnExceptionEndsOnlyItsHook) {
    const auto broken = HiddenProbe();
    const auto sound = HiddenProbe();
    broken->whenUpdated = [] { throw std::runtime_error("boom"); };
    broken->SetActive(true);
    sound->SetActive(true);
    Step();
    // The message is made of the component, its object and the text of the exception.
    EXPECT_TRUE(TookError("SceneProbe on probe: boom"));
    EXPECT_THAT(sound->hooks, testing::EndsWith("update "));
}

TEST_F(ObjectTree, CallbacksAndObserversEndWithTheirOwner) {
    const auto owner = HiddenProbe();
    Property<int> gems(3);
    std::vector<int> seen;
    // Guard ties the callback to the owner: late(5) still arrives, late(7) after the destruction
    // does nothing.
    const std::function<void(int)> late = owner->Guard([&](int value) { seen.push_back(value); });
    gems.Subscribe(*owner, [&](int value) { seen.push_back(value); });
    gems.Set(3);
    gems.Set(4);
    late(5);
    owner->GetObject().DestroyImmediate();
    gems.Set(6);
    late(7);
    // Subscribing and then setting the 3 already held yield one call between them, hence a single
    // 3. The 6 and 7 come after the owner's end.
    EXPECT_EQ(seen, (std::vector{3, 4, 5}));
}

TEST_F(ObjectTree, ObserversMayComeAndGoInsideANotification) {
    const Tracked owner;
    LoudProperty<int> value;
    std::string calls;
    // Declared ahead of its value so that the first observer can capture and dispose it.
    Subscription second;
    Subscription first = value.Changed().Add(owner, [&](int) {
        calls += "a";
        first.Dispose();
        second.Dispose();
        value.Subscribe(owner, [&](int) { calls += "c"; });
    });
    second = value.Changed().Add(owner, [&](int) { calls += "b"; });
    value.Set(0);
    value.Set(0);
    // The b is missing although its observer was still registered when the notification began. The
    // first observer removed itself as well, so the second Set, with an unchanged value, reaches
    // only the one added on the way.
    EXPECT_EQ(calls, "acc");
}

TEST_F(ObjectTree, ReparentingCanKeepThePlaceInTheWorld) {
    const Ref<Object> root = Build(R"(<Object>
        <Object name="Turned" pos="100,50" scale="-2,2" rotation="90"/>
        <Object name="Flat" scale="0,1"/>
        <Object name="Moved" pos="10,20" rotation="30"/></Object>)");
    const Ref<Object> moved = root->Find("Moved");
    const Vec2 corner = moved->GetTransform().LocalToWorld().Point({3, 4});
    // Turned can be undone exactly, mirrored as it is. Flat has a scale of 0 along x and no
    // inverse, so there the result need only be finite.
    for (const char* parent : {"Turned", "Flat"}) {
        moved->SetParent(root->Find(parent), Keep::World);
        const Vec2 now = moved->GetTransform().LocalToWorld().Point({3, 4});
        EXPECT_TRUE(std::isfinite(now.x + now.y));
        if (parent[0] == 'T') EXPECT_LT(glm::distance(now, corner), 1e-3f);
    }
    // By now Moved sits below Flat and so below root, and this would close a circle.
    EXPECT_THROW(root->SetParent(moved), std::logic_error);
}

TEST_F(ObjectTree, ScenesLoadOnTopOfEachOtherAndWhatLeavesOneOutlivesIt) {
    AddAsset("scenes/Lobby.xml",
             R"(<Object><Object name="Keeper"/><Object name="Page"/></Object>)");
    const TaskHandle loading = Scenes::Current().Load("Lobby");
    EXPECT_FALSE(FindObject("Lobby"));
    Step();
    EXPECT_FALSE(loading);
    // Without a parent Keeper no longer belongs to the Lobby tree, so Unload passes it by.
    FindObject("Lobby/Keeper")->SetParent(nullptr);
    Scenes::Current().Unload("Lobby");
    const TaskHandle missing = Scenes::Current().Load("Nowhere");
    Step();
    EXPECT_FALSE(FindObject("Page"));
    EXPECT_TRUE(FindObject("Keeper"));
    EXPECT_TRUE(missing.HasFailed() && TookError("there is no scene Nowhere"));
}

TEST_F(ObjectTree, ANewWorldKeepsNothingOfTheOld) {
    static WorldLocal<int> sCount{3};
    // The second round shows that the 4 written in the first was reset to 3.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(*sCount, 3);
        sCount = 4;
        const auto held = std::make_shared<int>();
        const Ref<Object> object = Build("<Object><SceneProbe/></Object>");
        Spawn([held]() -> Task<> { co_await Seconds(100); });
        RestartWorld();
        EXPECT_FALSE(object);
        // The closure that waits 100 seconds holds the second count, so 1 means the restart freed
        // the task with its captures.
        EXPECT_EQ(held.use_count(), 1);
    }
}

}  // namespace
}  // namespace quillmere::test
