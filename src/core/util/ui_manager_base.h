#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/audio/caudio_player.h"
#include "core/singleton.h"
#include "engine/base/system_language.h"

namespace quillmere::engine {
class Texture;
}

namespace quillmere::core {

/// Keeps the screen awake at 60 frames a second with one touch at a time, and lets go of unused
/// assets when memory is short, for as long as `owner` lives.
void PrepareDevice(const engine::Tracked& owner);

/// The shortcuts of `UIManagerBase`, which do not depend on the manager's class.
class UIManagerShortcuts {
public:
    using Clip = CAudioPlayer::Clip;
    /// Gets null when there is no picture to be had.
    using OnImage = std::function<void(std::shared_ptr<engine::Texture>)>;

    static void PlayMusic(Clip clip, float fadeIn = 0);
    static void StopMusic(float fadeOut = 0);
    /// A clip whose name contains "_loop" loops.
    static void PlayEffect(const Clip& clip);
    static void PlayVoice(const Clip& clip, float startTime, float endTime);
    static void PlayCameraShake(engine::Object& target, float shakeTime, float shakeSense);
    /// A picture of the content server, from the cache folder while its version is the stored one.
    static void LoadImage(const std::string& path, const std::string& version, OnImage callBack);

    static inline engine::WorldLocal<engine::SystemLanguage> language;
};

/// Base of a manager that runs a whole scene's interface, and sets the device up for it.
template <class T>
class UIManagerBase : public UISingletonNewGameObject<T>, public UIManagerShortcuts {
protected:
    void OnCreate() override {
        UISingletonNewGameObject<T>::OnCreate();
        if (!this->IsAlive()) return;
        PrepareDevice(*this);
        language = engine::SystemLanguage::Korean;
    }
};

}  // namespace quillmere::core
