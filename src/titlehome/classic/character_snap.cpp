/*
 * Moves the character strip page by page and tells the dress room about it. Back and Next, from
 * buttons or a drag, go through Step, which sets the target Pos and raises mMove; OnFixedUpdate
 * then glides the scroll view until the slide time is up and clears mMove. While mMove is set, new
 * drags and steps are refused. Init must run first, since the page count and MaxPos bound every
 * step.
 */
#include "titlehome/classic/character_snap.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/scroll_view.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "titlehome/classic/dress_room_manager.h"

namespace quillmere::titlehome {

using namespace engine;

namespace {

constexpr int kBackArrow = 0;
constexpr int kNextArrow = 1;
/// Of a drag, in pixels, before it steps.
constexpr float kDragThreshold = 5;

}  // namespace

QM_COMPONENT(CharacterSnap);

void CharacterSnap::Describe(Schema<CharacterSnap>& s) {
    QM_FIELD(mDressRoom);
    QM_FIELD(scrollbar);
    QM_FIELD(Btn);
    QM_METHOD(Back);
    QM_METHOD(Next);
}

void CharacterSnap::Init(int characterCount) {
    mTotalCharNum = characterCount;
    MaxPos = static_cast<float>(characterCount - 1) * kPageWidth;
    ShowArrow(kBackArrow, false);
    ShowArrow(kNextArrow, characterCount > 1);
}

// With three pages MaxPos is 2 * 720 = 1440, so page 1 lies at 720 / 1440 = 0.5 and page 2 at 1.
float CharacterSnap::PositionOf(int page) const {
    return MaxPos > 0 ? static_cast<float>(page) * kPageWidth / MaxPos : 0;
}

void CharacterSnap::OnBeginDrag(PointerEvent&) {
    if (!mMove) mDrag = true;
}

void CharacterSnap::OnDrag(PointerEvent& event) {
    if (!mDrag) return;
    if (event.delta.x > kDragThreshold) Back();
    if (event.delta.x < -kDragThreshold) Next();
}

void CharacterSnap::OnEndDrag(PointerEvent&) {
    mDrag = false;
}

void CharacterSnap::Back() {
    if (mMove || mCharIndex <= 0) return;
    Step(mCharIndex - 1);
}

void CharacterSnap::Next() {
    if (mMove || mCharIndex >= mTotalCharNum - 1) return;
    Step(mCharIndex + 1);
}

void CharacterSnap::Step(int page) {
    const bool forward = page > mCharIndex;
    mPosDelayTime = 0;
    mCharIndex = page;
    mDrag = false;  // one step for each drag
    mMove = true;
    Pos = PositionOf(page);
    if (forward) {
        ShowArrow(kBackArrow, true);
        if (page == mTotalCharNum - 1) ShowArrow(kNextArrow, false);
    } else {
        ShowArrow(kNextArrow, true);
        if (page == 0) ShowArrow(kBackArrow, false);
    }
    // The new page's closet is set as the slide begins; the previous character's dress is reset
    // only when it ends, in OnFixedUpdate.
    if (mDressRoom) mDressRoom->NextClosetSetting(page);
}

// Jumps straight to the page and does not raise mMove, so by itself it leads to no
// PreviousCharDressReset. Both arrows are shown first and then hidden at the ends, so a single
// page shows neither.
void CharacterSnap::SkipCharacter(int page) {
    mPosDelayTime = 0;
    mCharIndex = page;
    mDrag = false;
    Pos = PositionOf(page);
    ShowArrow(kBackArrow, true);
    ShowArrow(kNextArrow, true);
    if (page == 0) ShowArrow(kBackArrow, false);
    if (page >= mTotalCharNum - 1) ShowArrow(kNextArrow, false);
    SetScrollValue(Pos);
    if (mDressRoom) mDressRoom->NextClosetSetting(page);
}

void CharacterSnap::OnFixedUpdate() {
    if (!mMove) return;
    mPosDelayTime += Time::kFixedStep;
    if (mPosDelayTime < kSlideSeconds) {
        const float value = ScrollValue();
        // Each fixed step covers a fifth of the distance left, so the glide starts fast and slows
        // down: from 0 towards 1 it goes 0.2, 0.36, 0.488.
        SetScrollValue(value + (Pos - value) * 0.2F);
        return;
    }
    mPosDelayTime = 0;
    mMove = false;
    if (mDressRoom) mDressRoom->PreviousCharDressReset(mCharIndex);
}

void CharacterSnap::ShowArrow(int which, bool shown) {
    if (which < static_cast<int>(Btn.size()) && Btn[which]) Btn[which]->SetAlpha(shown ? 1 : 0);
}

float CharacterSnap::ScrollValue() const {
    return scrollbar ? scrollbar->HorizontalNormalizedPosition() : 0;
}

void CharacterSnap::SetScrollValue(float value) {
    if (scrollbar) scrollbar->SetHorizontalNormalizedPosition(value);
}

}  // namespace quillmere::titlehome
