/*
 * Measures two costs of the scene on the main thread: stepping a world full of objects that do
 * nothing, and making a tree of objects from an XML template.
 */
#include <fmt/format.h>

#include "bench/bench.h"
#include "bench/measure.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace quillmere::bench {
namespace {

using namespace engine;

void IdleFrame() {
    World world;
    for (int i = 0; i < 10'000; ++i) {
        const auto idle = Object::Create("idle")->AddComponent<Component>();
        // The wait is far longer than the minute and a half of world time that the steps add up
        // to, so no task wakes during the measurement.
        if (i < 1'000) idle->StartTask([]() -> Task<> { co_await Seconds(1e9); });
    }
    const Times frame = TimeEach(5'000, [&] { world.Step(kFrame); });
    Report("a frame of 10,000 idle objects and 1,000 waiting tasks", frame.mainThread,
           AtMost(0.2, "ms"));
}

void InstantiateTemplate() {
    World world;
    std::string xml = "<Object>";
    for (int row = 0; row < 100; ++row) {
        // Each row is two objects, itself and its label, which makes 200 besides the root.
        xml += fmt::format(R"(<Object name="Row{}" size="600,80"><Image/><Button target="@"/>
            <Object name="Label" anchor="stretch"><Text text="Chapter"/></Object></Object>)",
                           row);
    }
    const auto files = std::make_shared<MemorySource>();
    files->Add("list.xml", xml + "</Object>");
    Assets::Current().SetBuiltIn(files);

    constexpr int kCopies = 1'000;
    double spent = 0;
    for (int i = 0; i < kCopies; ++i) {
        // The watch covers only the instantiation; destroying the copy and the step after it are
        // left out.
        const Stopwatch watch;
        const Ref<Object> list = Instantiate("list");
        spent += watch.Elapsed().mainThread;
        list->Destroy();
        // Lets the world deal with the destroyed copy before the next is made, without any time
        // passing in it.
        world.Step(0);
    }
    Report("a template of 200 objects instantiated", spent / kCopies, AtMost(0.3, "ms"));
}

const Benchmark kIdle("scene.idle", 3, IdleFrame);
const Benchmark kInstantiate("scene.instantiate", 3, InstantiateTemplate);

}  // namespace
}  // namespace quillmere::bench
