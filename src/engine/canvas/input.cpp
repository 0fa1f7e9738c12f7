/*
 * Turns pointer, wheel, key and text input that arrives between frames into one steady picture per
 * frame. The feeding methods append to queues; at the input phase `BeginFrame` ages the touches,
 * applies signals in order until one has to wait, and hands over the text, after which the event
 * system runs on the result. Fixed steps get their own list, built from the beginnings and ends
 * they have missed plus the fingers now held.
 */
#include "engine/canvas/input.h"

#include <algorithm>

#include "engine/canvas/event_system.h"
#include "engine/scene/world.h"

namespace quillmere::engine {

namespace {

// Fixed steps stand still with the game's clock; what happened long before they resume is stale.
constexpr std::size_t kMaxUnsteppedChanges = 4;

}  // namespace

Input& Input::Current() {
    return World::Current().Get<Input>();
}

Input::Input() {
    World::Current().On(Phase::Input).Add(*this, [this] {
        BeginFrame();
        EventSystem::Current().Process(*this);
    });
    World::Current().On(Phase::FixedStep).Add(*this, [this] { BeginFixedStep(); });
}

bool Input::IsPointerHeld() const {
    return std::ranges::any_of(mTouches, &Touch::IsDown);
}

// Goes by the oldest touch still listed, so a second finger landing beside a held one does not
// count.
bool Input::PointerWentDown() const {
    return !mTouches.empty() && mTouches.front().phase == TouchPhase::Began;
}

bool Input::PointerWentUp() const {
    return !mTouches.empty() && !mTouches.front().IsDown();
}

void Input::StartTextInput(Rect area) {
    mTextInputActive = true;
    mTextInputArea = area;
}

void Input::FeedPointerDown(Vec2 position, int finger) {
    mFedSignals.push_back({PointerSignal::Type::Down, finger, position});
}

void Input::FeedPointerMove(Vec2 position, int finger) {
    mFedSignals.push_back({PointerSignal::Type::Move, finger, position});
}

void Input::FeedPointerUp(Vec2 position, int finger) {
    mFedSignals.push_back({PointerSignal::Type::Up, finger, position});
}

void Input::FeedPointerLeave() {
    mFedSignals.push_back({PointerSignal::Type::Leave});
}

void Input::FeedCancel() {
    mFedSignals.push_back({PointerSignal::Type::Cancel});
}

void Input::FeedWheel(Vec2 notches, Vec2 position) {
    mFedSignals.push_back({PointerSignal::Type::Wheel, kMouse, position, notches});
}

void Input::FeedText(std::string text) {
    mFedText.push_back({TextEvent::Type::Commit, std::move(text)});
}

void Input::FeedComposition(std::string text) {
    mFedText.push_back({TextEvent::Type::Composition, std::move(text)});
}

void Input::FeedKey(EditKey key) {
    mFedText.push_back({TextEvent::Type::Key, {}, key});
}

bool Input::HasPending() const {
    return !mFedSignals.empty() || !mFedText.empty() || mFedBacks > 0;
}

void Input::BeginFrame() {
    std::erase_if(mTouches, [](const Touch& touch) { return !touch.IsDown(); });
    for (Touch& touch : mTouches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = Vec2(0);
    }
    mWheel = Vec2(0);

    // The first signal that has to wait also holds back those behind it, whatever their finger, so
    // the order of feeding is kept. A press, move and release fed together take two frames:
    // `Began` in the first, then the move and release merged into `Ended`.
    auto waiting = mFedSignals.begin();
    while (waiting != mFedSignals.end() && Apply(*waiting)) ++waiting;
    mFedSignals.erase(mFedSignals.begin(), waiting);
    if (!mTouches.empty()) mPointerPosition = mTouches.front().position;
    RememberForFixedStep();

    mBackPressed = mFedBacks > 0;
    // One press a frame: two fed together show in two successive frames.
    if (mBackPressed) --mFedBacks;
    mTextEvents = std::exchange(mFedText, {});
}

bool Input::Apply(const PointerSignal& signal) {
    using Type = PointerSignal::Type;
    const auto touch = std::ranges::find(mTouches, signal.finger, &Touch::fingerId);
    const bool touching = touch != mTouches.end();

    switch (signal.type) {
        case Type::Down:
            // A repeated press of a held finger is dropped. If the finger ended in this frame, the
            // press waits for the next one, where `BeginFrame` has removed the old touch.
            if (touching) return touch->IsDown();
            // The swallowed finger gets no touch, so its later moves and release end in the
            // `!touching` branch.
            if (!mMultiTouch && IsPointerHeld()) return true;
            mTouches.push_back({signal.finger, TouchPhase::Began, signal.position});
            return true;
        case Type::Move:
        case Type::Up:
            if (!touching) {
                if (signal.type == Type::Move && signal.finger == kMouse) {
                    mPointerPosition = signal.position;
                    mHovering = true;
                }
                return true;
            }
            if (touch->phase == TouchPhase::Began || !touch->IsDown()) return false;
            // Adds up, since several moves may land in one frame: from x 10 to 13 and on to 18
            // gives a delta of 8.
            touch->delta += signal.position - touch->position;
            touch->position = signal.position;
            if (signal.type == Type::Up) {
                touch->phase = TouchPhase::Ended;
                if (signal.finger == kMouse) mHovering = false;
            } else if (touch->delta != Vec2(0)) {
                touch->phase = TouchPhase::Moved;
            }
            return true;
        case Type::Leave: mHovering = false; return true;
        case Type::Cancel:
            if (std::ranges::count(mTouches, TouchPhase::Began, &Touch::phase) > 0) return false;
            for (Touch& each : mTouches) {
                if (each.IsDown()) each.phase = TouchPhase::Canceled;
            }
            mHovering = false;
            return true;
        case Type::Wheel:
            mWheel += signal.notches;
            mPointerPosition = signal.position;
            return true;
    }
    return true;
}

void Input::RememberForFixedStep() {
    for (const Touch& touch : mTouches) {
        if (touch.phase == TouchPhase::Began || !touch.IsDown()) mUnsteppedChanges.push_back(touch);
    }
    // Drops the oldest changes first: three quick taps without a fixed step leave six, of which
    // the last four remain.
    while (mUnsteppedChanges.size() > kMaxUnsteppedChanges) {
        mUnsteppedChanges.erase(mUnsteppedChanges.begin());
    }
}

void Input::BeginFixedStep() {
    const std::vector<Touch> previous = std::exchange(mStepTouches, {});
    const auto show = [&](const Touch& touch) {
        if (std::ranges::count(mStepTouches, touch.fingerId, &Touch::fingerId) > 0) return false;
        mStepTouches.push_back(touch);
        return true;
    };

    std::vector<Touch> later;
    // Changes go in ahead of held touches, so that a beginning is not masked by `Stationary` or
    // `Moved`. After a tap that no step has seen, the first step shows `Began` and keeps `Ended`
    // for the next.
    for (const Touch& change : mUnsteppedChanges) {
        if (!show(change)) later.push_back(change);
    }
    mUnsteppedChanges = std::move(later);

    for (Touch touch : mTouches) {
        if (!touch.IsDown()) continue;
        const auto before = std::ranges::find(previous, touch.fingerId, &Touch::fingerId);
        // Measured from the previous step, not the previous frame, so that a second step in the
        // same frame does not count the movement twice.
        if (before != previous.end()) touch.delta = touch.position - before->position;
        touch.phase = touch.delta == Vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
        show(touch);
    }
}

}  // namespace quillmere::engine
