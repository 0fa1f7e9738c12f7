/*
 * Runs story choices that are answered by pictures, and the large circled picture that can stand
 * above a choice column. Choice_Image works as one coroutine: StartAction() brings in the title,
 * staggers the buttons in, waits for an accepted press, plays the dismissal, then shows the toast
 * and factor changes and writes the log before Reset(). Choice_ImageType is the button it polls
 * through mIsSelected, mSelectIng and mSelectEnd. Choice_ExpandImage leaves the answering to
 * Choice_Controller and keeps its current "SA_13" value in mGameData.ExpandImageInfo, from which
 * Restore() can rebuild the picture.
 */
#include "story/action/choice/choice_image.h"

#include <algorithm>
#include <span>

#include "core/audio/audio_manager.h"
#include "core/debug.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/delivery/asset_manager.h"
#include "story/action/choice/choice_controller.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/action/ui/game_ui_manager.h"
#include "story/classic/overlays/popup_back_log.h"

namespace quillmere::action {
namespace {

using engine::Ease;
using engine::Seconds;
using engine::Task;
using BackLog = classic::PopupBackLog::LogType;

constexpr float kTitleSeconds = 0.15f;
constexpr float kExpandedTitleSeconds = 0.35f;
constexpr float kTipFadeSeconds = 0.4f;
constexpr float kTipFadeOutSeconds = 0.65f;
constexpr float kToastSeconds = 2;
// Applied to both sides of the sprite: one of 300 by 200 gets a rectangle of 150 by 100.
constexpr float kPictureScale = 0.5f;
/// Of the start clip, the part after which the picture counts as shown.
constexpr float kExpandShare = 0.55f;
constexpr char kExpandStart[] = "Choice_ExpandImage_Start";
constexpr char kExpandEnd[] = "Choice_ExpandImage_End";

/// Where the buttons' rectangle stands for two, three and four pictures.
engine::Vec2 LayoutFor(std::size_t count) {
    switch (count) {
        case 2: return {0, 95};
        case 3: return {0, -55};
        case 4: return {0, 0};
        // Other counts, 0 and 1 included, throw here, so StartAction() stops before it raises the
        // veil or fills a button.
        default:
            throw std::runtime_error(
                engine::Format("A picture choice needs two to four answers, not {0}.", count));
    }
}

// An empty name gives null without asking the asset manager, and SetChoice() then hides the image.
std::shared_ptr<engine::Sprite> FindPicture(const std::string& name) {
    return name.empty() ? nullptr
                        : session::AssetManager::Instance().getObject<engine::Sprite>(name);
}

}  // namespace

// ---- Choice_ImageType

QM_COMPONENT(Choice_ImageType);

void Choice_ImageType::Describe(engine::Schema<Choice_ImageType>& s) {
    s.Base<Choice_Base>();
    QM_FIELD(mAnim);
    QM_FIELD(mItemImg);
    QM_FIELD(mChoiceCircle);
    QM_FIELD(mLockImg);
    QM_FIELD(mLockText);
    QM_FIELD(mGemParticle);
    QM_FIELD(mSelectParticle);
}

// The entry needs at least seven comma-separated fields, as at(6) throws on fewer. They are split
// off first because param is moved into the base call. Without a picture the image is hidden but
// keeps its earlier sprite, so code that reads the sprite must also test that the image is active.
void Choice_ImageType::SetChoice(std::string choiceIdx, std::string param) {
    const auto fields = GameUtility::Split(param, SplitType::Comma);
    Choice_Base::SetChoice(std::move(choiceIdx), std::move(param));
    const auto picture = FindPicture(fields.at(6));
    mItemImg->SetActive(picture != nullptr);
    if (!picture) return;
    mItemImg->SetSprite(picture);
    mItemImg->GetTransform().SetSize(picture->Size() * kPictureScale);
}

bool Choice_ImageType::IsComingIn() const {
    return mAnim->IsPlaying();
}

// The text is dropped here and in the two purchase states, as the picture stands in its place;
// what changes is the gem effect.
void Choice_ImageType::SetNormalState(const std::string&) {
    mGemParticle->SetActive(false);
}

void Choice_ImageType::SetPurchaseState(const std::string&) {
    mGemParticle->SetActive(true);
    RebindParticle(mGemParticle);
}

void Choice_ImageType::SetAlreadyPurchaseState(const std::string&) {
    mGemParticle->SetActive(true);
    RebindParticle(mGemParticle);
}

// With raycasts off, the circle no longer receives presses. SetUnLockState() has to undo both this
// and the lock overlay, because the same button objects serve later choices.
void Choice_ImageType::SetLockState(const std::string& comment) {
    Choice_Base::SetLockState(comment);
    mLockImg->SetActive(true);
    mLockText->SetText(comment);
    mChoiceCircle->SetRaycastTarget(false);
}

void Choice_ImageType::SetUnLockState() {
    Choice_Base::SetUnLockState();
    mLockImg->SetActive(false);
    mChoiceCircle->SetRaycastTarget(true);
    RebindParticle(mSelectParticle);
}

// ---- Choice_Image

QM_COMPONENT(Choice_Image);

void Choice_Image::Describe(engine::Schema<Choice_Image>& s) {
    s.Base<Action>();
    QM_FIELD(mTitleBoxAnimation);
    QM_FIELD(mImageChoices);
    QM_FIELD(mTitleText);
    QM_FIELD(mTipText);
    QM_FIELD(mTitleBox);
    QM_FIELD(mChoicesRect);
    QM_FIELD(mTipCG);
    QM_FIELD(mHint);
    QM_FIELD(mAnimationInterval);
    QM_FIELD(mGradation);
}

void Choice_Image::Init(const ActionInfo& info) {
    Action::Init(info);
    Reset();
}

// Tweens are killed before the alpha is set, or a fade still running would write over the 0.
// DismissButtons() starts fades of 0.65 seconds that may outlast the clip it waits for.
void Choice_Image::Reset() {
    for (const Button& button : mImageChoices) button->ResetChoice();
    mTitleBox->SetActive(false);
    mHint->SetActive(false);
    engine::KillTweens(mTipCG);
    mTipCG->SetAlpha(0);
    mTipCG->SetActive(false);
    engine::KillTweens(mGradation);
    mGradation->SetAlpha(0);
    mGradation->SetActive(false);
}

Task<> Choice_Image::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    GameAdmin& admin = GameAdmin::Instance();
    GameUIManager& ui = GameUIManager::Instance();

    // The title is field 1, so a value with fewer than two fields throws. An empty title hides the
    // box and costs no wait.
    if (const auto title = currentScript.FindParamType("SA_13")) {
        const std::string text = GameUtility::Split(title->param, SplitType::Comma).at(1);
        mTitleBox->SetActive(!text.empty());
        if (!text.empty()) {
            mTitleText->SetText(GameUtility::ReplaceString(text));
            mTitleBoxAnimation->SetTrigger("Start");
            co_await Seconds(kTitleSeconds);
        }
    }
    // A line without "SA_5" ends here: its title stays up, and neither Reset() nor mContinueNext
    // is reached.
    if (!currentScript.FindParamType("SA_5")) co_return;

    const auto entries =
        GameUtility::Split(GameUtility::ValueOf(currentScript, "SA_5"), SplitType::Slash);
    const std::string tip = GameUtility::ValueOf(currentScript, "SA_24");
    mChoicesRect->GetTransform().SetAnchoredPosition(LayoutFor(entries.size()));
    ui.ForcedSetTopUI();
    mGradation->SetActive(true);
    engine::TweenFade(mGradation, 1, kTipFadeSeconds);
    ui.mPopupBackLog->CreateLog(BackLog::TYPE_C, {.script = GameUtility::ReplaceString(tip)});

    co_await ShowButtons(entries);
    if (!tip.empty()) {
        mTipCG->SetActive(true);
        mTipText->SetText(GameUtility::ReplaceString(tip));
        engine::TweenFade(mTipCG, 1, kTipFadeSeconds).SetEase(Ease::InOutQuart);
        co_await Seconds(kTipFadeSeconds);
    }
    admin.ChangeTouchState(false);
    // Only the buttons filled for this line take presses: with three entries, indexes 0 to 2. The
    // range cannot run past the vector, since ShowButtons() has already fetched each of these
    // buttons with at().
    co_await TakePressesOnceShown({mImageChoices.begin(), mImageChoices.begin() + entries.size()});

    const Button chosen = co_await AwaitAnswer(entries.size());
    co_await DismissButtons(chosen, entries.size());
    co_await chosen->Check_Toast(kToastSeconds);
    co_await ui.FactorAnimation(chosen->mCurrentChoiceInfo.FactorInfo);
    // The active test matters because a button without a picture may still hold the sprite of an
    // earlier choice, which must not enter the log.
    if (const auto& picture = chosen->mItemImg->GetSprite();
        picture && chosen->mItemImg->IsActiveSelf())
        ui.mPopupBackLog->CreateLog(BackLog::TYPE_D, {.itemImg = picture->Name()});

    Reset();
    admin.ChangeTouchState(true);
    admin.mContinueNext = true;
}

Task<> Choice_Image::ShowButtons(const std::vector<std::string>& entries) {
    bool hasHint = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Button& button = mImageChoices.at(i);
        button->SetChoice(std::to_string(i), entries[i]);
        // Waits for a share of the button's current state, so entrances overlap: a state of 1
        // second at the default interval of 0.3 lets the next button start after 0.3 seconds.
        co_await Seconds(button->mAnim->GetState().length * mAnimationInterval);
        hasHint |= button->mCurrentChoiceInfo.UseHint;
    }
    Debug::LogFormat("힌트 사용 여부 : {0}", hasHint);
    mHint->SetActive(hasHint);
}

// Polls once a frame; if two buttons are pressed in the same frame, the lower index wins. Select()
// is awaited only when the button is neither in the middle of it nor through it, so it is not
// started twice. If it returns with mSelectEnd still false, the choice is not made and the loop
// goes on.
Task<Choice_Image::Button> Choice_Image::AwaitAnswer(std::size_t count) {
    while (true) {
        co_await engine::EndOfFrame();
        const auto shown = std::span(mImageChoices).first(count);
        const auto pressed =
            std::ranges::find_if(shown, [](const Button& button) { return button->mIsSelected; });
        if (pressed == shown.end()) continue;
        const Button button = *pressed;
        if (!button->mSelectIng && !button->mSelectEnd) co_await button->Select();
        if (button->mSelectEnd) co_return button;
    }
}

Task<> Choice_Image::DismissButtons(const Button& chosen, std::size_t count) {
    mHint->SetActive(false);
    if (mTitleBox->IsActiveSelf()) mTitleBoxAnimation->SetTrigger("End");
    if (mTipCG->IsActiveSelf())
        engine::TweenFade(mTipCG, 0, kTipFadeOutSeconds).SetEase(Ease::InOutQuart);
    // The fade-in from StartAction() may still be running, and two tweens would then drive the
    // same alpha.
    engine::KillTweens(mGradation);
    engine::TweenFade(mGradation, 0, kTipFadeOutSeconds);
    chosen->mGemParticle->SetActive(false);
    GameUIManager::Instance().ForcedSetTopUI();
    for (std::size_t i = 0; i < count; ++i) {
        const Button& button = mImageChoices[i];
        button->mAnim->SetTrigger(button == chosen ? "Selected" : "NotSelected");
    }
    core::AudioManager::LocalAudioPlay(Enums::LocalSoundType::sound_button_star2);
    // One frame gives the animator time to act on the trigger; read sooner, the length could still
    // be that of the previous state. The first button sets the wait, whichever was chosen.
    co_await engine::EndOfFrame();
    co_await Seconds(mImageChoices.front()->mAnim->GetState().length);
}

// ---- Choice_ExpandImage

QM_COMPONENT(Choice_ExpandImage);

void Choice_ExpandImage::Describe(engine::Schema<Choice_ExpandImage>& s) {
    s.Base<Action>();
    QM_FIELD(mAnimation);
    QM_FIELD(mTitleBoxAnimation);
    QM_FIELD(mCircleImg);
    QM_FIELD(mItemImg);
    QM_FIELD(mTitleText);
    QM_FIELD(mChoiceController);
}

void Choice_ExpandImage::Init(const ActionInfo& info) {
    Action::Init(info);
    if (!mChoiceController) mChoiceController = engine::FindComponent<Choice_Controller>();
    mTitleBoxAnimation->SetActive(false);
    // A hidden circle is what tells ShowPicture() that the start clip has yet to play.
    mCircleImg->SetActive(false);
}

Task<> Choice_ExpandImage::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    if (const auto picture = currentScript.FindParamType("SA_13")) {
        GameAdmin::Instance().mGameData.ExpandImageInfo = picture->param;
        co_await ShowPicture(picture->param, true);
    }
    if (currentScript.FindParamType("SA_5")) co_await mChoiceController->StartAction(currentScript);
}

// The value is the sprite name, then the title; fewer than two fields throw. It is taken as a copy
// because the coroutine may suspend while the caller's string changes.
Task<> Choice_ExpandImage::ShowPicture(std::string picture, bool played) {
    const auto fields = GameUtility::Split(picture, SplitType::Comma);
    const std::string& title = fields.at(1);
    if (!engine::Trim(title).empty()) {
        mTitleText->SetText(GameUtility::ReplaceString(title));
        mTitleBoxAnimation->SetActive(true);
        mTitleBoxAnimation->SetTrigger("Start");
        if (played) co_await Seconds(kExpandedTitleSeconds);
    }
    const auto sprite = session::AssetManager::Instance().getSprite(fields.at(0));
    mItemImg->SetSprite(sprite);
    if (sprite) mItemImg->GetTransform().SetSize(sprite->Size());
    // The circle is still up when an earlier line of the group brought it in: the sprite has been
    // swapped above, and the start clip is not repeated.
    if (mCircleImg->IsActiveSelf()) co_return;
    mCircleImg->SetActive(true);
    if (played) {
        mAnimation->Play(kExpandStart);
        // Returns before the clip is over, so that the choices can follow: for a clip of 2 seconds
        // the wait is 1.1 seconds.
        co_await Seconds(mAnimation->Length(kExpandStart) * kExpandShare);
    } else {
        mAnimation->JumpToEnd(kExpandStart);
    }
}

// A skipped line shows nothing but still records its picture, or a later Restore() would find none
// or an older one.
void Choice_ExpandImage::SkipStartAction(const Script& currentScript) {
    Action::SkipStartAction(currentScript);
    if (const auto picture = currentScript.FindParamType("SA_13"))
        GameAdmin::Instance().mGameData.ExpandImageInfo = picture->param;
}

void Choice_ExpandImage::SkipEndAction(const Script&) {
    GameAdmin::Instance().mGameData.ExpandImageInfo.clear();
}

Task<> Choice_ExpandImage::Restore(const Data_Game& saved, const Script& startScript) {
    // Nothing is rebuilt for another action or without a saved value. A line with its own "SA_13"
    // is left to StartAction(), which would otherwise bring in a second picture over the restored
    // one.
    if (startScript.mainAction != Info().ActionType || saved.ExpandImageInfo.empty() ||
        startScript.FindParamType("SA_13"))
        co_return;
    co_await ShowPicture(saved.ExpandImageInfo, false);
}

Task<> Choice_ExpandImage::EndAction(Script nextScript) {
    co_await Action::EndAction(nextScript);
    if (mTitleBoxAnimation->IsActiveSelf()) mTitleBoxAnimation->SetTrigger("End");
    co_await mAnimation->PlayToEnd(kExpandEnd);
    // Both are hidden only after the end clip has played. Hiding the circle also lets the next
    // picture play its start clip again.
    mTitleBoxAnimation->SetActive(false);
    mCircleImg->SetActive(false);
    // During a skip the value is kept here; SkipEndAction() clears it without this test.
    if (!GameAdmin::Instance().IsSkiping) GameAdmin::Instance().mGameData.ExpandImageInfo.clear();
}

}  // namespace quillmere::action
