#pragma once

#include "engine/canvas/pointer_event.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Image;
}
namespace quillmere::popups {
class MainPopup;
}

namespace quillmere::lobby {

/// The side menu's panel. It follows a finger, and then settles open or closed.
class MenubarSnap final : public engine::Component,
                          public engine::BeginDragHandler,
                          public engine::DragHandler,
                          public engine::EndDragHandler {
public:
    static void Describe(engine::Schema<MenubarSnap>& s);

    void MenuOpen();
    void MenuClose();
    /// Whether any of the menu shows.
    bool activeSelf() const;

    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

private:
    static constexpr float maxPos = 0;

    void OnStart() override;
    void OnUpdate() override;
    void Release(float speed);
    float Position() const;
    float RestingPosition() const;
    void Place(float x);

    engine::Ref<engine::Object> mMenubar;
    engine::Ref<engine::Image> Image_Bg;

    /// Where the panel is when closed.
    float minPos = 0;
    float mStartPos = 0;
    /// Pixels a frame.
    float mDragSpeed = 0;
    double mLastMoveTime = 0;
    float mPosDelayTime = 0;
    /// The panel does not move by itself: a finger holds it, or it has settled.
    bool isDrag = true;
};

/// Answers the side menu's buttons.
class MenuScript final : public engine::Component {
public:
    static void Describe(engine::Schema<MenuScript>& s);

    void OnClick(engine::Ref<engine::Object> button);

private:
    engine::Ref<popups::MainPopup> mMainPopup;
};

}  // namespace quillmere::lobby
