// The figure as one picture: asking the compositor for it, placing it, and cross-fading looks.
#include "core/debug.h"
#include "core/util/ugui_util.h"
#include "engine/base/numbers.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/gfx/render_target.h"
#include "story/classic/stage/character.h"
#include "story/classic/stage/rect_union.h"
#include "story/classic/stage/screen_shot.h"

namespace quillmere::classic {

using engine::Color;
using engine::Rect;
using engine::Task;
using engine::Vec2;

namespace {

void Report(const Character::OnDone& callbackOrNull, bool success) {
    if (callbackOrNull) callbackOrNull(success);
}

/// Binds a picture that lies at `area` so that it shows at its place in a result covering `frame`.
void MapPicture(engine::Material& blend, std::string_view name,
                std::shared_ptr<engine::Texture> picture, Rect area, Rect frame) {
    blend.SetTexture(name, std::move(picture));
    if (area.IsEmpty()) return;
    // Rects count y down from the top while the picture's v runs up, hence the offset between the
    // bottom edges. In a frame at (0, 0) of 400 by 500, a picture at (100, 50) of 200 by 400 gets
    // scale (2, 1.25) and offset (-0.5, -0.125). An empty area has returned before this, as it
    // would divide by zero.
    blend.SetTextureScale(name, frame.Size() / area.Size());
    blend.SetTextureOffset(name,
                           Vec2(frame.x - area.x, area.Max().y - frame.Max().y) / area.Size());
}

}  // namespace

// As wide as the compositor's canvas, and no higher than that canvas or the figure. The rect is
// empty when there is no mScreenShotCharacter.
Rect Character::drawRect() const {
    if (!mScreenShotCharacter) return {};
    const Vec2 canvasSize = ScreenShot::Instance().mScreenShotSize;
    const engine::Transform& figure = FigureRect();
    float height = std::min(canvasSize.y, figure.Size().y);

    const auto canvas = GetComponentInParent<engine::Canvas>();
    const float scale = std::abs(figure.LocalScale().x);
    // The screen limits the height too, converted to the figure's own units: on a screen 1080
    // high, with y at -80 and scale 0.5, the limit is 1000 / 0.5 = 2000. The absolute scale lets a
    // mirrored figure through, and zero is kept out of the division.
    if (!mIsBottomBased && canvas && scale > 0) {
        const float screenHeight = std::round(canvas->Root().GetTransform().Size().y);
        height = std::min(height, (screenHeight + figure.AnchoredPosition().y) / scale);
    }
    return {0, 0, canvasSize.x, height};
}

bool Character::useCombinedTexture() const {
    return mFinalImage && mFinalImage->IsEnabled();
}

// Picture and parts trade places, so that one of them is shown at a time. When either is missing,
// nothing changes.
void Character::SetUseCombinedTexture(bool use) {
    if (!mFinalImage || !mPartParent) return;
    mFinalImage->SetEnabled(use);
    mPartParent->SetActive(!use);
}

void Character::ReadyAlpha() {
    StopBlink();
    SetUseCombinedTexture(true);
    SetColor(Color::White().WithAlpha(mCurrentScreenshot.texture ? 1 : 0));
}

void Character::NewCharacter(int idx, std::string partInfo, Vec2 offsetPos, float scale,
                             bool activeCombinedTexture, OnDone callbackOrNull) {
    NewCharacter(idx, std::move(partInfo), drawRect(), offsetPos, scale, activeCombinedTexture,
                 std::move(callbackOrNull));
}

// Dresses the parts at once and then asks for the picture. After a failure the colour and the
// shown form stay as they were, but the eye animation still starts and the caller is told false.
void Character::NewCharacter(int idx, std::string partInfo, Rect drawRect, Vec2 offsetPos,
                             float scale, bool activeCombinedTexture, OnDone callbackOrNull) {
    SetCharacter(idx, partInfo, offsetPos, scale);
    GenerateTexture(idx, GetCurrentPartInfo(), drawRect, offsetPos, scale, [=, this](bool success) {
        if (success) {
            // GenerateTexture has left the new picture as the next one. The swap makes it current
            // and keeps the old texture as the spare for a later request.
            std::swap(mCurrentScreenshot, mNextScreenshot);
            SetColor(Color::White());
            SetUseCombinedTexture(activeCombinedTexture);
        }
        StartEyeAnimation(idx, partInfo);
        Report(callbackOrNull, success);
    });
}

void Character::GenerateTexture(int idx, std::string partInfo, Vec2 offsetPos, float scale,
                                OnDone callbackOrNull) {
    const Rect canvas = Rect::FromCorners(Vec2(0), ScreenShot::Instance().mScreenShotSize);
    GenerateTexture(idx, std::move(partInfo), canvas, offsetPos, scale, std::move(callbackOrNull));
}

void Character::GenerateTexture(int idx, std::string partInfo, Rect drawRect, Vec2 offsetPos,
                                float scale, OnDone callbackOrNull) {
    // Two requests must not render into the same texture: the first one's may be on show by then.
    const auto spare = mCompositing.expired() ? mNextScreenshot.texture : nullptr;
    // The answer callback holds this request and mCompositing only watches it, so the spare counts
    // as free again once the callback has been let go.
    const auto request = std::make_shared<std::shared_ptr<engine::Texture>>(spare);
    mCompositing = request;

    const auto onAnswer = [this, request, partInfo, callbackOrNull](
                              bool success, ScreenShot::TexturePtr texture, Rect rect) {
        if (success) {
            mLastGeneratedCostume = partInfo;
            mNextPartInfo = partInfo;
            TakeNextScreenshot({std::move(texture), rect});
        }
        Report(callbackOrNull, success);
    };
    ScreenShot::Instance().GetCharacterScreenShot(idx, partInfo, spare, drawRect, offsetPos, scale,
                                                  Guard(onAnswer));
}

Task<> Character::GenerateAndPartChange(int idx, std::string partInfo, Vec2 offsetPos, float scale,
                                        OnDone callbackOrNull) {
    co_await GenerateAndPartChange(idx, std::move(partInfo), drawRect(), offsetPos, scale,
                                   std::move(callbackOrNull));
}

Task<> Character::GenerateAndPartChange(int idx, std::string partInfo, Rect drawRect,
                                        Vec2 offsetPos, float scale, OnDone callbackOrNull) {
    // There is one next picture, so changes take turns.
    co_await engine::Until([this] { return mLookChange.expired(); });
    // Checked after the wait, since the change ahead may have produced this very look.
    if (partInfo == mLastGeneratedCostume) co_return Report(callbackOrNull, true);

    // The turn lives as long as this coroutine does. It ends on each way out, failures included,
    // and so lets a waiting change in.
    const auto turn = std::make_shared<bool>();
    mLookChange = turn;
    const engine::Future<bool> generated;
    GenerateTexture(idx, partInfo, drawRect, offsetPos, scale, generated.Setter());
    if (!co_await generated) co_return Report(callbackOrNull, false);
    co_await PartChange(idx, offsetPos, scale, -1, std::move(callbackOrNull));
}

// Cross-fades from the current picture to the next one, then hands over to the parts dressed in
// the new look. A negative time selects mTransitDuration; zero skips the loop and goes straight to
// the end state.
Task<> Character::PartChange(int idx, Vec2 offsetPos, float scale, float animationTime,
                             OnDone callbackOrNull) {
    if (GetCurrentPartInfo() == mNextPartInfo) co_return Report(callbackOrNull, true);
    if (animationTime < 0) animationTime = mTransitDuration;

    StopBlink();
    SetUseCombinedTexture(true);
    // TakeNextScreenshot left the result drawn at weight 1, so without this the new look would
    // flash up before the fade begins.
    DrawResult(0);
    float elapsed = 0;
    while (elapsed < animationTime && mResultRenderTexture) {
        co_await engine::NextFrame();
        elapsed += engine::GetTime().delta;
        DrawResult(engine::Clamp01(elapsed / animationTime));
    }
    // Disposed of meanwhile.
    if (!mResultRenderTexture) co_return Report(callbackOrNull, false);

    DrawResult(1);
    std::swap(mCurrentScreenshot, mNextScreenshot);
    SetUseCombinedTexture(false);
    SetCharacter(idx, mNextPartInfo, offsetPos, scale);
    StartEyeAnimation(idx, mNextPartInfo);
    Report(callbackOrNull, true);
}

void Character::TakeNextScreenshot(Screenshot screenshot) {
    // This is a reference to the member, so it has to be read before the new screenshot moves in.
    const auto& old = mNextScreenshot.texture;
    if (old && old != screenshot.texture) Debug::Log("Destroy Screenshot (" + old->Name() + ")");
    mNextScreenshot = std::move(screenshot);
    // A picture with the same rect as the current one reuses the result. Otherwise the texture is
    // made first, because placing reads its size.
    if (mNextScreenshot.rect != mCurrentScreenshot.rect || !mResultRenderTexture) {
        MakeResultTexture();
        PlaceComposite();
    }
    DrawResult(1);
}

void Character::MakeResultTexture() {
    // A new look for the same character needs room for both pictures during the cross-fade: a next
    // rect from x 100 to 400 and a current one from 50 to 350 give 50 to 400. In other cases the
    // next rect alone counts.
    const bool sameCharacter =
        mCurrentScreenshot.texture && !mCurrentScreenshot.rect.IsEmpty() &&
        mCurrentScreenshot.texture->Name() == mNextScreenshot.texture->Name();
    mCombinedRect = mNextScreenshot.rect;
    if (sameCharacter) mCombinedRect = Union(mCombinedRect, mCurrentScreenshot.rect);

    mResultRenderTexture = engine::RenderTarget::Create(engine::RoundToInt(mCombinedRect.width),
                                                        engine::RoundToInt(mCombinedRect.height));
    mFinalImage->SetTexture(mResultRenderTexture);
    mFinalImage->SetNativeSize();
}

void Character::PlaceComposite() {
    engine::Transform& image = mFinalImage->GetTransform();
    const Vec2 figure = FigureRect().Size();
    const Vec2 anchor = (image.AnchorMin() + image.AnchorMax()) / 2.0f;
    const Vec2 pivot = image.Pivot();
    const Vec2 size = mResultRenderTexture->Size();
    const Vec2 scale = image.LocalScale();
    // Turns the combined rect, measured down from the figure's top left, into an anchored
    // position. With a figure of 1000 by 2000, anchor and pivot at 0.5, scale 1 and a rect at
    // (100, 200) of 800 by 1600, this is (100 + 400 - 500, 1000 - 200 - 800), or (0, 0).
    Vec2 position =
        scale * Vec2(mCombinedRect.x + pivot.x * size.x - figure.x * anchor.x,
                     figure.y * (1 - anchor.y) - mCombinedRect.y - (1 - pivot.y) * size.y);

    // The picture's lower edge goes on that of the parent: with pivot and anchor at 0.5, scale 1,
    // a height of 1600 and a parent of 1080, y is 800 - 540 = 260. The parts are moved by the
    // difference to the unadjusted place.
    if (mIsBottomBased) {
        const float parentHeight = mFinalImage->GetObject().Parent()->GetTransform().Size().y;
        const float standing = pivot.y * size.y * scale.y - parentHeight * anchor.y;
        MovePartsTo({0, (standing - position.y) / mRecentScaleByResolution});
        position.y = standing;
    } else {
        const engine::Transform& parts = mPartParent->GetTransform();
        const float partsTop = parts.LocalToParent().Bounds(parts.GetRect()).Max().y;
        position.y += partsTop - imageRoot()->GetTransform().GetRect().Max().y;
    }
    image.SetAnchoredPosition(position);
}

engine::Material& Character::BlendMaterial() {
    // Cloned once and kept, because the weight and the pictures belong to this figure and must not
    // be written into a shared material.
    if (!mBlendMaterial) {
        const auto shared = mScreenShotCharacter->GetMaterial();
        mBlendMaterial =
            shared ? shared->Clone() : engine::Material::FromShader("Ulvo/FigureBlend");
        mScreenShotCharacter->SetMaterial(mBlendMaterial);
        // A figure of a title's bundle may bring a blend shader of its own build.
        UGUIUtil::RefreshShader(mScreenShotCharacter->GetObject(), false);
    }
    return *mBlendMaterial;
}

// Weight 0 shows the current picture and 1 the next. Without a current picture the previous side
// is tinted clear, as there is nothing to fade from.
void Character::DrawResult(float weight) {
    if (!mResultRenderTexture) return;
    engine::Material& blend = BlendMaterial();
    blend.SetFloat("_Weight", weight);
    blend.SetColor("_PrevColor", mCurrentScreenshot.texture ? Color::White() : Color::Clear());
    MapPicture(blend, "_PrevTex", mCurrentScreenshot.texture, mCurrentScreenshot.rect,
               mCombinedRect);
    MapPicture(blend, "_NextTex", mNextScreenshot.texture, mNextScreenshot.rect, mCombinedRect);
    mResultRenderTexture->Blit(nullptr, &blend);
}

// A running PartChange finds the result texture gone and reports false. Forgetting the last
// costume makes GenerateAndPartChange generate that look again instead of reporting it as done.
void Character::ReleaseResult() {
    mCurrentScreenshot = {};
    mNextScreenshot = {};
    mLastGeneratedCostume.clear();
    mResultRenderTexture = nullptr;
    // The material is kept for reuse but has to let go of the pictures, or it would keep them
    // alive.
    if (mBlendMaterial) {
        mBlendMaterial->SetFloat("_Weight", 0);
        mBlendMaterial->SetTexture("_PrevTex", nullptr);
        mBlendMaterial->SetTexture("_NextTex", nullptr);
        mBlendMaterial->SetColor("_PrevColor", Color::Clear());
    }
    if (mFinalImage) {
        mFinalImage->SetTexture(nullptr);
        mFinalImage->SetColor(Color::Clear());
    }
}

}  // namespace quillmere::classic
