#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace {

using namespace quillmere::engine;

void IdleFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10'000; ++i) {
        const auto idle = Object::Create("idle")->AddComponent<Component>();
        if (i < 1'000) idle->StartTask([]() -> Task<> { co_await Seconds(1e9); });
    }
    world.Step(1.f / 60);
    for (auto _ : state) world.Step(1.f / 60);
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMillisecond);

void InstantiateTemplate(benchmark::State& state) {
    World world;
    std::string xml = "<Object>";
    for (int row = 0; row < 100; ++row) {
        xml += fmt::format(R"(<Object name="Row{}" size="600,80"><Image/><Button target="@"/>
            <Object name="Label" anchor="stretch"><Text text="Chapter"/></Object></Object>)",
                           row);
    }
    const auto files = std::make_shared<MemorySource>();
    files->Add("list.xml", xml + "</Object>");
    Assets::Current().SetBuiltIn(files);
    for (auto _ : state) {
        const Ref<Object> list = Instantiate("list");
        state.PauseTiming();
        list->Destroy();
        world.Step(0);
        state.ResumeTiming();
    }
}
BENCHMARK(InstantiateTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
