/*
 * Shows tutorial overlays by id, remembers in one 64-bit preference which were shown, and closes
 * them from their own animations. Show creates the overlay from the table, hands it to the popup
 * manager and sets its bit; Hide runs the callback and destroys it. The components below sit on an
 * animator and poll or drive it: TutorialCloser calls Hide when a state ends, and TutorialFreeze
 * holds the time scale at 0 during one.
 */
#include "lobby/tutorial/tutorial_manager.h"

#include <utility>

#include <fmt/format.h>

#include "core/prefs/prefs.h"
#include "core/scene/ui_layer.h"
#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/canvas/button.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "popups/base_popup_manager.h"

namespace quillmere::lobby {

using namespace engine;
using core::Prefs;

namespace {

/// The overlay whose tap does not lead on: its animation does.
constexpr int kUntappable = static_cast<int>(Enums::TutorialIds::Tutorial005);

// Ids 0 to 63 each have their own bit: id 5 gives 0x20. The modulo keeps the shift below the width
// of the type, where a larger one would be undefined; id 64 comes round to bit 0.
std::uint64_t BitOf(int id) {
    return std::uint64_t{1} << (static_cast<unsigned>(id) % 64);
}

// The preference holds a signed number. The casts here and in StoreFlags keep the bit pattern, so
// bit 63 survives as a negative value.
std::uint64_t Flags() {
    return static_cast<std::uint64_t>(Prefs::GetLong(Prefs::TUTORIAL_FLAGS, 0));
}

void StoreFlags(std::uint64_t flags) {
    Prefs::SetLong(Prefs::TUTORIAL_FLAGS, static_cast<std::int64_t>(flags));
}

}  // namespace

QM_COMPONENT(TutorialTable);

void TutorialTable::Describe(Schema<TutorialTable>& s) {
    QM_FIELD(mTutorials);
}

QM_COMPONENT(TutorialManager);

// Creates the table's object just to copy its list, then destroys it. The flag, not the list's
// size, marks it as loaded, so an empty table is not loaded again.
const std::vector<std::string>& TutorialManager::Table() {
    if (!_tableLoaded) {
        _tableLoaded = true;
        const Ref<Object> table = Instantiate("tutorial/TutorialTable", &GetObject());
        _table = table->GetComponent<TutorialTable>()->mTutorials;
        table->Destroy();
    }
    return _table;
}

// The new callback is stored before any check, so a call that shows nothing still replaces the one
// held so far. Negative ids and ids whose bit is set return silently; an id past the table's end
// is logged and its bit stays clear.
void TutorialManager::Show(int id, std::function<void()> callBack) {
    std::function<void()> previous = std::exchange(OnCallBack, std::move(callBack));
    const std::uint64_t flags = Flags();
    if (id < 0 || (flags & BitOf(id)) != 0) return;
    const auto& table = Table();
    if (static_cast<std::size_t>(id) >= table.size()) {
        LogInfo(fmt::format("### [SYSTEM] no tutorial {} (flags {:x})", id, flags));
        return;
    }
    // The open overlay closes with its own callback; the new one's runs when the new one closes.
    std::swap(OnCallBack, previous);
    Hide();
    OnCallBack = std::move(previous);
    _currentTutorial = Instantiate(table[static_cast<std::size_t>(id)], &GetObject());
    _currentTutorialAnimator =
        _currentTutorial->GetComponentInChildren<Animator>(Inactive::Include);
    _currentTutorial->GetTransform().SetLocalPosition({0, 0});
    _currentTutorial->GetTransform().SetLocalScale({1, 1});
    _tapBtn = _currentTutorial->GetComponentInChildren<Button>(Inactive::Include);
    if (_tapBtn) _tapBtn->SetInteractable(id != kUntappable);
    popups::BasePopupManager::Instance().TutorialPopup(_currentTutorial);
    // The bit is set on showing, not on closing, so an overlay that is never finished still counts
    // as shown.
    StoreFlags(flags | BitOf(id));
}

void TutorialManager::Hide() {
    if (!_currentTutorial) return;
    // The members are cleared before the callback runs, so a callback that calls Hide again finds
    // nothing open. The local reference keeps the overlay until its layer has ended.
    const Ref<Object> overlay = std::exchange(_currentTutorial, nullptr);
    _currentTutorialAnimator = nullptr;
    _tapBtn = nullptr;
    if (OnCallBack) OnCallBack();
    if (const auto layer = overlay->GetComponent<core::UILayer>()) layer->CallBackEndLayer();
    overlay->Destroy();
}

void TutorialManager::Proceed() {
    if (_currentTutorialAnimator) _currentTutorialAnimator->SetTrigger("Proceed");
}

bool TutorialManager::TutorialCheck(int id) const {
    return (Flags() & BitOf(id)) != 0;
}

void TutorialManager::Reset() {
    StoreFlags(0);
}

void TutorialManager::Reset(int id) {
    StoreFlags(Flags() & ~BitOf(id));
}

// ---- The overlays' animation states

QM_COMPONENT(TutorialCloser);

void TutorialCloser::Describe(Schema<TutorialCloser>& s) {
    QM_FIELD(mAnim);
    s.Field("state", &TutorialCloser::mState);
}

// Acts on the change, not on the state: readings of false, true, true, false call Hide once, at
// the last. A missing animator reads as not in the state.
void TutorialCloser::OnUpdate() {
    const bool inState = mAnim && mAnim->GetState().name == mState;
    if (std::exchange(mInState, inState) && !inState) TutorialManager::Instance().Hide();
}

QM_COMPONENT(TutorialFreeze);

void TutorialFreeze::Describe(Schema<TutorialFreeze>& s) {
    QM_FIELD(mAnim);
    s.Field("state", &TutorialFreeze::mState);
}

void TutorialFreeze::OnUpdate() {
    const bool inState = mAnim && mAnim->GetState().name == mState;
    if (inState == mInState) return;
    if (inState) {
        mInState = true;
        // Saved on entry alone; saving it in a later frame of the same state would record the 0
        // set below.
        orgTimeScale = World::Current().GetTime().scale;
        World::Current().SetTimeScale(0);
    } else {
        Leave();
    }
}

// Without this, a component disabled in the middle of the state would leave the time scale at 0.
void TutorialFreeze::OnDisable() {
    Leave();
}

// The exchange makes a second call harmless: the scale is restored once for each time the state
// was entered.
void TutorialFreeze::Leave() {
    if (!std::exchange(mInState, false)) return;
    World::Current().SetTimeScale(orgTimeScale);
}

QM_COMPONENT(TutorialEvent);

void TutorialEvent::Describe(Schema<TutorialEvent>& s) {
    QM_FIELD(mAnim);
    QM_METHOD(SetBool);
}

void TutorialEvent::SetBool(bool value) {
    if (mAnim) mAnim->SetBool("Push", value);
}

}  // namespace quillmere::lobby
