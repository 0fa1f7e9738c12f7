/*
 * Shows a factor through pictures and text and animates a change to it, in three variants that
 * share one base. SetFactorImage has to come first: it stores the row from which the text colour
 * and the progress values are later read, and has the variant show its pictures.
 * FactorChangeAnimation then waits for the entrance, and HoldAndLeave keeps the widget in view,
 * plays its exit and releases it.
 */
#include "story/tables/widgets/story_factor_ui.h"

#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout_group.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "story/tables/factors/story_factor_table_manager.h"

namespace quillmere::tables {

namespace {

constexpr char kTypeParameter[] = "Type";
constexpr char kEndTrigger[] = "End";

std::shared_ptr<engine::Sprite> FindSprite(std::string_view name) {
    return engine::Assets::Find<engine::Sprite>(name);
}

/// The sprite of that name; none for an empty name.
std::shared_ptr<engine::Sprite> Named(std::string_view name) {
    return name.empty() ? nullptr : FindSprite(name);
}

engine::ImageType TypeFor(const std::shared_ptr<engine::Sprite>& sprite) {
    // Slicing needs a border, which keeps its size while the middle stretches. A missing sprite
    // counts as Simple.
    return sprite && sprite->HasBorder() ? engine::ImageType::Sliced : engine::ImageType::Simple;
}

}  // namespace

QM_COMPONENT(StoryFactorUI_InfoType);
QM_COMPONENT(StoryFactorUI_NormalType);
QM_COMPONENT(StoryFactorUI_ProgressType);

void StoryFactorUI::Describe(engine::Schema<StoryFactorUI>& s) {
    QM_FIELD(mAnim);
    QM_FIELD(mIconImg);
    QM_FIELD(mViewFactorTime);
}

bool StoryFactorUI::SetFactorImage(int factorIdx) {
    mCurrentFactorTable = StoryFactorTableManager::Instance().GetStoryFactorTable(factorIdx);
    // The row is already stored at this point, so after false the widget holds the new row, or
    // none, under its earlier pictures.
    if (!mCurrentFactorTable || mCurrentFactorTable->isVisible != 1) return false;
    ShowPictures(*mCurrentFactorTable);
    return true;
}

void StoryFactorUI::ShowText(engine::Text& label, std::string_view text) const {
    if (mCurrentFactorTable) {
        label.SetColor(core::UGUIUtil::HexToColor(mCurrentFactorTable->vcTextColor));
    }
    label.SetText(text);
}

engine::Task<> StoryFactorUI::WaitForAnimation() {
    // Lets a frame pass, so that an animation triggered just before can be under way when its end
    // is awaited.
    co_await engine::NextFrame();
    co_await mAnim->Finished();
}

// Callers wait for the entrance first, so the hold counts from its end. Release comes last, after
// the exit has played.
engine::Task<> StoryFactorUI::HoldAndLeave() {
    co_await engine::Seconds(mViewFactorTime);
    mAnim->SetTrigger(kEndTrigger);
    co_await WaitForAnimation();
    Release();
}

void StoryFactorUI_InfoType::Describe(engine::Schema<StoryFactorUI_InfoType>& s) {
    s.Base<StoryFactorUI>();
}

void StoryFactorUI_InfoType::ShowPictures(const StoryFactorTable& factor) {
    mIconImg->ShowPictureAtNativeSize(FindSprite(factor.vcIconFileName));
}

engine::Task<> StoryFactorUI_InfoType::FactorChangeAnimation(int, int) {
    co_await WaitForAnimation();
    co_await HoldAndLeave();
}

void StoryFactorUI_NormalType::Describe(engine::Schema<StoryFactorUI_NormalType>& s) {
    s.Base<StoryFactorUI>();
    QM_FIELD(mUIImg);
    QM_FIELD(mLayoutGroup);
    QM_FIELD(mText);
}

void StoryFactorUI_NormalType::ShowPictures(const StoryFactorTable& factor) {
    // Both pictures are shown, the template's own for a name that is empty or names nothing,
    // before a missing one ends the step: one widget shows every factor of a notice in turn.
    const auto frame = Named(factor.vcUIFileName);
    const auto icon = Named(factor.vcIconFileName);
    mUIImg->ShowPicture(frame, engine::NoPicture::Own, TypeFor(frame));
    mIconImg->ShowPictureAtNativeSize(icon, engine::NoPicture::Own, TypeFor(icon));
    // The frame is checked before the icon. The first name that is set but finds no sprite is
    // logged and ends the step, with the padding left as it was; an empty name is no error.
    for (const auto& [sprite, name] :
         {std::pair{frame, &factor.vcUIFileName}, {icon, &factor.vcIconFileName}}) {
        if (sprite || name->empty()) continue;
        engine::LogError("StoryFactorUI_NormalType : 스프라이트가 없습니다. (" + *name + ")");
        return;
    }

    // Asks for the picture on show, not `frame`, because an empty name leaves the template's own,
    // whose border counts too.
    if (const auto& shown = mUIImg->GetSprite()) {
        engine::Padding padding = mLayoutGroup->GetPadding();
        // Keeps the content clear of the frame's ends: a left border of 12.4 gives a padding of
        // 12.
        padding.left = static_cast<float>(engine::RoundToInt(shown->Border().left));
        padding.right = static_cast<float>(engine::RoundToInt(shown->Border().right));
        mLayoutGroup->SetPadding(padding);
    }
}

void StoryFactorUI_NormalType::SetFactorText(std::string_view factorText) {
    ShowText(*mText, factorText);
}

engine::Task<> StoryFactorUI_NormalType::FactorChangeAnimation(int animationType, int) {
    // Set before the wait, whose first frame gives the animator time to take it up.
    mAnim->SetInteger(kTypeParameter, animationType);
    co_await WaitForAnimation();
    co_await HoldAndLeave();
}

void StoryFactorUI_ProgressType::Describe(engine::Schema<StoryFactorUI_ProgressType>& s) {
    s.Base<StoryFactorUI>();
    QM_FIELD(mUIImg);
    QM_FIELD(mProgressBarBg);
    QM_FIELD(mProgressTextBg);
    QM_FIELD(mText);
    QM_FIELD(mFactorUpgradeTime);
}

void StoryFactorUI_ProgressType::ShowPictures(const StoryFactorTable& factor) {
    mUIImg->ShowPicture(FindSprite(factor.vcUIFileName));
    const auto icon = Named(factor.vcIconFileName);
    mIconImg->ShowPicture(icon, engine::NoPicture::Own, TypeFor(icon));
    mProgressBarBg->ShowPicture(FindSprite("progress_bar_bg"));
    mProgressTextBg->ShowPicture(FindSprite("progress_box"));
}

void StoryFactorUI_ProgressType::SetFactorText(std::string_view factorText) {
    ShowText(*mText, factorText);
}

void StoryFactorUI_ProgressType::SetOthers(float thing) {
    mUIImg->SetFillAmount(thing);
}

engine::Task<> StoryFactorUI_ProgressType::FactorChangeAnimation(int animationType, int change) {
    if (!mCurrentFactorTable) co_return;
    const auto value = static_cast<float>(mCurrentFactorTable->value);
    // The row already holds the new value, so the old one is worked back: 30 after a change of +10
    // starts the bar at the fraction for 20.
    const float previous = mCurrentFactorTable->Fraction(value - static_cast<float>(change));
    const float current = mCurrentFactorTable->Fraction(value);
    // Set before the entrance, so that the bar comes in at its old length.
    SetOthers(previous);
    mAnim->SetInteger(kTypeParameter, animationType);
    co_await WaitForAnimation();

    // A change that leaves the fraction where it was skips the filling and its waiting time.
    for (float elapsed = 0; previous != current && elapsed < mFactorUpgradeTime;) {
        // Time is added before drawing, so the last step has a ratio of at least 1 and does not
        // stop short: with 0.5 s to fill and frames of 0.2 s, the ratios are 0.4, 0.8 and 1.2.
        elapsed += engine::GetTime().delta;
        SetOthers(engine::Lerp(previous, current, elapsed / mFactorUpgradeTime));
        co_await engine::NextFrame();
    }
    co_await HoldAndLeave();
}

}  // namespace quillmere::tables
