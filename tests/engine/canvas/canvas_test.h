#pragma once

#include <ostream>

#include "engine/canvas/canvas.h"
#include "support/engine/pointer.h"
#include "support/engine/world_test.h"

namespace quillmere::engine {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height;
}

/// A test with an overlay canvas on a 720 x 1280 screen, so that units are pixels.
class CanvasTest : public test::WorldTest {
protected:
    void Show(const std::string& children) {
        mCanvas = Build("<Object><Canvas/>" + children + "</Object>");
        Step();
    }
    Ref<Object> Named(std::string_view name) const { return mCanvas->FindDeep(name); }
    template <class T>
    T& The(std::string_view name) const {
        return *Named(name)->GetComponent<T>();
    }

    Ref<Object> mCanvas;
};

}  // namespace quillmere::engine
