/*
 * Flashes a notification over a blurred stage and holds it until the next row. The last letter of
 * the icon's sprite name picks the animator trigger, and mCurrentAnimType keeps that letter so
 * that the end step fires the same trigger again to leave. Blur and animation run side by side,
 * with the waits placed so that neither is cut short.
 */
#include "story/commands/phone/alarm_line.h"

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/base/format.h"
#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"

namespace quillmere::commands {

using namespace engine;
using classic::ScriptRow;

namespace {

constexpr float kBlurIn = 0.25f;
constexpr float kBlurOut = 0.35f;
constexpr float kShown = 1.5f;
constexpr float kBlurred = 2;
/// The shader's kind that blurs.
constexpr float kBlurType = 2;

}  // namespace

QM_COMPONENT(AlarmLine);

void AlarmLine::Describe(Schema<AlarmLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mIconSpt);
    QM_FIELD(mBlurImg);
    QM_FIELD(mIconImg);
    QM_FIELD(mCircle);
    QM_FIELD(mCircleAnim);
    QM_FIELD(mAnim);
}

void AlarmLine::Initialize() {
    // Cloned because the blur scale is tweened on it, which would otherwise change the loaded
    // material.
    const auto blur =
        Assets::Current().BuiltIn().Load<Material>("Material/UlvoBlurSepiaGray")->Clone();
    blur->SetFloat("_Type", kBlurType);
    blur->SetFloat("_BlurScale", 0);
    mBlurImg->SetMaterial(blur);
    ShowIcon(false);
}

void AlarmLine::ShowIcon(bool shown) {
    for (const Ref<Image>& image : {mIconImg, mCircle, mCircleAnim}) image->SetEnabled(shown);
}

Task<> AlarmLine::StartEventCoroutine(ScriptRow row) {
    // A number outside the list changes no icon, and the row still plays.
    if (row->Int_1 >= 0 && row->Int_1 < static_cast<int>(mIconSpt.size())) {
        mIconImg->SetSprite(mIconSpt[row->Int_1]);
        ShowIcon(true);
    }
    TweenMaterialFloat(*this, mBlurImg->GetMaterial(), "_BlurScale", kBlurred, kBlurIn);
    // A sprite named "icon_C" gives "C", and so the state "AlarmLine_Start_C". The empty-name test
    // keeps size() - 1 from wrapping.
    if (const auto& sprite = mIconImg->GetSprite(); sprite && !sprite->Name().empty()) {
        mCurrentAnimType = sprite->Name().substr(sprite->Name().size() - 1);
    }
    mAnim->SetTrigger(mCurrentAnimType);
    const std::string starting = Format("AlarmLine_Start_{0}", mCurrentAnimType);
    // A frame passes before the first look, so the animator can act on the trigger.
    do {
        co_await EndOfFrame();
    } while (mAnim->GetState().name == starting);
    co_await Seconds(kShown);
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> AlarmLine::EndEventCoroutine(ScriptRow nextRow) {
    mAnim->SetTrigger(mCurrentAnimType);
    do {
        co_await EndOfFrame();
    } while (mAnim->IsPlaying());
    TweenMaterialFloat(*this, mBlurImg->GetMaterial(), "_BlurScale", 0, kBlurOut);
    // The tween itself isn't awaited, so this wait has to match its length.
    co_await Seconds(kBlurOut);
    // Back to the default letter, for a later row that brings no icon.
    mCurrentAnimType = "B";
    mOffGo = true;
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

}  // namespace quillmere::commands
