#include "ui/widgets/ugui_sprite_animation.h"

#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"

namespace quillmere::ui {

using namespace engine;

QM_COMPONENT(UGUISpriteAnimation);

void UGUISpriteAnimation::Describe(Schema<UGUISpriteAnimation>& s) {
    QM_FIELD(frameIndex);
    QM_FIELD(framerate);
    QM_FIELD(ignoreTimeScale);
    QM_FIELD(loop);
    QM_FIELD(frames);
    QM_METHOD(Play);
    QM_METHOD(Pause);
    QM_METHOD(ResetToBeginning);
}

int UGUISpriteAnimation::RepeatIndex(int value, int max) {
    return max <= 0 ? 0 : (value % max + max) % max;
}

double UGUISpriteAnimation::Now() const {
    return ignoreTimeScale ? GetTime().realNow : GetTime().now;
}

void UGUISpriteAnimation::Play() {
    if (frames.empty()) return;
    if (!IsEnabled() && !loop && !IsFrame(NextIndex())) frameIndex = FirstIndex();
    SetEnabled(true);
    ShowFrame();
}

void UGUISpriteAnimation::ResetToBeginning() {
    if (frames.empty()) return;
    frameIndex = FirstIndex();
    ShowFrame();
}

void UGUISpriteAnimation::OnUpdate() {
    if (frames.empty()) return Pause();
    if (framerate == 0 || Now() <= mUpdate) return;
    if (!loop && !IsFrame(NextIndex())) return Pause();
    frameIndex = NextIndex();
    ShowFrame();
}

void UGUISpriteAnimation::ShowFrame() {
    if (framerate != 0) mUpdate = Now() + std::abs(1.0 / framerate);
    frameIndex = RepeatIndex(frameIndex, FrameCount());
    const std::shared_ptr<Sprite>& sprite = frames[frameIndex];
    if (const auto renderer = GetComponent<SpriteRenderer>()) {
        renderer->SetSprite(sprite);
    } else if (const auto image = GetComponent<Image>()) {
        image->SetSprite(sprite);
    } else if (const auto raw = GetComponent<RawImage>()) {
        raw->SetTexture(sprite ? sprite->GetTexture() : nullptr);
    } else {
        Pause();
    }
}

}  // namespace quillmere::ui
