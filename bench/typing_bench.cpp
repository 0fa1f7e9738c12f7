/*
 * Times a text label in a world of its own, without a driver or a window. A timed frame steps the
 * world and lets the canvas fill a draw list, which is cleared and used again in the next frame
 * and is not drawn here.
 */
#include "bench/bench.h"
#include "bench/measure.h"
#include "engine/base/settings.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas.h"
#include "engine/gfx/draw_list.h"
#include "engine/scene/world.h"
#include "ui/text/text_ex.h"
#include "ui/text/text_translator.h"

namespace quillmere::bench {
namespace {

using namespace ui;

constexpr int kLineLength = 200;

std::string KoreanLine() {
    std::string line;
    while (engine::Utf16Length(line) < kLineLength) {
        line += "호수 위로 안개가 내려앉자, 등대지기는 마지막 편지를 조심스럽게 펼쳤다. ";
    }
    // Whole sentences are added until the line has 200 units or more, then it is cut to 200. These
    // are UTF-16 units: a Hangul syllable is one of them but three bytes in UTF-8.
    return engine::Utf16Truncate(line, kLineLength);
}

/// One frame of typing with gradation and fades, up to the draw list. Setting each new line counts.
void TypeKoreanLine() {
    engine::World world;
    world.Get<engine::Settings>().LoadFile("config/local.toml");
    TextTranslator::SetCurrentLanguage(engine::SystemLanguage::Korean);
    const auto canvas = engine::Object::Create("Canvas")->AddComponent<engine::Canvas>();
    const auto label = engine::Object::Create("Line", canvas->GetObject())->AddComponent<TextEx>();
    label->GetTransform().SetSize({656, 400});
    label->SetUseGradation(true);
    label->SetUseVisualizeFader(true);

    // The two lines take turns, and the tag makes them differ, so SetText does not get the same
    // text twice running.
    const std::string lines[] = {KoreanLine(), "<b>" + KoreanLine()};
    std::size_t typed = 0;
    engine::TaskHandle typing;
    engine::DrawList list;
    const Times frame = TimeEach(5'000, [&] {
        if (!typing) {
            label->SetText(lines[typed++ % 2]);
            typing = label->StartTask(label->AnimateType(0.02f));
        }
        world.Step(kFrame);
        list.Clear();
        canvas->Emit(list);
    });
    Report("typing 200 Korean characters, a frame", frame.mainThread, AtMost(0.1, "ms"));
}

const Benchmark kTyping("text.typing", 3, TypeKoreanLine);

}  // namespace
}  // namespace quillmere::bench
