#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/world.h"
#include "engine/text/text.h"

namespace quillmere::engine {
namespace {

constexpr float kFrame = 1.f / 60;

constexpr const char* kList = R"(
<Object><Canvas/>
  <Object anchor="stretch" inset="0,100,0,100"><Image/><RectMask/><ScrollView content="@Content"/>
    <Object name="Content" anchor="top-stretch">
      <VerticalLayoutGroup spacing="8" controlWidth="true" expandWidth="true"/>
      <ContentSizeFitter vertical="PreferredSize"/>
    </Object>
  </Object>
</Object>)";

constexpr const char* kRow = R"(
<Object height="88"><Image type="Sliced"/><Button/>
  <HorizontalLayoutGroup padding="16" spacing="8"/>
  <Object size="56"><Image/></Object><Object size="56"><Image/></Object>
  <Object size="56"><Image/></Object><Object size="56"><Image/></Object>
  <Object size="400,56"><Text fontSize="28"/></Object>
</Object>)";

/// A list of 200 rows, each of five images and a label.
Ref<ScrollView> BuildList() {
    const auto files = std::make_shared<MemorySource>();
    files->Add("list.xml", kList);
    files->Add("row.xml", kRow);
    Assets::Current().SetBuiltIn(files);

    std::array<std::shared_ptr<Sprite>, 12> sprites;
    for (auto& sprite : sprites) {
        sprite = Sprite::FromTexture(Texture::FromBitmap(Bitmap(64, 64, {200, 90, 140, 200})),
                                     {.border = {16, 16, 16, 16}});
    }
    const auto list = Instantiate("list")->GetComponentInChildren<ScrollView>();
    std::size_t images = 0;
    for (int i = 0; i < 200; ++i) {
        const Ref<Object> row = Instantiate("row", list->Content());
        row->GetComponentInChildren<Text>()->SetText(fmt::format("Chapter {} of the tale", i + 1));
        for (const auto& image : row->GetComponentsInChildren<Image>()) {
            image->SetSprite(sprites[images++ % sprites.size()]);
        }
    }
    return list;
}

/// Whole frames. The CPU column is the main thread's; the rasteriser is waited for off the clock.
void CanvasFrame(benchmark::State& state, float scrollPerFrame) {
    World world;
    const Ref<ScrollView> list = BuildList();
    Renderer& renderer = Renderer::Current();
    world.Step(kFrame);
    renderer.DrawFrame();

    const std::int64_t drawnBefore = renderer.FramesDrawn();
    float scrolled = 0;
    for ([[maybe_unused]] auto frame : state) {
        scrolled = std::fmod(scrolled + scrollPerFrame, 1.f);
        list->SetVerticalNormalizedPosition(1 - scrolled);
        world.Step(kFrame);
        if (!renderer.DrawFrame()) continue;
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw calls"] = renderer.Stats().drawCalls;
    state.counters["frames drawn"] = static_cast<double>(renderer.FramesDrawn() - drawnBefore);
}
BENCHMARK_CAPTURE(CanvasFrame, scrolling, 0.001f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CanvasFrame, still, 0.f)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillmere::engine
