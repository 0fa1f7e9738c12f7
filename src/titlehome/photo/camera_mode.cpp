/*
 * Frames the home's stage by pan and zoom and saves a picture of it. The first scale root leads:
 * gestures and the intro zoom change it, Clamp limits its position, and FollowFirstRoot carries
 * the result to the other roots. A screenshot renders the listed cameras into one target, encodes
 * it and hands it to the host; success and failure both end in Saved.
 */
#include "titlehome/photo/camera_mode.h"

#include <algorithm>
#include <utility>

#include "core/audio/audio_manager.h"
#include "core/debug.h"
#include "core/util/ugui_util.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/gfx/bitmap.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/sprite.h"
#include "engine/host/host.h"
#include "engine/host/local_time.h"
#include "engine/scene/schema.h"
#include "records/content/title_data.h"
#include "session/store.h"
#include "story/classic/stage/background.h"
#include "ui/text/toast.h"
#include "ui/text/wording.h"
#include "ui/widgets/input_procedure.h"

namespace quillmere::titlehome {

using namespace engine;

namespace {

constexpr int kIntroSteps = 20;
constexpr float kIntroStepSeconds = 0.01f;
constexpr float kIntroRatio = 1.01f;
constexpr Vec2 kIntroCentre{400, 0};
constexpr float kShutterDelay = 0.2f;
constexpr float kSteadyFrame = 1.0f / 15;
constexpr const char* kAlbum = "Quillmere";

/// Moves the pivot without moving the rectangle.
void SetPivotInPlace(Transform& transform, Vec2 pivot) {
    // The anchored position is that of the pivot, so it must move as far as the pivot does: from
    // 0.5 to 0.75 on a width of 1000 at scale 1 is a shift of 250.
    const Vec2 shift = (pivot - transform.Pivot()) * transform.SizeDelta() * transform.LocalScale();
    transform.SetPivot(pivot);
    transform.SetAnchoredPosition(transform.AnchoredPosition() + shift);
}

bool IsSeparatorOrControl(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == ' ' || c == '/' || c == '\\' || c == ':';
}

}  // namespace

// Blanks and separators go first because removing them can bring dots together: ". ." becomes
// "..", which the second loop then erases. An empty title leaves a name that starts with the
// hyphen.
std::string PhotoFileName(std::string_view titleName, std::string_view time) {
    std::string name;
    for (const char c : titleName) {
        // Tested as unsigned, since a negative char would count as below 0x20 and drop the
        // non-ASCII letters of a title.
        if (!IsSeparatorOrControl(static_cast<unsigned char>(c))) name += c;
    }
    // What is left must not lead out of the album either.
    for (auto at = name.find(".."); at != std::string::npos; at = name.find("..")) {
        name.erase(at, 2);
    }
    return std::string(name).append("-").append(time).append(".png");
}

QM_COMPONENT(CameraMode);

void CameraMode::Describe(Schema<CameraMode>& s) {
    QM_FIELD(mSceneCanvas);
    QM_FIELD(mUiCanvas);
    QM_FIELD(mSceneCamera);
    QM_FIELD(mTargetBackground);
    QM_FIELD(mScaleRoots);
    QM_FIELD(mCameraOrder);
    QM_FIELD(mActivateList);
    QM_FIELD(mDeactivateList);
    QM_FIELD(mShutterEffect);
    QM_FIELD(mLogo);
    QM_FIELD(mGesture);
    QM_METHOD(OnMoveCamera);
    QM_METHOD(SaveScreenshot);
    QM_METHOD(ResetState);
}

void CameraMode::OnCreate() {
    core::UGUIUtil::RefreshShader(GetObject(), true);
    if (mShutterEffect) mShutterEffect->SetActive(false);
    if (!mGesture) return;
    mGesture->onDrag.Add(*this, [this](Vec2 move) { OnMoveCamera(move); });
    mGesture->onDualDrag.Add(*this, [this](Vec2 centre, Vec2 distance, float ratio) {
        OnScaleCamera(centre, distance, ratio);
    });
}

void CameraMode::OnEnable() {
    StartTask(IntroZoom());
}

// Each step adds 0.01, so 20 steps take a scale of 1 to about 1.2. It starts from the current
// scale, and SetScale stops it at kMaxScale.
Task<> CameraMode::IntroZoom() {
    for (int step = 0; step < kIntroSteps; ++step) {
        co_await Seconds(kIntroStepSeconds);
        OnScaleCamera(kIntroCentre, Vec2(0), kIntroRatio);
    }
}

std::shared_ptr<Sprite> CameraMode::logo() const {
    return mLogo ? mLogo->GetSprite() : nullptr;
}

void CameraMode::SetLogo(std::shared_ptr<Sprite> sprite) {
    if (mLogo) mLogo->SetSprite(std::move(sprite));
}

void CameraMode::SetScale(float scale) {
    mScale = std::clamp(scale, kMinScale, kMaxScale);
}

Vec2 CameraMode::position() const {
    return mScaleRoots.empty() || !mScaleRoots.front()
               ? Vec2(0)
               : mScaleRoots.front()->GetTransform().AnchoredPosition();
}

void CameraMode::SetPosition(Vec2 position) {
    if (mScaleRoots.empty() || !mScaleRoots.front()) return;
    mScaleRoots.front()->GetTransform().SetAnchoredPosition(position);
    FollowFirstRoot();
}

float CameraMode::SceneScaleFactor() const {
    return mSceneCanvas ? mSceneCanvas->ScaleFactor() : 1;
}

Rect CameraMode::backgroundRect() const {
    const Vec2 size = mTargetBackground ? mTargetBackground->size() : Vec2(0);
    return {0, 0, size.x * mScale, size.y * mScale};
}

// The screen in units of the scene canvas, to compare with the background: 1920 pixels at a scale
// factor of 2 are 960 units.
Rect CameraMode::cameraRect() const {
    const Vec2 at = position();
    const float factor = SceneScaleFactor();
    return {at.x, at.y, static_cast<float>(Screen::Width()) / factor,
            static_cast<float>(Screen::Height()) / factor};
}

void CameraMode::OnMoveCamera(Vec2 move) {
    SetPosition(position() + move * SceneScaleFactor());
    Clamp();
}

// Makes the point under the fingers the pivot, scales about it, and puts the pivot back in the
// middle. On a width of 1000, a point 250 right of the middle gives pivot 0.75; going from scale 1
// to 1.1 moves the position by 250 and then by -275, which keeps that point in place until Clamp.
void CameraMode::OnScaleCamera(Vec2 centre, Vec2, float ratio) {
    if (mScaleRoots.empty() || !mScaleRoots.front() || !mTargetBackground) return;
    const Object& background = mTargetBackground->GetObject();
    const Vec2 size = mTargetBackground->size();
    if (size.x <= 0 || size.y <= 0) return;
    const Vec2 local = ScreenToLocal(background, centre);
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return;
    const Vec2 pivot = glm::clamp(local / size + Vec2(0.5f), Vec2(0), Vec2(1));

    Transform& first = mScaleRoots.front()->GetTransform();
    // SetPivotInPlace multiplies by the size, so the size has to be set before the pivot moves.
    first.SetSizeDelta(size);
    SetPivotInPlace(first, pivot);
    // The ratio is added, not multiplied: 1.1 at scale 1.2 gives 1.3. The root then takes mScale,
    // which SetScale has clamped.
    SetScale(mScale + ratio - 1);
    first.SetLocalScale(Vec2(mScale));
    // Must follow the new scale, since the shift back is measured with it.
    SetPivotInPlace(first, Vec2(0.5f));
    Clamp();
    FollowFirstRoot();
}

// Limits each axis by itself. Where the scaled background is larger than the screen by d, the
// position may run from d * (q - 1) to d * q: 1200 against 1000 with pivot 0.5 allows -100 to 100.
// Otherwise the target on that axis is 0.
void CameraMode::Clamp() {
    if (mScaleRoots.empty() || !mScaleRoots.front()) return;
    const Rect b = backgroundRect();
    const Rect c = cameraRect();
    const Vec2 q = mScaleRoots.front()->GetTransform().Pivot();
    const Vec2 at = position();
    Vec2 target(0);
    if (b.width > c.width) {
        const float d = b.width - c.width;
        target.x = std::clamp(at.x, d * (q.x - 1), d * q.x);
    }
    if (b.height > c.height) {
        const float d = b.height - c.height;
        target.y = std::clamp(at.y, d * (q.y - 1), d * q.y);
    }
    const Vec2 off = target - at;
    if (glm::dot(off, off) >= 1e-10f)
        mScaleRoots.front()->GetTransform().SetAnchoredPosition(target);
    FollowFirstRoot();
}

// The other layers may lie on canvases of another scale: they move as far on the screen.
void CameraMode::FollowFirstRoot() {
    if (mScaleRoots.empty() || !mScaleRoots.front()) return;
    const Transform& first = mScaleRoots.front()->GetTransform();
    const float factor = SceneScaleFactor();
    for (std::size_t i = 1; i < mScaleRoots.size(); ++i) {
        if (!mScaleRoots[i]) continue;
        Transform& root = mScaleRoots[i]->GetTransform();
        const Canvas* canvas = mScaleRoots[i]->GetComponentInParent<Canvas>().Get();
        const float own = canvas ? canvas->ScaleFactor() : factor;
        root.SetLocalScale(first.LocalScale());
        // At 100 units on a factor of 2 the first root is 200 pixels out, so a root on a factor of
        // 1 gets 200 units.
        root.SetAnchoredPosition(first.AnchoredPosition() * (factor / own));
    }
}

void CameraMode::ResetState() {
    for (const Ref<Object>& root : mScaleRoots) {
        if (!root) continue;
        root->GetTransform().SetLocalScale(Vec2(1));
        root->GetTransform().SetAnchoredPosition(Vec2(0));
    }
    // Reset with the roots, or the next zoom would start from the old scale.
    mScale = 1;
}

void CameraMode::SaveScreenshot() {
    if (mCameraOrder.empty()) return;
    const auto target = RenderTarget::Create(Screen::Width(), Screen::Height(), "photo");
    std::vector<std::pair<Ref<Object>, bool>> shown;
    std::vector<std::pair<Ref<Object>, bool>> hidden;
    for (const Ref<Object>& object : mActivateList) {
        if (!object) continue;
        shown.emplace_back(object, object->IsActiveSelf());
        object->SetActive(true);
    }
    for (const Ref<Object>& object : mDeactivateList) {
        if (!object) continue;
        hidden.emplace_back(object, object->IsActiveSelf());
        object->SetActive(false);
    }
    // The canvases must take in the switched objects before the cameras render.
    Canvas::ForceUpdate();
    for (const Ref<Camera>& camera : mCameraOrder) {
        if (!camera) continue;
        const std::shared_ptr<RenderTarget> own = camera->Target();
        camera->SetTarget(target);
        camera->Render();
        camera->SetTarget(own);
    }
    // An object in both lists was recorded as active in `hidden`, so its earlier state, in
    // `shown`, must be written last. Restoring before the encoding means that a failed picture
    // still leaves the scene as it was.
    for (auto& [object, was] : hidden) object->SetActive(was);
    for (auto& [object, was] : shown) object->SetActive(was);

    std::string png;
    try {
        png = EncodePng(target->Read());
    } catch (const ImageError& error) {
        Debug::LogError(std::string("CameraMode : ") + error.what());
        Saved(std::nullopt);
        return;
    }
    const auto title = session::Store().currentTitleData();
    const std::string name =
        PhotoFileName(title ? title->localization_name : "", LocalNow().ToString("yyyyMMddHHmmss"));
    Host::Current().SaveToGallery(
        png, kAlbum, name,
        Guard([this](std::optional<std::filesystem::path> file) { Saved(std::move(file)); }));
}

// An empty `file` means failure, in the encoder or on the host's side; mLastSaved then keeps the
// previous picture.
void CameraMode::Saved(std::optional<std::filesystem::path> file) {
    if (!file) {
        Debug::LogError("CameraMode : 스크린샷 저장 실패");
        ui::Toast("{Text_photo_failed}");
        return;
    }
    mLastSaved = file;
    ui::Toast(ui::Phrase("{Text_photo_saved}", kAlbum));
    StartTask(ShutterEffect());
}

Task<> CameraMode::ShutterEffect() {
    core::AudioManager::LocalAudioPlay(Enums::LocalSoundType::shutter, 0, true);
    co_await Seconds(kShutterDelay);
    // Waits for a frame shorter than 1/15 second, about 67 ms, so that the effect does not start
    // during a long one.
    co_await Until([] { return GetTime().realDelta < kSteadyFrame; });
    if (!mShutterEffect) co_return;
    // Off and on again, so that an effect still active from the last picture is enabled anew.
    mShutterEffect->SetActive(false);
    mShutterEffect->SetActive(true);
}

}  // namespace quillmere::titlehome
