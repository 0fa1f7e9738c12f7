/*
 * Plays a line's background step: it covers the screen if the fade asks for it, changes the
 * background, starts the place's caption and runs the camera work, in that order. Two
 * Background_Object instances take turns: mCurrentBackground is on show, and mPreBackground is
 * filled only for a cross-fade, after which the two are swapped. The members CurrentBgIdx and
 * CurrentCameraEffectType describe the screen, while mGameData describes the story's progress; a
 * change in play writes both, and skipping a line leaves the first two alone. CurrentCameraType
 * lasts from line to line, so that a cut made on one background can be undone by the next.
 */
#include "story/action/stage/background_controller.h"

#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/scene/schema.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/action/stage/background_object.h"
#include "story/action/stage/camera_game.h"
#include "story/action/stage/fade_mask.h"
#include "story/action/texts/screen_texts.h"
#include "story/tables/managers/bg_manager.h"

namespace quillmere::action {
namespace {

using engine::Task;
using tables::BgManager;

// Goes to FadeIn alone; FadeOut is called without a time.
constexpr float kMaskSeconds = 1.5f;
/// The caption begins before it is waited for.
constexpr float kPlaceWaitSeconds = 0.25f;

/// The two wipes are cross-fades too.
bool IsCrossFade(BackgroundFadeType fade) {
    // Compares by the enum's order, so the cross-fades must stay together between these two
    // values.
    return fade >= BackgroundFadeType::ALPHA_FADE && fade <= BackgroundFadeType::WIPE_VERTICAL;
}

// Both IsSameBackground checks compare with this text: group 12 with effect 3 gives "12[,]3".
std::string BackgroundText(int group, int cameraEffect) {
    return engine::Format("{0}[,]{1}", group, cameraEffect);
}

// An empty value gives none, which the callers take as no camera work.
std::optional<SpaceCameraWork> CameraWorkOf(const Script& line) {
    return SpaceCameraWork::Parse(GameUtility::ValueOf(line, "SA_21"));
}

}  // namespace

std::optional<BackgroundChange> BackgroundChange::Of(const Script& line) {
    const auto change = line.FindParamType("SA_4");
    if (line.mainAction != "MA_0" || !change) return std::nullopt;
    // The value is "group,fade", so "12,0" gives group 12 and fade 0. With a single field, at(1)
    // throws.
    const auto fields = GameUtility::Split(change->param, SplitType::Comma);
    const std::string effect = GameUtility::ValueOf(line, "SA_35");
    // A line without an effect asks for NONE instead of keeping the one on show. The same group
    // therefore still counts as a change if an effect was on.
    return BackgroundChange{.group = engine::ParseInt(fields.at(0)),
                            .fade = engine::ParseInt(fields.at(1)),
                            .cameraEffect = effect.empty()
                                                ? static_cast<int>(CameraEffectType::NONE)
                                                : engine::ParseInt(effect)};
}

bool BackgroundChange::IsMasked() const {
    const BackgroundFadeType type{fade};
    // Relies on the enum's order as well. A number outside both this range and the cross-fades
    // swaps the background at once, with no mask.
    return type >= BackgroundFadeType::BLACK_FADE_INOUT &&
           type <= BackgroundFadeType::GRAY_FADE_INOUT;
}

QM_COMPONENT(Background_Controller);

void Background_Controller::Describe(engine::Schema<Background_Controller>& s) {
    QM_FIELD(mCurrentBackground);
    QM_FIELD(mPreBackground);
}

void Background_Controller::Init(const ActionInfo& info) {
    Action::Init(info);
    // Looked up once and kept; it may stay empty, so its users test it first.
    if (!mPlaceText) mPlaceText = GameAdmin::Instance().GetAction<PlaceText>("SA_42");
}

Task<> Background_Controller::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    Camera_Game& camera = Camera_Game::Instance();
    // Read before the change, because it decides whether the camera is centred first and whether
    // the cut can happen behind the mask.
    auto work = CameraWorkOf(currentScript);

    if (const auto change = BackgroundChange::Of(currentScript)) {
        FadeMask& mask = FadeMask::Instance();
        // The same number is read as a FadeType here, so the masked values must agree in both
        // enums.
        if (change->IsMasked()) co_await mask.FadeIn(FadeType{change->fade}, kMaskSeconds);
        // Any camera work on the line, even a shake, leaves out the centring.
        if (!work) co_await CentreCamera();
        co_await ChangeBackground(change->group, change->fade, change->cameraEffect);

        if (change->IsMasked()) {
            // An instant cut is made while the mask still covers the screen, so the jump is not
            // seen. It passes a delay of 0, not the line's own.
            if (work && work->type == CameraType::SpaceCut && work->duration == 0) {
                co_await camera.SpaceCameraWorking(CameraType::SpaceCut, 0, work->position, 0);
                // Remembered, so that the next background begins centred.
                CurrentCameraType = CameraType::SpaceCut;
                // Emptied, or the block further down would make the same cut again in full view.
                work.reset();
            }
            // A cut with a duration, a pan or a shake is still waiting in work, and starts only
            // once the mask is gone.
            co_await mask.FadeOut();
        }
    }

    engine::TaskHandle placing;
    const auto place = mPlaceText;
    if (place && currentScript.FindParamType("SA_42")) {
        place->SetActive(true);
        // Started without waiting, so that the caption and the camera work run side by side.
        placing = place->StartTask(place->StartAction(currentScript));
    }
    if (work) {
        CurrentCameraType = work->type;
        co_await camera.SpaceCameraWorking(*work);
    }
    // The line does not end before the caption's animation does, however short the camera work
    // was.
    if (placing) {
        co_await engine::Seconds(kPlaceWaitSeconds);
        while (place && place->mIsAnimPlaying()) co_await engine::NextFrame();
    }
}

Task<> Background_Controller::EndAction(Script nextScript) {
    co_await Action::EndAction(nextScript);
    if (mPlaceText && mPlaceText->IsActiveSelf()) mPlaceText->SetActive(false);
}

// Draws nothing and moves nothing: it writes the outcome of the line to the play state, and the
// screen has to catch up later.
void Background_Controller::SkipStartAction(const Script& currentScript) {
    Action::SkipStartAction(currentScript);
    Data_Game& state = GameAdmin::Instance().mGameData;
    const auto change = BackgroundChange::Of(currentScript);
    if (change) {
        state.BackgroundIdx = change->group;
        state.BackgroundCameraType = change->cameraEffect;
    }

    // The camera ends up where playing the line would have left it.
    if (const auto work = CameraWorkOf(currentScript)) {
        CurrentCameraType = work->type;
        // Only a cut leaves the camera in a new place. A pan comes back to the last cut's position
        // and a shake ends where it began.
        if (work->type == CameraType::SpaceCut) state.SpacePosition = work->position;
    } else if (change && CurrentCameraType == CameraType::SpaceCut) {
        // The counterpart of CentreCamera, on the play state alone.
        CurrentCameraType = CameraType::None;
        state.SpacePosition = Position::Center;
    }
}

Task<> Background_Controller::Restore(const Data_Game& saved, const Script&) {
    // A saved group of 0 leaves the background as it is.
    if (saved.BackgroundIdx != 0) {
        co_await ChangeBackground(saved.BackgroundIdx, static_cast<int>(BackgroundFadeType::NONE),
                                  saved.BackgroundCameraType);
    }
    // Made even for the centre, since it also sets the position that the camera's later pans and
    // resets return to.
    co_await Camera_Game::Instance().SpaceCameraWorking(CameraType::SpaceCut, 0,
                                                        saved.SpacePosition, 0);
    // A resumed cut to one side is undone by the next background, as it is in play.
    if (saved.SpacePosition != Position::Center) CurrentCameraType = CameraType::SpaceCut;
}

/// A cut to one side belongs to the background that it was made on.
Task<> Background_Controller::CentreCamera() {
    if (CurrentCameraType != CameraType::SpaceCut) co_return;
    co_await Camera_Game::Instance().SpaceCameraWorking(CameraType::SpaceCut, 0, Position::Center,
                                                        0);
    // Cleared, so that the next change finds nothing to undo.
    CurrentCameraType = CameraType::None;
}

Task<> Background_Controller::ChangeBackground(int bgIdx, int fadeType, int cameraEffectType) {
    // Both members start at -1, so the first change to a real group gets through. The same group
    // with another effect is rebuilt.
    if (CurrentBgIdx == bgIdx && CurrentCameraEffectType == cameraEffectType) co_return;
    GameUtility::DebugMsg(engine::Format("배경 변경 {0} => {1}, {2}, {3}", CurrentBgIdx, bgIdx,
                                         engine::EnumName(CameraEffectType{cameraEffectType}),
                                         BgManager::Instance().IsWide(std::to_string(bgIdx))));
    Data_Game& state = GameAdmin::Instance().mGameData;
    // Set before anything is built, because BuildInFront reads the group and the effect from these
    // members.
    state.BackgroundIdx = CurrentBgIdx = bgIdx;
    state.BackgroundCameraType = CurrentCameraEffectType = cameraEffectType;

    // CreateBackground adds to the layers that are there, so the spare background has to be empty
    // before it is filled.
    mPreBackground->RemoveLayer();
    if (IsCrossFade(BackgroundFadeType{fadeType})) {
        co_await CrossFade();
    } else {
        mCurrentBackground->RemoveLayer();
        BuildInFront(*mCurrentBackground, *mPreBackground);
        // CreateBackground leaves the strength at 0, so the effect would not show without this.
        mCurrentBackground->SetEffectStrength(1);
    }
}

void Background_Controller::BuildInFront(Background_Object& front,
                                         Background_Object& behind) const {
    const BgManager& groups = BgManager::Instance();
    const std::string group = std::to_string(CurrentBgIdx);
    front.CreateBackground(CurrentBgIdx, groups.GetBGLayer(group), groups.IsWide(group),
                           CurrentCameraEffectType);
    // Both orders are set each time, since the two objects trade places after a cross-fade and
    // keep the order they had.
    behind.SetSortingOrder(0);
    front.SetSortingOrder(1);
}

Task<> Background_Controller::CrossFade() {
    // Holds its own ref to the incoming background, and moves its pictures and its camera effect
    // by the same share.
    const auto show = [next = mPreBackground](float share) {
        next->SetZeroToOne(share);
        next->SetEffectStrength(share);
    };
    BuildInFront(*mPreBackground, *mCurrentBackground);
    mPreBackground->SetAlphaZero();
    for (float elapsed = 0; elapsed < mAlphaFadeAnimationTime; elapsed += engine::GetTime().delta) {
        // With the default 0.7 seconds, 0.35 seconds in gives a share of 0.5.
        show(elapsed / mAlphaFadeAnimationTime);
        co_await engine::NextFrame();
    }
    // The loop ends without reaching 1: its last pass may be at 0.69 of 0.7 seconds. With a time
    // of 0 it never runs, and this alone shows the background.
    show(1);
    // Only the refs change places. The old background is now mPreBackground, and emptying it
    // readies it for the next change.
    std::swap(mCurrentBackground, mPreBackground);
    mPreBackground->RemoveLayer();
}

bool Background_Controller::IsSameBackground(std::string_view background) const {
    return background == BackgroundText(CurrentBgIdx, CurrentCameraEffectType);
}

// While lines are skipped only the play state moves on, so the members that the other check reads
// may lag behind.
bool Background_Controller::IsSameBackgroundForSkip(std::string_view background) const {
    const Data_Game& state = GameAdmin::Instance().mGameData;
    return background == BackgroundText(state.BackgroundIdx, state.BackgroundCameraType);
}

}  // namespace quillmere::action
