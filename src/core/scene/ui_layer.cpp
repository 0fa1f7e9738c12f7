/*
 * Runs a popup from opening to close. `SetBaseData` stores the callback, its data and a fresh
 * future; a button then settles the future, calls the callback and dismisses the popup. Any other
 * end drops the setter, so whoever awaits gets CLOSE. The animated kind plays its end clip before
 * it hides.
 */
#include "core/scene/ui_layer.h"

#include "core/scene/bc_scene.h"
#include "core/scene/ui_control_manager.h"
#include "engine/anim/animation.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"

namespace quillmere::core {

using namespace engine;

QM_COMPONENT(UILayer);
QM_COMPONENT(UILayer_Anim);

void UILayer::Describe(Schema<UILayer>& s) {
    s.Base<BCLayer>();
    QM_FIELD(mDestroy);
    QM_METHOD(OnClickBtYes);
    QM_METHOD(OnClickBtNo);
    QM_METHOD(OnClickBtClose);
}

void UILayer::StartLayer() {
    BCLayer::StartLayer();
    SetActive(true);
    const auto animation = GetComponent<Animation>();
    if (animation && animation->HasClip("PopupONAni")) animation->Play("PopupONAni");
}

void UILayer::EndLayer() {
    BCLayer::EndLayer();
    DropAnswer();
    Dismiss();
}

void UILayer::CallBackEndLayer(PopupRespond respond) {
    BCLayer::EndLayer();
    // Callback and setter are taken out before either runs, so a second answer finds nothing to
    // call, and an opening made inside the callback can store its own.
    const auto callback = std::exchange(mCallBack, nullptr);
    const std::any data = mCallBackData;
    if (const auto answer = std::exchange(mAnswer, nullptr)) answer(respond);
    if (callback) Contain([&] { callback(respond, data); });
    // The callback may have opened this very popup again, with the next message.
    if (isActivated) return;
    // Or queued it again, in which case its data is that of the next opening.
    if (!mCallBack) mCallBackData.reset();
    Dismiss();
    UIControlManager::Instance().ShowPopupBG(false, BgOn);
}

void UILayer::Dismiss() {
    if (mDestroy) GetObject().Destroy();
    SetActive(false);
}

void UILayer::CallBackReset() {
    mCallBack = nullptr;
    DropAnswer();
}

void UILayer::SetBaseData(PopupManager::CALLBACK callBack, std::any data) {
    mCallBack = std::move(callBack);
    mCallBackData = std::move(data);
    mAnswered = {};
    // Replacing the setter drops the one before it, which ends the earlier opening's await with
    // CLOSE.
    mAnswer = mAnswered.Setter();
}

Task<PopupRespond> UILayer::Answered() const {
    // Not a member coroutine: the popup may be destroyed while the answer is awaited.
    return mAnswered.Or(PopupRespond::CLOSE);
}

Future<PopupRespond> UILayer::Unanswered() {
    const Future<PopupRespond> never;
    // Taking a setter and dropping it at once ends the future, so an await before the first
    // opening gets CLOSE instead of waiting for good.
    static_cast<void>(never.Setter());
    return never;
}

void UILayer::OnDestroy() {
    DropAnswer();
    BCLayer::OnDestroy();
}

void UILayer::PopupBG() {
    constexpr float kOverSharedDimmer = 0.5859375f;
    constexpr float kAlone = 0.8203125f;
    const BCSceneManager& stack = BCSceneManager::Instance();
    if (stack.SceneCount() == 0 || GetObject().ChildCount() == 0) return;
    const auto dimmer = GetObject().Child(0)->GetComponent<Image>();
    if (!dimmer) return;
    float alpha = 0;
    // With fewer than two layers on the scene there is no popup below to dim, and the image stays
    // clear.
    if (const Ref<BCScene> scene = stack.TopScene(); scene && scene->GetLayerCount() >= 2) {
        alpha = UIControlManager::Instance().PopupBgCheck() ? kOverSharedDimmer : kAlone;
    }
    dimmer->SetColor(Color::Black().WithAlpha(alpha));
}

void UILayer_Anim::Describe(Schema<UILayer_Anim>& s) {
    s.Base<UILayer>();
    QM_FIELD(mAnim);
    QM_FIELD(mEndAnimationName);
}

void UILayer_Anim::EndLayer() {
    // The base's `EndLayer` is not called, since it would hide the popup before the clip could
    // play.
    LeaveScene();
    DropAnswer();
    if (IsActive() && mAnim && mAnim->HasClip(mEndAnimationName)) {
        StartTask(PlayEnd());
    } else {
        SetActive(false);
    }
}

Task<> UILayer_Anim::PlayEnd() {
    mAnim->Play(mEndAnimationName);
    co_await Seconds(mAnim->Length(mEndAnimationName));
    // Opened again meanwhile, it would stay on its scene unseen and hold the dimmer.
    if (!parentScene) SetActive(false);
}

}  // namespace quillmere::core
