/*
 * Scrolls a long clipped list and reports the main thread's time a frame and the highest number of
 * draw calls. BuildList puts two XML templates in memory, makes one list with 200 rows from them
 * and hands out the sprites; ScrollList then moves the list a little before each step and draws
 * it.
 */
#include <fmt/format.h>

#include "bench/bench.h"
#include "bench/measure.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/world.h"
#include "engine/text/text.h"

namespace quillmere::bench {
namespace {

using namespace engine;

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

/// A list of 200 rows, each of a plate, four icons out of twelve, and a label.
Ref<ScrollView> BuildList() {
    const auto files = std::make_shared<MemorySource>();
    files->Add("list.xml", kList);
    files->Add("row.xml", kRow);
    Assets::Current().SetBuiltIn(files);

    // Twelve icons and, at the back, the plate. Each sprite has a texture of its own, though their
    // pixels are alike.
    std::array<std::shared_ptr<Sprite>, 13> sprites;
    for (auto& sprite : sprites) {
        sprite = Sprite::FromTexture(Texture::FromBitmap(Bitmap(64, 64, {200, 90, 140, 200})),
                                     {.border = {16, 16, 16, 16}});
    }
    const auto list = Instantiate("list")->GetComponentInChildren<ScrollView>();
    std::size_t icons = 0;
    for (int i = 0; i < 200; ++i) {
        const Ref<Object> row = Instantiate("row", list->Content());
        row->GetComponentInChildren<Text>()->SetText(fmt::format("Chapter {} of the tale", i + 1));
        for (const auto& image : row->GetComponentsInChildren<Image>()) {
            // The search also returns the row's own image, which is the plate. `icons` advances
            // only for the others: row 0 takes icons 0 to 3, row 1 takes 4 to 7, and row 3 starts
            // again at 0.
            const bool isPlate = &image->GetObject() == row.Get();
            image->SetSprite(isPlate ? sprites.back() : sprites[icons++ % 12]);
        }
    }
    return list;
}

void ScrollList() {
    World world;
    const Ref<ScrollView> list = BuildList();
    float scrolled = 0;
    int drawCalls = 0;
    const Times frame = TimeEach(400, [&] {
        // With the warm-up there are 441 calls, so `scrolled` ends near 0.882: the list moves in
        // every frame and does not reach its end.
        scrolled += 0.002f;
        list->SetVerticalNormalizedPosition(1 - scrolled);
        world.Step(kFrame);
        DrawAndFinish();
        // Warm-up frames count towards this maximum too.
        drawCalls = std::max(drawCalls, Renderer::Current().Stats().drawCalls);
    });
    Report("scrolling 1,000 images and 200 labels, main thread a frame", frame.mainThread,
           AtMost(1.5, "ms"));
    Report("most draw calls in a frame", drawCalls, AtMost(20));
}

const Benchmark kScroll("canvas.scroll", 3, ScrollList);

}  // namespace
}  // namespace quillmere::bench
