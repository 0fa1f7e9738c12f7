/*
 * Fills and types a speech box, and blends its look between speech and thought. Initialize makes
 * the box's own material, on which UseThinkTheme and OnEnable set the blend weight, so it comes
 * first. For a line, SetTextSetting fills the name plate, SetText stores the text with nothing
 * visible and shows or hides the box, and StartEvent then reveals it. EndEvent resets both labels
 * to a space.
 */
#include "story/commands/dialogue/speaker_text_box.h"

#include "core/debug.h"
#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/base/strings.h"
#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"
#include "story/commands/skin.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/managers/ui_table_manager.h"
#include "ui/layout/animated_content_size_fitter.h"
#include "ui/text/text_ex.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using tables::kNotSet;

namespace {

constexpr char kThinkWeight[] = "_Lerp_Fade_1";

Color BoxColor(std::string_view element) {
    return tables::UITableManager::Instance().Get_Color("TextBox", element);
}

}  // namespace

QM_COMPONENT(SpeakerTextBox);

void SpeakerTextBox::Describe(Schema<SpeakerTextBox>& s) {
    QM_FIELD(mIsLeft);
    QM_FIELD(mNameGo);
    QM_FIELD(mTails);
    QM_FIELD(mAnimator);
    QM_FIELD(mTextBox);
    QM_FIELD(mNameDeco);
    QM_FIELD(mThinkTails);
    QM_FIELD(mName);
    QM_FIELD(mText);
}

void SpeakerTextBox::Initialize() {
    mAnimatedFitter = GetComponent<ui::AnimatedContentSizeFitter>();
    // The clone keeps this box's blend weight from changing a material that other images may use.
    mMaterial = mTextBox->GetMaterial()->Clone();
    mMaterial->SetFloat(kThinkWeight, 0);
    if (const auto bubble = Assets::Find<Sprite>("c_talk_box_think1")) {
        mMaterial->SetTexture("_NewTex_1", bubble->GetTexture());
    }
    mTextBox->SetMaterial(mMaterial);
    mTextBox->SetImageType(ImageType::Sliced);
    Skin(mTextBox, "c_talk_box1");
    Skin(mNameDeco, "c_talk_box_deco");
    mNameDeco->SetEnabled(mNameDeco->GetSprite() != nullptr);
    for (std::size_t i = 0; i < mThinkTails.size(); ++i) {
        Skin(mThinkTails[i], Format("c_talk_box_tail{0}", i + 1));
    }
    mText->SetColor(BoxColor("ScriptText"));
    EndEvent();
}

// May run before Initialize, hence the check on the material. The weight jumps straight to the
// requested theme, 0 or 1, without a fade.
void SpeakerTextBox::OnEnable() {
    mAnimator->SetBool("isOn", mIsMind);
    mAnimator->SetBool("isLeft", mIsLeft);
    if (mMaterial) mMaterial->SetFloat(kThinkWeight, mIsMind);
}

// A row from the table brings the tail and its own name colour. Character 12 with an empty name
// shows the table's full name; with "Guard" it shows "Guard", still in the row's colour. Character
// 0 with "Guard" has no tail and the default colour.
std::optional<std::string> SpeakerTextBox::SetTextSetting(int character, const std::string& name) {
    const auto row = character > 0
                         ? tables::CharacterTableManager::Instance().GetCharacterInfo(character)
                         : nullptr;
    mTails->SetActive(row != nullptr);
    if (row) {
        const bool hasOwnName = !name.empty() && name != kNotSet;
        ShowName(hasOwnName ? name : row->GetCharacterFullName(),
                 row->NameColor().value_or(BoxColor("NameText")));
    } else if (name != kNotSet) {
        ShowName(name, BoxColor("NameText"));
    } else {
        mNameGo->SetActive(false);
        return std::nullopt;
    }
    // Read back from the label, so the caller gets the name after ReplaceString has been applied.
    return mName->GetText();
}

void SpeakerTextBox::ShowName(const std::string& name, Color color) {
    mNameGo->SetActive(true);
    mName->SetText(Scene_Story::ReplaceString(name));
    mName->SetColor(color);
    mNameDeco->SetColor(color);
}

void SpeakerTextBox::SetText(const std::string& text) {
    mText->SetText(Scene_Story::ReplaceString(text));
    mText->SetVisibleTextLength(0);
    // Tests the text after replacement, so a line whose placeholders leave nothing behind hides
    // the box too.
    SetActive(!IsBlank(mText->GetText()));
}

// A blank line returns at once, since SetText has hidden the box and waiting for it would only use
// up the two seconds. For other lines the box may become active a little later; if it is still
// inactive at the deadline, an error is logged and nothing is typed.
Task<> SpeakerTextBox::StartEvent() {
    constexpr double kPatience = 2;
    if (IsBlank(mText->GetText())) co_return;
    const double deadline = GetTime().realNow + kPatience;
    co_await Until([&] { return IsActive() || GetTime().realNow >= deadline; });
    if (!IsActive()) co_return Debug::LogErrorFormat("{0} : StartEvent 실패", "SpeakerTextBox");
    co_await mText->AnimateType(*classic::StoryData::TypingSecond);
}

void SpeakerTextBox::EndEvent() {
    mName->SetText(" ");
    mText->SetText(" ");
}

Task<> SpeakerTextBox::UseThinkTheme(bool on, float seconds) {
    mIsMind = on;
    mAnimator->SetBool("isOn", on);
    mAnimator->SetBool("isLeft", mIsLeft);
    // A change that is still under way may be heading the other way.
    if (mUseThinkTheme == on && !IsTweening(*this)) co_return;
    KillTweens(*this);
    if (seconds > 0) {
        co_await TweenMaterialFloat(*this, mMaterial, kThinkWeight, on, seconds)
            .SetEase(Ease::Linear);
    } else {
        mMaterial->SetFloat(kThinkWeight, on);
    }
    // Set only once the fade has ended. If a fade to true is interrupted halfway by a call with
    // false, this field is still false and equals the request; only the IsTweening test keeps that
    // call from returning early and leaving the fade to run to 1.
    mUseThinkTheme = mIsMind;
}

}  // namespace quillmere::commands
