/*
 * Keeps the display's size and covered margins in one world-local record that the setters clamp
 * and the getters read. Margins are fitted to the height only when the safe area is asked for.
 */
#include "engine/gfx/screen.h"

#include "engine/gfx/bitmap.h"
#include "engine/gfx/redraw.h"

namespace quillmere::engine {
namespace {

struct Display {
    int width = 720;
    int height = 1280;
    int topMargin = 0;
    int bottomMargin = 0;
};
WorldLocal<Display> sDisplay;

}  // namespace

int Screen::Width() {
    return sDisplay->width;
}

int Screen::Height() {
    return sDisplay->height;
}

Vec2 Screen::Size() {
    return Vec2(Width(), Height());
}

Rect Screen::SafeArea() {
    // The area stays at least one pixel high: with height 100 and margins of 80 above and 150
    // below, bottom is 99 and top is 100.
    const int bottom = std::min(sDisplay->bottomMargin, Height() - 1);
    const int top = std::max(Height() - sDisplay->topMargin, bottom + 1);
    return Rect::FromCorners(Vec2(0, bottom), Vec2(Width(), top));
}

void Screen::SetSize(int width, int height) {
    SetAndRedraw(sDisplay->width, std::clamp(width, 1, kMaxImageSide));
    SetAndRedraw(sDisplay->height, std::clamp(height, 1, kMaxImageSide));
}

void Screen::SetUnsafeMargins(int top, int bottom) {
    SetAndRedraw(sDisplay->topMargin, std::max(0, top));
    SetAndRedraw(sDisplay->bottomMargin, std::max(0, bottom));
}

}  // namespace quillmere::engine
