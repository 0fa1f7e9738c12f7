#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/format.h"
#include "engine/scene/assets.h"
#include "engine/scene/world.h"
#include "story/tables/calculator.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "story/tables/rows/script_table.h"

namespace quillmere::tables {
namespace {

/// The aim is 60 ms.
void ReadTenThousandScriptRows(benchmark::State& state) {
    std::string text = "<Root>";
    for (int row = 0; row < 10'000; ++row) {
        text += engine::Format(
            "<ScriptTable idx='{0}' ActionType='A001' String_1='The lamp was still burning when "
            "@NAME came home.' String_2='-2,-2,-2,3,-2,-2,-2,-2,-2,-2' String_3='-2' Int_1='2' "
            "Int_2='1' ETC='-2' BgIdx='4,curtain,Left' BGMFileName='evening' "
            "SFXFileName='door'/>\n",
            row);
    }
    text += "</Root>";
    for (auto _ : state) benchmark::DoNotOptimize(XmlParser::ReadFromText<ScriptTable>(text));
}
BENCHMARK(ReadTenThousandScriptRows)->Unit(benchmark::kMillisecond);

/// From the text to the answer, as a story does it. The aim is 5 microseconds.
void CalculateCondition(benchmark::State& state) {
    engine::World world;
    const auto files = std::make_shared<engine::MemorySource>();
    files->Add("UlvoStoryFactor.xml",
               "<Root><StoryFactorTable idx='1' value='120'/><StoryFactorTable idx='2'/></Root>");
    engine::Assets::Current().SetBuiltIn(files);
    StoryFactorTableManager::Instance().InitializeFromAssetBundle();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Calculator::Calculate("[val1] + [val2] > 100 && ([val1] >= 30 && [val2] <= 0)"));
    }
}
BENCHMARK(CalculateCondition)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillmere::tables
