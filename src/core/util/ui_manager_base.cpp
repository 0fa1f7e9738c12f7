/*
 * Sets up the device for play and gives screens short calls for sound, camera shake and downloaded
 * images. Sound calls register the clip with the audio player under a tag or its own name, then
 * play it by that key, and ignore an empty clip. Image loading compares versions first, so an
 * outdated cached file is gone before the load begins.
 */
#include "core/util/ui_manager_base.h"

#include "core/constants.h"
#include "core/ports/camera_shake_port.h"
#include "core/ports/ports.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/strings.h"
#include "engine/canvas/input.h"
#include "engine/host/host.h"
#include "engine/io/files.h"
#include "engine/scene/assets.h"
#include "session/delivery/addresses.h"
#include "session/delivery/data_manager.h"
#include "session/delivery/file_down_manager.h"

namespace quillmere::core {

using namespace engine;
using session::DataManager;

void PrepareDevice(const Tracked& owner) {
    Host& host = Host::Current();
    host.keepScreenAwake = true;
    host.targetFrameRate = 60;
    host.onLowMemory.Add(owner, [] { Assets::Current().ReleaseUnused(); });
    Input::Current().SetMultiTouchEnabled(false);
}

void UIManagerShortcuts::PlayMusic(Clip clip, float fadeIn) {
    if (!clip) return;
    // Music shares one fixed tag, which is how StopMusic can stop it without knowing the clip.
    CAudioPlayer::Instance().SetBgm(CAudioPlayer::kMusicTag, std::move(clip));
    CAudioPlayer::Instance().PlayBgm(CAudioPlayer::kMusicTag, 0, fadeIn);
}

void UIManagerShortcuts::StopMusic(float fadeOut) {
    CAudioPlayer::Instance().StopBgm(CAudioPlayer::kMusicTag, fadeOut);
}

void UIManagerShortcuts::PlayEffect(const Clip& clip) {
    if (!clip) return;
    CAudioPlayer::Instance().SetSfx(clip->Name(), clip);
    // A clip loops when its name contains "_loop", so renaming an asset can change how it plays.
    CAudioPlayer::Instance().PlaySfx(clip->Name(), 0, 0, Contains(clip->Name(), "_loop"));
}

void UIManagerShortcuts::PlayVoice(const Clip& clip, float startTime, float endTime) {
    if (!clip) return;
    CAudioPlayer::Instance().SetVoice(clip->Name(), clip);
    CAudioPlayer::Instance().PlayVoiceSection(clip->Name(), startTime, endTime);
}

void UIManagerShortcuts::PlayCameraShake(Object& target, float shakeTime, float shakeSense) {
    Port<CameraShakePort>().PlayCameraShake(target, shakeTime, shakeSense);
}

void UIManagerShortcuts::LoadImage(const std::string& path, const std::string& version,
                                   OnImage callBack) {
    const std::string fileName = session::LastSegment(path);
    // The name comes from the path and is used to delete a file, so it has to pass the name check
    // first.
    if (IsSafeFileName(fileName) && !DataManager::CheckImageVersion(fileName, version)) {
        RemoveFile(FileIn(Constants::mCachePath(), fileName));
    }
    session::FileDownManager::Instance().GetImageLoad(
        path, "", [fileName, version, callBack = std::move(callBack)](auto texture) {
            // The version is recorded only once a texture has arrived. After a failed load the old
            // version stands, and the callback still runs, with an empty texture.
            if (texture) DataManager::SetImageVersion(fileName, version);
            if (callBack) callBack(std::move(texture));
        });
}

}  // namespace quillmere::core
