/*
 * Turns scene-change requests into calls on the scene stack, and answers the stack's fade events
 * by running a curtain and returning its length in seconds. Meanwhile a tap lock stays on until
 * the stack no longer reports a change. The toast has a path of its own: showing it restarts its
 * timer and places it, then each update places it again and counts the time until its end clip
 * starts.
 */
#include "core/scene/ui_control_manager.h"

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

#include "core/audio/audio_manager.h"
#include "core/scene/time_scale_manager.h"
#include "core/scene/toast_keep_out.h"
#include "core/util/ugui_util.h"
#include "engine/anim/animation.h"
#include "engine/anim/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/gfx/screen.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/cache_data_manager.h"
#include "ui/text/text_translator.h"

namespace quillmere::core {

using namespace engine;
using Enums::SceneAniType;

namespace {

/// In screen pixels: between the toast and a box that it keeps clear of, or the screen's edge.
constexpr float kToastGap = 24;
/// The kit's soft shadow under a box. It hides nothing, so the toast may stand over it.
constexpr std::string_view kShadow = "Shadow";

/// These open the slide curtain themselves, once their content is ready.
constexpr std::string_view kSelfRevealingScenes[] = {"Scene_Main", "Scene_DressRoom", "Scene_Story",
                                                     "Scene_Game"};

}  // namespace

QM_COMPONENT(UIControlManager);

void UIControlManager::Describe(Schema<UIControlManager>& s) {
    QM_FIELD(mClearCamera);
    QM_FIELD(mFadeInOut);
    QM_FIELD(mToast);
    QM_FIELD(mIndicator);
    QM_FIELD(mIndicatorImage);
    QM_FIELD(mSlideAni);
    QM_FIELD(mPopupBGAni);
}

void UIControlManager::OnCreate() {
    BCSceneManager& stack = BCSceneManager::Instance();
    stack.SceneFadeIn.Add(*this, [this](SceneAniType type) { return OnSceneChangeIn(type); });
    stack.SceneFadeOut.Add(*this, [this](SceneAniType type) { return OnSceneChangeOut(type); });
    // Without a toast the three cached parts stay empty, so later code tests `mToast` before it
    // uses them.
    if (!mToast) return;
    mToastAnimation = mToast->GetComponent<Animation>();
    mToastText = mToast->GetComponentInChildren<Text>(Inactive::Include);
    mToastCanvas = mToast->GetComponent<CanvasGroup>();
}

void UIControlManager::LoadScene(BCSceneManager::ACTION action, Enums::Scene scene,
                                 SceneAniType AniType, std::string_view colorStr) {
    // This and the closing of popups come before the stack is asked, so they happen even for a
    // request that the stack then drops.
    TimeScaleManager::Instance().ResetTimeScale();
    // On the way back to the intro, the message that tells why stays open.
    if (scene != Enums::Scene::Scene_Intro) onCloseAllPopups.Invoke();
    if (AniType == SceneAniType::FadeInOut && colorStr != mColorStr) {
        mColorStr = colorStr;
        const Color color = UGUIUtil::HexToColor(colorStr);
        // Keeps the curtain's present alpha, so that a new colour neither shows nor hides it.
        if (mFadeInOut) mFadeInOut->SetColor(color.WithAlpha(mFadeInOut->Alpha()));
    }
    BCSceneManager::Instance().Action(action, EnumName(scene), AniType);
    HoldTapsDuringChange();
}

void UIControlManager::HoldTapsDuringChange() {
    // One hold covers the whole change: the request and the start of the curtain both come here,
    // and the second call finds the first one's task still running.
    if (mTapHold || !mSlideAni) return;
    const Ref<Object> lock = mSlideAni->GetObject().Find("TapLock");
    if (!lock) return;
    lock->SetActive(true);
    mTapHold = StartAsync([lock]() -> Task<> {
        // Waits a frame before the first look, so the lock lasts until the next frame even when no
        // change has begun.
        do {
            co_await NextFrame();
        } while (BCSceneManager::Instance().IsChanging());
        if (lock) lock->SetActive(false);
    });
}

float UIControlManager::OnSceneChangeIn(SceneAniType AniType) {
    // A change that the back key asked for comes here without passing `LoadScene`.
    HoldTapsDuringChange();
    if (BCSceneManager::Instance().GetSceneName() == "Scene_Main") AudioManager::AudioStopMusic(1);
    return AniType == SceneAniType::FadeInOut ? AniFadeInOut(true) : AniSlideInOut(true);
}

float UIControlManager::OnSceneChangeOut(SceneAniType AniType) {
    if (AniType == SceneAniType::FadeInOut) return AniFadeInOut(false);
    if (AniType != SceneAniType::Slide) return 0;
    const std::string scene = BCSceneManager::Instance().GetSceneName();
    // For these scenes 0 is returned and the curtain stays closed, until the scene calls
    // `AniSlideInOut(false)` itself.
    return std::ranges::count(kSelfRevealingScenes, scene) > 0 ? 0 : AniSlideInOut(false);
}

float UIControlManager::AniFadeInOut(bool InOut, float duration) {
    // Without a curtain image the time is still reported, unlike the slide, which reports 0.
    if (!mFadeInOut) return duration;
    // An earlier fade would go on writing the alpha, and its end could switch off a curtain that
    // is now closing.
    KillTweens(*mFadeInOut);
    if (InOut) mFadeInOut->SetActive(true);
    mFadeInOut->SetAlpha(InOut ? 0 : 1);
    TweenFade(mFadeInOut, InOut ? 1 : 0, duration).OnComplete([curtain = mFadeInOut, InOut] {
        curtain->SetActive(InOut);
    });
    return duration;
}

float UIControlManager::AniSlideInOut(bool InOut) {
    if (!mSlideAni) return 0;
    const std::string clip = InOut ? "SlideAni_In" : "SlideAni_Out";
    // A scene opens the curtain however it was entered; one that is open must not flash across.
    if (InOut || mSlideAni->GetObject().Child(0)->IsActiveSelf()) mSlideAni->Play(clip);
    // The length is returned even when an open curtain kept the clip from playing.
    return mSlideAni->Length(clip);
}

// With `autoEnd` false the time is not counted, and the toast stays until `ShowToastEnd`,
// `ToastOFF` or the next toast with a timer.
void UIControlManager::ShowToast(std::string_view message, float endTime, bool autoEnd) {
    mTime = 0;
    mToastEndTime = endTime;
    mShowToast = true;
    mAnimationToast = autoEnd;
    if (!mToast) return;
    mToastAnimation->Stop();
    mToastAnimation->Play("TostAni");
    mToastText->SetText(message);
    // An earlier toast may have left the frame lifted, so it goes back to its own place before the
    // new one is placed.
    LiftToast(0);
    PlaceToast();
}

void UIControlManager::OnUpdate() {
    // Comes before the timer's early return, so that a toast without a timer also moves clear of a
    // box that appears later.
    PlaceToast();
    if (!mAnimationToast) return;
    mTime += GetTime().delta;
    if (mTime >= mToastEndTime) ShowToastEnd();
}

void UIControlManager::PlaceToast() {
    // A toast that has ended is still placed while any of it can be seen.
    if (!mToast || !mToastCanvas || (!mShowToast && mToastCanvas->Alpha() <= 0)) return;
    const Rect shown = ScreenRect(*mToast);
    // Takes the present lift off again: a toast seen at y 340 with a lift of 100 has its home at
    // 240. Every pass so measures from the same place and lifts do not add up.
    const Rect home{shown.x, shown.y - mToastLift, shown.width, shown.height};

    std::vector<Rect> boxes;
    for (const Ref<ToastKeepOut>& box : ToastKeepOut::Shown()) {
        const auto group = box->GetComponent<CanvasGroup>();
        if (group && group->Alpha() <= 0) continue;
        // A box's badge or icon may stand out over its edge.
        Rect area = ScreenRect(box->GetObject());
        for (const auto& part : box->GetObject().RawChildren()) {
            if (!part->IsActiveSelf() || part->Name() == kShadow) continue;
            const Rect partArea = ScreenRect(*part);
            area = Rect::FromCorners(glm::min(area.Min(), partArea.Min()),
                                     glm::max(area.Max(), partArea.Max()));
        }
        // The gap is added above and below only: a box from y 100 with height 200 blocks 76 to
        // 324.
        boxes.push_back({area.x, area.y - kToastGap, area.width, area.height + 2 * kToastGap});
    }
    // From its own place the toast moves up, or else down, past every box in its way.
    const auto moved = [&](std::span<const Rect> inWay, float direction) {
        Rect place = home;
        // Moving past one box may run into another that was already checked, so the search repeats
        // until none overlaps. With a home at y 300, a height of 80 and one box blocking 76 to
        // 324, up gives y 324, a lift of 24. Down gives 76 - 80 = -4, which `fits` refuses.
        for (bool blocked = true; blocked;) {
            blocked = false;
            for (const Rect& box : inWay) {
                if (!box.Overlaps(place)) continue;
                place.y = direction > 0 ? box.Max().y : box.y - place.height;
                blocked = true;
            }
        }
        return place;
    };
    const auto fits = [](const Rect& place) {
        return place.y >= kToastGap && place.Max().y <= Screen::Size().y - kToastGap;
    };
    // Where a box leaves no room around it, it gives way to the smaller ones inside it, as a popup
    // does to its row of buttons.
    std::ranges::sort(boxes, std::greater{}, &Rect::height);
    // Each round leaves out the tallest box still counted. If even the last round finds no room,
    // the lift stays as it is.
    for (std::size_t first = 0; first < boxes.size(); ++first) {
        const std::span<const Rect> inWay(boxes.begin() + first, boxes.end());
        const Rect up = moved(inWay, 1);
        // Once moved, it stays until it ends, rather than jump back when the box goes.
        if (up.y == home.y) return;
        if (fits(up)) return LiftToast(up.y - home.y);
        if (const Rect down = moved(inWay, -1); fits(down)) return LiftToast(down.y - home.y);
    }
}

void UIControlManager::LiftToast(float lift) {
    const Ref<Object> frame = mToast ? mToast->Parent() : nullptr;
    if (!frame || lift == mToastLift) return;
    mToastLift = lift;
    const Vec2 origin = ScreenToLocal(*frame, Vec2(0));
    // The lift is in screen pixels but the frame moves in its own units, so two converted points
    // are subtracted to get a length free of the frame's offset. At two pixels to a unit, a lift
    // of 100 becomes 50.
    const float units = ScreenToLocal(*frame, Vec2(0, lift)).y - origin.y;
    frame->GetTransform().SetAnchoredPosition({0, units});
}

void UIControlManager::ShowToastEnd() {
    // A second call would start the end clip over on a toast that is already going.
    if (!mShowToast) return;
    mTime = 0;
    mShowToast = mAnimationToast = false;
    if (mToast) mToastAnimation->Play("TostAniEnd");
}

// Takes the toast away at once, without the end clip. The alpha of 0 also stops `PlaceToast` from
// moving it.
void UIControlManager::ToastOFF() {
    mShowToast = mAnimationToast = false;
    if (!mToast) return;
    mToastAnimation->Stop();
    mToastCanvas->SetAlpha(0);
}

void UIControlManager::EventMessage(std::string_view ment) {
    if (!ment.empty()) ShowToast(ui::TextTranslator::Translate("{Text_mes_17}"));
}

void UIControlManager::ShowIndicator(bool flag) {
    if (!mIndicator) return;
    mIndicator->SetActive(flag);
    // The countdown of an earlier showing would otherwise hide this one before its own 5 s are
    // over.
    StopIndicator();
    KillTweens(*mIndicatorImage);
    if (!flag) return;
    mIndicatorImage->SetAlpha(0);
    // The delay and the fade together bring the image to full alpha after 0.8 s.
    TweenFade(mIndicatorImage, 1, 0.5f).SetDelay(0.3f);
    IEIndicator = StartAsync(HideIndicatorLater());
}

Task<> UIControlManager::HideIndicatorLater() {
    co_await Seconds(5);
    ShowIndicator(false);
}

void UIControlManager::ShowPopupBG(bool onOff, bool BgOffAni) {
    const auto& session = session::CacheDataManager::Instance();
    // Both counts must be 0, so a caller that opens a popup has to call this before it counts the
    // popup, and one that closes a popup after the count has dropped.
    if (!mPopupBGAni || session.popupCount != 0 || session.popupWaitCount != 0) return;
    if (onOff) {
        mPopupBGAni->Play("PopupBGAni_On");
    } else if (!BgOffAni) {
        mPopupBGAni->Stop();
        mPopupBGAni->GetObject().Child(0)->SetActive(false);
    } else if (PopupBgCheck()) {
        mPopupBGAni->Play("PopupBGAni_Off");
    }
}

bool UIControlManager::PopupBgCheck() const {
    return mPopupBGAni && mPopupBGAni->GetObject().Child(0)->IsActiveSelf();
}

void UIControlManager::ClearCamera(bool isOn) {
    if (mClearCamera) mClearCamera->SetActive(isOn);
}

Task<> UIControlManager::AniOFF(Ref<CanvasGroup> obj) {
    // A destroyed group ends the wait too, and `obj` is tested again before it is used.
    co_await Until([&] { return !obj || obj->Alpha() <= 0; });
    if (obj) obj->SetActive(false);
}

}  // namespace quillmere::core
