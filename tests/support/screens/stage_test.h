#pragma once

#include "engine/gfx/bitmap.h"
#include "support/engine/pixels.h"
#include "support/services/title_tables_test.h"

namespace quillmere::test {

/// A title whose bundle the test fills, the built-in templates, and a canvas to show them on.
class StageTest : public TitleTablesTest {
protected:
    StageTest() {
        UsePackedAssets();
        EnterTitle(7);
        mCanvas = Build("<Object><Canvas/></Object>");
    }

    void AddPicture(const std::string& name, int width, int height, engine::Color32 color) {
        mBundle->Add(name + ".png", engine::EncodePng(engine::Bitmap(width, height, color)));
    }

    /// The screen at a point from its top left, as figures and backgrounds are measured.
    static ::testing::AssertionResult Shows(int x, int y, engine::Color32 color,
                                            int tolerance = 3) {
        const engine::Bitmap screen = RenderScreen();
        return PixelIs(screen, x, screen.height - 1 - y, color, tolerance);
    }

    engine::Ref<engine::Object> mCanvas;
};

}  // namespace quillmere::test
