/*
 * Provides the parts of a pager: a count of the children that are switched on, a row of page dots,
 * and a finger's path. The dots have to be built before they are coloured or switched, since both
 * work on the list of marks that building collects.
 */
#include "ui/scroll/paging.h"

#include "engine/canvas/image.h"
#include "engine/canvas/input.h"
#include "engine/scene/assets.h"

namespace quillmere::ui {

using namespace engine;

int CountShownChildren(const Object& parent) {
    return static_cast<int>(std::ranges::count_if(parent.RawChildren(), &Object::IsActiveSelf));
}

void PageMarkers::Build(Object& container, int pages) {
    PageNumList.clear();
    while (container.ChildCount() < pages) Instantiate("New/Prefab/Prefab_PageNum", container);
    for (int i = 0; i < container.ChildCount(); ++i) {
        const Ref<Object> marker = container.Child(i);
        // With five markers and three pages, the last two are hidden but kept for a later build,
        // and their marks stay out of the list.
        marker->SetActive(i < pages);
        if (i < pages) PageNumList.push_back(marker->Child(0));
    }
}

void PageMarkers::SetColor(Color color) const {
    for (const auto& mark : PageNumList) {
        if (const auto image = mark->GetComponent<Image>()) image->SetColor(color);
    }
}

void PageMarkers::Show(int page) const {
    for (int i = 0; i < std::ssize(PageNumList); ++i) {
        if (PageNumList[i]) PageNumList[i]->SetActive(i == page);
    }
}

bool Swipe::Read(bool dragging) {
    const auto touches = Input::Current().FixedStepTouches();
    if (touches.empty()) return false;
    const Touch& touch = touches.front();
    if (touch.phase == TouchPhase::Began) {
        touchDownPos = touch.position;
    } else if (touch.IsDown() && dragging) {
        // Also while it rests: its last movement may have come in a frame without a fixed step.
        mcurrentSwipe = touch.position - touchDownPos;
    }
    // When this is true, `mcurrentSwipe` still holds the movement last read while the finger was
    // down.
    return !touch.IsDown();
}

}  // namespace quillmere::ui
