#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace quillmere::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger, or the mouse while its button is held. Positions are pixels from the lower left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
    /// The movement since the last frame.
    Vec2 delta{0};

    bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

enum class EditKey { Backspace, Delete, Left, Right, Home, End, Enter };

/// What the keyboard or the input method sent.
struct TextEvent {
    enum class Type {
        /// Finished text; it ends a composition.
        Commit,
        /// The syllable being composed, which replaces the previous one; empty when it is over.
        Composition,
        Key,
    };

    Type type = Type::Commit;
    std::string text;
    EditKey key = EditKey::Enter;
};

/// The player's input. The host or a test driver feeds it between frames; what was fed shows from
/// the next frame on. A finger changes phase at most once a frame, so that even the quickest tap
/// is seen to begin and then to end.
class Input final : public Tracked {
public:
    /// The finger that the mouse plays.
    static constexpr int kMouse = 0;

    static Input& Current();

    Input();

    /// In the order in which they began. One that has just ended stays for this frame.
    std::span<const Touch> Touches() const { return mTouches; }
    int TouchCount() const { return static_cast<int>(mTouches.size()); }
    /// The touches for a fixed step, which may run twice in a frame or not at all: a beginning
    /// or an end shows in exactly one step.
    std::span<const Touch> FixedStepTouches() const { return mStepTouches; }

    /// Where the mouse or the first finger was last seen.
    Vec2 PointerPosition() const { return mPointerPosition; }
    bool IsPointerHeld() const;
    bool PointerWentDown() const;
    bool PointerWentUp() const;
    /// Whether the mouse is over the window with no button held.
    bool IsHovering() const { return mHovering; }
    /// This frame's wheel notches; y is positive away from the player.
    Vec2 WheelDelta() const { return mWheel; }
    bool BackPressed() const { return mBackPressed; }
    /// Like `BackPressed`, but nobody who asks later in the frame sees the press.
    bool TakeBackPress() { return std::exchange(mBackPressed, false); }
    std::span<const TextEvent> TextEvents() const { return mTextEvents; }

    /// While it is off, a finger that lands beside another is ignored.
    bool MultiTouchEnabled() const { return mMultiTouch; }
    void SetMultiTouchEnabled(bool enabled) { mMultiTouch = enabled; }

    /// A text field asks for the keyboard; `area` is where it is on the screen.
    void StartTextInput(Rect area);
    void StopTextInput() { mTextInputActive = false; }
    bool IsTextInputActive() const { return mTextInputActive; }
    Rect TextInputArea() const { return mTextInputArea; }

    void FeedPointerDown(Vec2 position, int finger = kMouse);
    /// The mouse may also move with no button held.
    void FeedPointerMove(Vec2 position, int finger = kMouse);
    void FeedPointerUp(Vec2 position, int finger = kMouse);
    /// The mouse has left the window.
    void FeedPointerLeave();
    /// Ends every touch without a click: the window lost the focus.
    void FeedCancel();
    void FeedWheel(Vec2 notches, Vec2 position);
    void FeedBack() { ++mFedBacks; }
    void FeedText(std::string text);
    void FeedComposition(std::string text);
    void FeedKey(EditKey key);
    /// Whether something fed has yet to show in a frame.
    bool HasPending() const;

private:
    struct PointerSignal {
        enum class Type { Down, Move, Up, Leave, Cancel, Wheel };

        Type type;
        int finger = kMouse;
        Vec2 position{0};
        Vec2 notches{0};
    };

    void BeginFrame();
    void BeginFixedStep();
    /// False when the signal has to wait for the next frame.
    bool Apply(const PointerSignal& signal);
    void RememberForFixedStep();

    std::vector<PointerSignal> mFedSignals;
    std::vector<TextEvent> mFedText;
    int mFedBacks = 0;

    std::vector<Touch> mTouches;
    std::vector<Touch> mStepTouches;
    /// Beginnings and ends that no fixed step has seen yet.
    std::vector<Touch> mUnsteppedChanges;
    std::vector<TextEvent> mTextEvents;
    Vec2 mPointerPosition{0};
    Vec2 mWheel{0};
    Rect mTextInputArea;
    bool mHovering = false;
    bool mBackPressed = false;
    bool mMultiTouch = true;
    bool mTextInputActive = false;
};

}  // namespace quillmere::engine
