/*
 * Runs a title's own choice on a stage object cloned from that title's template.
 * Choice_Custom::StartAction fetches the stage, lets Choice_CustomObj deal the "SA_5" entries out
 * to its buttons, waits for an accepted press, and plays the stage out. The stage and its buttons
 * are kept between lines, and a button's own active flag tells whether it is taken. Everything
 * shown must therefore be switched off again before the line ends.
 */
#include "story/action/choice/choice_custom.h"

#include <algorithm>

#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/delivery/asset_manager.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"

namespace quillmere::action {
namespace {

using engine::Task;

/// The fields of a custom entry.
enum Field { kNode = 0, kColour, kFontSize, kBox, kParticle, kText = 6 };

constexpr char kButtonTemplate[] = "Choice_CustomType";

}  // namespace

// ---- Choice_CustomType

QM_COMPONENT(Choice_CustomType);

void Choice_CustomType::Describe(engine::Schema<Choice_CustomType>& s) {
    s.Base<Choice_Base>();
    QM_FIELD(mTextBox);
    QM_FIELD(mText);
    QM_FIELD(mSelectParticle);
}

void Choice_CustomType::SetChoice(std::string choiceIdx, std::string param) {
    const auto fields = GameUtility::Split(param, SplitType::Comma);
    // kText is 6, so a list of six fields is refused and one of seven passes. The check comes
    // before any field is read by index.
    if (fields.size() <= kText) throw std::runtime_error("A custom choice needs seven fields.");
    RebindParticle(mSelectParticle);
    // Clearing has to come before the two assignments below, which it would otherwise wipe out. It
    // also drops a press left from an earlier line.
    ClearChoice();
    mCurrentChoiceInfo.NodeIdx = std::move(choiceIdx);
    mCurrentChoiceInfo.NodeName = fields[kNode];

    mText->SetText(GameUtility::ReplaceString(fields[kText]));
    mText->SetColor(core::UGUIUtil::HexToColor(fields[kColour]));
    mText->SetFontSize(engine::ParseInt(fields[kFontSize]));
    const auto box = session::AssetManager::Instance().getSprite(fields[kBox]);
    mTextBox->SetSprite(box);
    // An unknown box name gives no sprite, and the box then keeps the size it had.
    if (box) mTextBox->GetTransform().SetSize(box->Size());

    mSelectParticle->SetActive(false);
    // The flag is merely remembered here. The particle stays off until SetParticle is called on
    // the button that was chosen.
    mUseParticle = engine::ParseBool(fields[kParticle]);
    // Being active marks the button as taken, so SetObject's search for the next entry passes it
    // over.
    SetActive(true);
}

void Choice_CustomType::SetParticle() {
    mSelectParticle->SetActive(mUseParticle);
}

// ---- Choice_CustomObj

QM_COMPONENT(Choice_CustomObj);

void Choice_CustomObj::Describe(engine::Schema<Choice_CustomObj>& s) {
    QM_FIELD(mRespawnPos);
    QM_FIELD(mAnim);
    QM_FIELD(mChoices);
}

void Choice_CustomObj::SetObject(const std::string& choiceParam) {
    // Switching every button off returns the whole pool before the entries are dealt out. With two
    // buttons and three entries, the first two are reused and a third is cloned and kept; a later
    // line with two entries leaves that third one hidden.
    for (const auto& button : mChoices) button->SetActive(false);
    const auto entries = GameUtility::Split(choiceParam, SplitType::Slash);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The search relies on the button's own flag, because on a reused stage this runs while
        // the stage itself is still inactive.
        auto free = std::ranges::find_if(
            mChoices, [](const auto& button) { return !button->IsActiveSelf(); });
        engine::Ref<Choice_CustomType> button;
        if (free != mChoices.end()) {
            button = *free;
        } else {
            const auto original = session::AssetManager::Instance().getTemplate(kButtonTemplate);
            if (!original) throw std::runtime_error("The custom choice has no button template.");
            button = original->Clone(mRespawnPos)->GetComponent<Choice_CustomType>();
            mChoices.push_back(button);
        }
        button->SetChoice(std::to_string(i), entries[i]);
    }
}

bool Choice_CustomObj::IsSelected() const {
    return std::ranges::any_of(mChoices, [](const auto& button) { return button->mIsSelected; });
}

// ---- Choice_Custom

QM_COMPONENT(Choice_Custom);

// The stage is cloned on first use and kept for later lines. For a TitleSeq of 12 the template is
// "title12_choice_custom"; a title without one throws here.
engine::Ref<Choice_CustomObj> Choice_Custom::CustomObject() {
    if (mCustomObj) return mCustomObj;
    const std::string name = engine::Format("title{0}_choice_custom", GameAdmin::TitleSeq());
    const auto original = session::AssetManager::Instance().getTemplate(name);
    if (!original) throw std::runtime_error(name + " is not in the bundles.");
    mCustomObj = original->Clone(&GetObject())->GetComponent<Choice_CustomObj>();
    return mCustomObj;
}

Task<> Choice_Custom::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    GameAdmin& admin = GameAdmin::Instance();
    admin.ChangeTouchState(false);
    const auto custom = CustomObject();
    const auto entries = currentScript.FindParamType("SA_5");
    if (!entries) {
        // A line without "SA_5" has nothing to wait for, so touch is given back and the story sent
        // on at once.
        admin.ChangeTouchState(true);
        admin.mContinueNext = true;
        co_return;
    }

    custom->SetObject(entries->param);
    custom->SetActive(true);
    // The buttons come in with the object, and take no press before it stands in full.
    co_await engine::EndOfFrame();
    while (custom->mAnim->IsPlaying()) co_await engine::NextFrame();
    co_await TakePressesOnceShown({custom->mChoices.begin(), custom->mChoices.end()});

    engine::Ref<Choice_CustomType> chosen;
    while (!chosen) {
        co_await engine::EndOfFrame();
        const auto pressed = std::ranges::find_if(
            custom->mChoices, [](const auto& button) { return button->mIsSelected; });
        if (pressed == custom->mChoices.end()) continue;
        const auto button = *pressed;
        // Select returns after a refusal too. chosen is set on acceptance alone, so a refused
        // press leads back into the wait.
        if (!button->mSelectIng && !button->mSelectEnd) co_await button->Select();
        if (button->mSelectEnd) chosen = button;
    }

    chosen->SetParticle();
    custom->mAnim->SetTrigger("End");
    co_await engine::EndOfFrame();
    while (custom->mAnim->IsPlaying()) co_await engine::NextFrame();

    // The buttons are put away once the closing animation has ended, so they stay visible through
    // it. Resetting them forgets the press, which the next line's loop would otherwise find
    // straight away.
    for (const auto& button : custom->mChoices) {
        button->SetActive(false);
        button->ResetChoice();
    }
    custom->SetActive(false);
    admin.ChangeTouchState(true);
    admin.mContinueNext = true;
}

}  // namespace quillmere::action
