/*
 * Shows two kinds of toast: a story line's message in the global toast, and cards with an icon
 * that stack on the game screen. For a card, the controller takes an idle object from its pool,
 * gives it a slot and starts it; the card then runs by itself and calls back to free the slot. A
 * card is idle when its object is inactive, and a slot is taken while it has an entry in
 * mPosition.
 */
#include "story/action/toast/toasts.h"

#include "core/scene/ui_control_manager.h"
#include "engine/anim/animator.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/delivery/asset_manager.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "ui/text/text_translator.h"

namespace quillmere::action {
namespace {

using engine::Task;

constexpr float kToastSeconds = 2.5f;

/// "img_costume_set" and "{TI_COSTUME_SET}" for a costume set.
std::string IconOf(TOAST_ICON_TYPE type) {
    return "img_" + engine::ToLower(engine::EnumName(type));
}
std::string DescriptionOf(TOAST_ICON_TYPE type) {
    return "{TI_" + std::string(engine::EnumName(type)) + "}";
}

}  // namespace

// ---- System_Toast

QM_COMPONENT(System_Toast);

void System_Toast::Describe(engine::Schema<System_Toast>& s) {
    s.Base<Action>();
}

Task<> System_Toast::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    const auto toast = currentScript.FindParamType("SA_16");
    if (!toast) co_return;
    const auto fields = GameUtility::Split(toast->param, SplitType::Comma);
    const std::string message = GameUtility::ReplaceString(fields.at(0));
    // A missing second field counts as false. "Saved" lets the story continue and this task ends
    // at once; "Saved,true" holds the story, keeps the task for 2.5 seconds and leaves it to
    // EndAction to take the toast off.
    useTouch = fields.size() >= 2 && engine::ParseBool(fields[1]);

    core::UIControlManager::Instance().ShowToast(message, kToastSeconds, !useTouch);
    GameAdmin::Instance().mContinueNext = !useTouch;
    if (useTouch) co_await engine::Seconds(kToastSeconds);
}

Task<> System_Toast::EndAction(Script nextScript) {
    co_await Action::EndAction(nextScript);
    if (useTouch) core::UIControlManager::Instance().ShowToastEnd();
}

// ---- Toast_IconObj

QM_COMPONENT(Toast_IconObj);

void Toast_IconObj::Describe(engine::Schema<Toast_IconObj>& s) {
    QM_FIELD(mIcon);
    QM_FIELD(mTitleTxt);
    QM_FIELD(mDescTxt);
    QM_FIELD(mAnim);
    QM_FIELD(mWaitTime);
}

void Toast_IconObj::SetToast(TOAST_ICON_TYPE type, const std::string& titleText,
                             std::function<void()> onDone) {
    // The cards come back from a pool: one without its own icon shows the template's, not the
    // icon of the card it was before.
    mIcon->ShowPicture(session::AssetManager::Instance().getObject<engine::Sprite>(IconOf(type)));
    mTitleTxt->SetText(titleText);
    mDescTxt->SetText(ui::TextTranslator::Translate(DescriptionOf(type)));
    // Being active also keeps GetIcon from handing this card out again while it is on screen.
    SetActive(true);
    StartTask(Pop(std::move(onDone)));
}

Task<> Toast_IconObj::Pop(std::function<void()> onDone) {
    // Gives the animator a frame to start before it is polled; the same holds after the "End"
    // trigger below.
    co_await engine::NextFrame();
    while (mAnim->IsPlaying()) co_await engine::NextFrame();
    co_await engine::Seconds(mWaitTime);
    mAnim->SetTrigger("End");
    co_await engine::NextFrame();
    while (mAnim->IsPlaying()) co_await engine::NextFrame();
    // No wait lies between these two steps, so the slot and the card become free together.
    onDone();
    SetActive(false);
}

// ---- Toast_IconController

QM_COMPONENT(Toast_IconController);

void Toast_IconController::Describe(engine::Schema<Toast_IconController>& s) {
    QM_FIELD(mToastTemplate);
    QM_FIELD(mIcons);
    QM_FIELD(mStartPos);
    QM_FIELD(mIntervalPos);
}

engine::Ref<Toast_IconObj> Toast_IconController::GetIcon() {
    for (const auto& icon : mIcons) {
        if (!icon->IsActiveSelf()) return icon;
    }
    const auto made = mToastTemplate->Clone(&GetObject());
    // Stays hidden until SetToast has filled it in.
    made->SetActive(false);
    return mIcons.emplace_back(made->GetComponent<Toast_IconObj>());
}

// Slots 1 and 2 taken give 0, just above the lowest card; 0 and 1 give 2, below the last. A gap is
// not filled while slot 0 is taken: 0 and 2 give 3.
int Toast_IconController::FreeSlot() const {
    if (mPosition.empty()) return 0;
    const int lowest = mPosition.begin()->first;
    return lowest != 0 ? lowest - 1 : mPosition.rbegin()->first + 1;
}

std::vector<int> Toast_IconController::Slots() const {
    std::vector<int> slots;
    for (const auto& [slot, icon] : mPosition) slots.push_back(slot);
    return slots;
}

void Toast_IconController::AddToast(TOAST_ICON_TYPE type, const std::string& titleText) {
    const auto icon = GetIcon();
    const int slot = FreeSlot();
    mPosition[slot] = icon;
    // With the default start and interval, slot 2 stands at x 195 and y -120 - 2 * 125 = -370.
    icon->GetTransform().SetAnchoredPosition(mStartPos + mIntervalPos * static_cast<float>(slot));
    // The card is the controller's child: its life, and this call, end with the controller's.
    icon->SetToast(type, titleText, [this, slot] { mPosition.erase(slot); });
}

}  // namespace quillmere::action
