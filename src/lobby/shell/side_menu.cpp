/*
 * Moves a side panel between its closed place and x = 0, and opens what the menu's buttons ask
 * for. A drag or a button call ends in Release, which stores a speed and clears isDrag; OnUpdate
 * then eases the panel for one second towards the end chosen by that speed or by the panel's
 * place. Every move goes through Place, which also sets the background's darkness. The panel must
 * still be in its closed place when OnStart runs, since minPos is read there.
 */
#include "lobby/shell/side_menu.h"

#include <algorithm>

#include "core/scene/ui_layer.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "platform/quib_manager.h"
#include "popups/base_popup_manager.h"
#include "popups/basic/stand_aside.h"
#include "popups/main_popup.h"

namespace quillmere::lobby {

using namespace engine;

namespace {

/// Faster than this, a release decides by its direction and not by where the panel is.
constexpr float kFlickSpeed = 10;
// Must stay above kFlickSpeed, or a button press would be judged by the panel's place and not by
// its direction.
constexpr float kButtonSpeed = 11;
/// A finger that has rested this long before it lifts does not flick.
constexpr double kRestSeconds = 0.1;
constexpr float kSettleSeconds = 1;
// The share of the remaining way covered in each frame, not each second: from -600 towards 0 the
// panel goes to -480, then to -384.
constexpr float kSettleStep = 0.2f;
constexpr float kDarkestDimmer = 0.85f;
constexpr float kFaintestDimmer = 0.01f;

}  // namespace

QM_COMPONENT(MenubarSnap);

void MenubarSnap::Describe(Schema<MenubarSnap>& s) {
    QM_FIELD(mMenubar);
    QM_FIELD(Image_Bg);
    QM_METHOD(MenuOpen);
    QM_METHOD(MenuClose);
}

void MenubarSnap::OnStart() {
    minPos = Position();
}

void MenubarSnap::MenuOpen() {
    Image_Bg->SetActive(true);
    Release(kButtonSpeed);
}

void MenubarSnap::MenuClose() {
    Release(-kButtonSpeed);
}

bool MenubarSnap::activeSelf() const {
    return Image_Bg->IsActiveSelf();
}

void MenubarSnap::OnBeginDrag(PointerEvent&) {
    isDrag = true;
    Image_Bg->SetActive(true);
    mStartPos = Position();
}

void MenubarSnap::OnDrag(PointerEvent& event) {
    mDragSpeed = event.delta.x;
    mLastMoveTime = GetTime().realNow;
    // Both points are converted before they are subtracted, so the panel moves in local units and
    // not in screen pixels.
    const Vec2 moved = ScreenToLocal(GetObject(), event.position) -
                       ScreenToLocal(GetObject(), event.pressPosition);
    Place(mStartPos + moved.x);
}

void MenubarSnap::OnEndDrag(PointerEvent&) {
    const bool rested = GetTime().realNow - mLastMoveTime > kRestSeconds;
    Release(rested ? 0 : mDragSpeed);
}

void MenubarSnap::Release(float speed) {
    isDrag = false;
    mDragSpeed = speed;
    mPosDelayTime = 0;
}

void MenubarSnap::OnUpdate() {
    if (isDrag) return;
    mPosDelayTime += GetTime().delta;
    const bool settled = mPosDelayTime >= kSettleSeconds;
    Place(Lerp(Position(), RestingPosition(), settled ? 1 : kSettleStep));
    // Set only after Place, which switches off the background of a closed panel only while isDrag
    // is false.
    isDrag = settled;
}

float MenubarSnap::Position() const {
    return mMenubar->GetTransform().AnchoredPosition().x;
}

// With minPos at -600 and no flick, a panel at -250 is past the halfway point of -300 and opens,
// while one at -350 closes. A speed of exactly 10 is not a flick.
float MenubarSnap::RestingPosition() const {
    const bool flicked = std::abs(mDragSpeed) > kFlickSpeed;
    const bool opens = flicked ? mDragSpeed > 0 : Position() >= minPos / 2;
    return opens ? maxPos : minPos;
}

void MenubarSnap::Place(float x) {
    x = std::clamp(x, minPos, maxPos);
    mMenubar->GetTransform().SetAnchoredPosition({x, 0});

    // Grows from 0 at minPos up to the cap of 0.85: with minPos at -600, an x of -300 gives 0.5.
    const float alpha = std::min(1 - x / minPos, kDarkestDimmer);
    const bool closed = alpha <= kFaintestDimmer;
    Image_Bg->SetColor({0, 0, 0, closed ? 0 : alpha});
    if (closed && !isDrag) Image_Bg->SetActive(false);
}

QM_COMPONENT(MenuScript);

void MenuScript::Describe(Schema<MenuScript>& s) {
    QM_FIELD(mMainPopup);
    QM_METHOD(OnClick);
}

void MenuScript::OnClick(Ref<Object> button) {
    const std::string& name = button->Name();
    Ref<core::UILayer> opened;
    if (name == "btn_Notice") {
        opened = mMainPopup->OpenNoticePopup();
    } else if (name == "btn_GemHistory") {
        opened = mMainPopup->OpenGemHistoryPopup();
    } else if (name == "btn_Setting") {
        opened = popups::BasePopupManager::Instance().OpenOptionPopup();
    } else if (name == "btn_ResDelete") {
        opened = mMainPopup->OpenResDeletePopup();
    } else if (name == "btn_coupon") {
        platform::QUIBManager::shared().promotionShowNews();
    }
    // The menu stays open under what it opened, out of sight until that closes.
    if (const Ref<Object> menubar = GetObject().Find("Menubar")) {
        // After btn_coupon or a name not listed above, opened is still null here.
        popups::StandAside(*this, menubar->GetComponent<CanvasGroup>(), opened);
    }
}

}  // namespace quillmere::lobby
