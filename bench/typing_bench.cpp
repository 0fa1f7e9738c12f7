#include <benchmark/benchmark.h>

#include "engine/base/settings.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas.h"
#include "engine/gfx/draw_list.h"
#include "engine/scene/world.h"
#include "ui/text/text_ex.h"
#include "ui/text/text_translator.h"

namespace quillmere::ui {
namespace {

constexpr int kLineLength = 200;

std::string KoreanLine() {
    std::string line;
    while (engine::Utf16Length(line) < kLineLength) {
        line += "호수 위로 안개가 내려앉자, 등대지기는 마지막 편지를 조심스럽게 펼쳤다. ";
    }
    return engine::Utf16Truncate(line, kLineLength);
}

/// One frame of typing with gradation and fades, up to the draw list. Setting each new line counts.
void TypeKoreanLine(benchmark::State& state) {
    engine::World world;
    world.Get<engine::Settings>().LoadFile("config/local.toml");
    TextTranslator::SetCurrentLanguage(engine::SystemLanguage::Korean);
    const auto canvas = engine::Object::Create("Canvas")->AddComponent<engine::Canvas>();
    const auto label = engine::Object::Create("Line", canvas->GetObject())->AddComponent<TextEx>();
    label->GetTransform().SetSize({656, 400});
    label->SetUseGradation(true);
    label->SetUseVisualizeFader(true);

    const std::string lines[] = {KoreanLine(), "<b>" + KoreanLine()};
    std::size_t typed = 0;
    engine::TaskHandle typing;
    engine::DrawList list;
    for (auto _ : state) {
        if (!typing) {
            label->SetText(lines[typed++ % 2]);
            typing = label->StartTask(label->AnimateType(0.02f));
        }
        world.Step(1.f / 60);
        list.Clear();
        canvas->Emit(list);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(TypeKoreanLine)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillmere::ui
