#pragma once

#include <vector>

#include "engine/canvas/pointer_event.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class CanvasGroup;
class ScrollView;
}  // namespace quillmere::engine

namespace quillmere::titlehome {

class DressRoomManager;

/// The classic home's strip of characters, one page each: a drag steps one page, the strip glides
/// there, and the arrows show whether there is a page on either side.
class CharacterSnap final : public engine::Component,
                            public engine::BeginDragHandler,
                            public engine::DragHandler,
                            public engine::EndDragHandler {
public:
    static constexpr float kPageWidth = 720;
    static constexpr float kSlideSeconds = 0.45F;

    static void Describe(engine::Schema<CharacterSnap>& s);

    void Init(int characterCount);
    void Back();
    void Next();
    /// Without a slide.
    void SkipCharacter(int page);

    int page() const { return mCharIndex; }
    /// The scroll value of a page; 0 on a strip of one page, which has nowhere to go.
    float PositionOf(int page) const;

    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

private:
    void OnFixedUpdate() override;
    void Step(int page);
    void ShowArrow(int which, bool shown);
    float ScrollValue() const;
    void SetScrollValue(float value);

    engine::Ref<DressRoomManager> mDressRoom;
    engine::Ref<engine::ScrollView> scrollbar;
    std::vector<engine::Ref<engine::CanvasGroup>> Btn;

    bool mDrag = false;
    bool mMove = false;
    float mPosDelayTime = 0;
    int mCharIndex = 0;
    float Pos = 0;
    float MaxPos = 0;
    int mTotalCharNum = 0;
};

}  // namespace quillmere::titlehome
