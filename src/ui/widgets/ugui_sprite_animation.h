#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Sprite;
}

namespace quillmere::ui {

/// Plays a row of sprites on the image, raw image or sprite renderer of its object.
class UGUISpriteAnimation final : public engine::Component {
public:
    static void Describe(engine::Schema<UGUISpriteAnimation>& s);

    /// `value` wrapped into 0 to `max` - 1.
    static int RepeatIndex(int value, int max);

    void Play();
    void Pause() { SetEnabled(false); }
    void ResetToBeginning();
    bool isPlaying() const { return IsEnabled(); }
    /// Negative plays backwards.
    int framesPerSecond() const { return framerate; }
    void SetFramesPerSecond(int rate) { framerate = rate; }

    int frameIndex = 0;

private:
    void OnStart() override { Play(); }
    void OnUpdate() override;

    int FrameCount() const { return static_cast<int>(frames.size()); }
    bool IsFrame(int index) const { return index >= 0 && index < FrameCount(); }
    int FirstIndex() const { return framerate < 0 ? FrameCount() - 1 : 0; }
    int NextIndex() const { return frameIndex + (framerate > 0 ? 1 : -1); }
    double Now() const;
    void ShowFrame();

    int framerate = 20;
    bool ignoreTimeScale = true;
    bool loop = true;
    std::vector<std::shared_ptr<engine::Sprite>> frames;

    /// When the next frame is due.
    double mUpdate = 0;
};

}  // namespace quillmere::ui
