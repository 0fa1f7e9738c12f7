#include "ui/widgets/touch_manager.h"

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/input.h"
#include "engine/gfx/camera.h"
#include "engine/scene/schema.h"

namespace quillmere::ui {

using namespace engine;

QM_COMPONENT(PreTouchEffect);

void PreTouchEffect::PlayEffect() {
    MoveToTouch();
    SetActive(true);
    StartTask(HideWhenOver());
}

void PreTouchEffect::MoveToTouch() {
    const auto touches = Input::Current().Touches();
    if (touches.empty()) return;
    const Vec2 point = touches.front().position;
    const Ref<Object> parent = GetObject().Parent();
    if (parent && parent->GetComponentInParent<Canvas>()) {
        GetTransform().SetLocalPosition(ScreenToLocal(*parent, point));
    } else if (const Ref<Camera> camera = Camera::Main()) {
        GetTransform().SetWorldPosition(camera->ScreenToWorldPoint(point));
    }
}

Task<> PreTouchEffect::HideWhenOver() {
    if (const auto animator = GetComponent<Animator>()) {
        do {
            co_await NextFrame();
        } while (animator && animator->IsPlaying());
    } else if (const auto particles = GetComponent<ParticleSystem>()) {
        particles->Play();
        co_await Seconds(particles->Duration());
    } else {
        co_await Seconds(0.5);
    }
    SetActive(false);
}

QM_COMPONENT(TouchManager);

void TouchManager::Describe(Schema<TouchManager>& s) {
    QM_FIELD(touchEffect);
    QM_FIELD(trans);
}

Ref<TouchManager> TouchManager::Instance() {
    if (!*_instance) _instance = FindComponent<TouchManager>();
    return *_instance;
}

void TouchManager::OnEnable() {
    OnTouchUp->Add(*this, [this] { ShowEffect(); });
}

void TouchManager::OnUpdate() {
    const auto touches = Input::Current().Touches();
    if (touches.empty()) return;
    switch (touches.front().phase) {
        case TouchPhase::Began: return OnTouchDown->Invoke();
        case TouchPhase::Moved: return OnTouchDrag->Invoke();
        case TouchPhase::Ended:
        case TouchPhase::Canceled: return OnTouchUp->Invoke();
        case TouchPhase::Stationary: return;
    }
}

void TouchManager::ShowEffect() {
    if (!touchEffect) return;
    for (const auto& effect : effectObjList) {
        if (effect && !effect->IsActiveSelf()) return effect->PlayEffect();
    }
    effectObjList.push_back(Clone(touchEffect, trans));
    effectObjList.back()->PlayEffect();
}

}  // namespace quillmere::ui
