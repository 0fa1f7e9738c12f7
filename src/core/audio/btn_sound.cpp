#include "core/audio/btn_sound.h"

#include "core/audio/audio_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"

namespace quillmere::core {
namespace {

constexpr float kSilentSeconds = 0.5f;

}  // namespace

QM_COMPONENT(BtnSound);

void BtnSound::Describe(engine::Schema<BtnSound>& s) {
    QM_FIELD(type);
    QM_FIELD(interactableOnly);
}

void BtnSound::OnEnable() {
    mListening.Dispose();
    StartTask(ListenSoon());
}

void BtnSound::OnDisable() {
    StopAllTasks();
    // A control that its own click or switch hides has yet to hear of it, so it listens on for
    // the rest of that frame only.
    if (IsActive()) {
        mListening.Dispose();
    } else {
        mHiddenInFrame = engine::GetTime().frame;
    }
}

engine::Task<> BtnSound::ListenSoon() {
    co_await engine::Seconds(kSilentSeconds);
    if (const auto button = GetComponent<engine::Button>()) {
        selectable = button;
        mListening = button->onClick.Add(*this, [this] { Play(); });
    } else if (const auto toggle = GetComponent<engine::Toggle>()) {
        selectable = toggle;
        mListening = toggle->onValueChanged.Add(*this, [this](bool isOn) {
            if (isOn) Play();
        });
    }
}

void BtnSound::Play() {
    if (!IsActive() && engine::GetTime().frame != mHiddenInFrame) return;
    if (interactableOnly && !selectable->IsInteractable()) return;
    AudioManager::LocalAudioPlay(type, 0, true);
}

}  // namespace quillmere::core
