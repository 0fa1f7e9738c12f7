/*
 * Times two parts of the story tables by themselves, with no driver or window: reading a script of
 * 10,000 generated rows, and evaluating a condition over the factor table. The text and the
 * factors are prepared before the timing starts.
 */
#include <string>

#include "bench/bench.h"
#include "bench/measure.h"
#include "engine/base/format.h"
#include "engine/scene/assets.h"
#include "engine/scene/world.h"
#include "story/tables/calculator.h"
#include "story/tables/factors/story_factor_table_manager.h"
#include "story/tables/rows/script_table.h"

namespace quillmere::bench {
namespace {

using namespace tables;

void ReadScript() {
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
    const Times read = TimeEach(10, [&] { XmlParser::ReadFromText<ScriptTable>(text); });
    Report("a script of 10,000 rows read", read.mainThread, AtMost(60, "ms"));
}

/// From the text to the answer, as a story does it.
void CalculateCondition() {
    // Log lines go to a function that drops them, so writing them takes no part in the time.
    const engine::LogRedirect quiet([](engine::LogLevel, std::string_view) {});
    engine::World world;
    const auto files = std::make_shared<engine::MemorySource>();
    files->Add("UlvoStoryFactor.xml",
               "<Root><StoryFactorTable idx='1' value='120'/><StoryFactorTable idx='2'/></Root>");
    // Mounted before the manager initializes, which needs the factor file to be there.
    engine::Assets::Current().Mount(*files);
    StoryFactorTableManager::Instance().InitializeFromAssetBundle();
    const Times calculation = TimeEach(100'000, [] {
        Calculator::Calculate("[val1] + [val2] > 100 && ([val1] >= 30 && [val2] <= 0)");
    });
    // The time is in milliseconds a call, so 0.004 ms is reported as 4 µs.
    Report("a condition on two factors evaluated", calculation.mainThread * 1000, AtMost(5, "µs"));
}

const Benchmark kScript("tables.script", 3, ReadScript);
const Benchmark kCondition("tables.condition", 3, CalculateCondition);

}  // namespace
}  // namespace quillmere::bench
