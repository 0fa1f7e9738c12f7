/*
 * Lets the player name a character in the middle of a chapter. StartAction reads the line's
 * "SA_36" fields, brings in the figure and a message, opens the input box and then waits for
 * mActionComplete. A press runs from BoxIn through FillGauge to mAction, which starts one Confirm
 * at a time. Only a name change that goes through sets mActionComplete; after a refused name or a
 * failed request the box stays open for another try. StartAction takes touch away and EndAction
 * gives it back, so the two have to run as a pair.
 */
#include "story/action/naming/user_info_name.h"

#include "core/debug.h"
#include "core/words/banned_word_helper.h"
#include "engine/anim/animation.h"
#include "engine/anim/skeleton/skeleton_holder.h"
#include "engine/anim/tween.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/regex.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/text/input_field.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "session/cache_data_manager.h"
#include "story/action/characters/character_game.h"
#include "story/action/characters/data_character.h"
#include "story/action/characters/figure_tracks.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/action/stage/camera_game.h"
#include "ui/text/text_ex.h"
#include "ui/text/toast.h"
#include "ui/widgets/press_gauges.h"

namespace quillmere::action {
namespace {

using engine::Task;

/// The fields of "SA_36".
enum Field { kCharacter = 0, kType, kSurHint, kNameHint, kTitle, kButton };
// Positions in mInputField, so the fields have to be listed in this order in the scene. The hints
// in "SA_36" come the other way round, surname first.
enum FieldIndex { kFirstName = 0, kSurname = 1 };

constexpr int kGlobalLength = 12;
constexpr int kKoreanLength = 7;
/// What the filter keeps of the field's length.
constexpr int kFilterMargin = 2;

constexpr float kFigureFadeSeconds = 0.15f;
constexpr float kPauseSeconds = 0.3f;
constexpr float kMessageFadeSeconds = 0.3f;
constexpr float kMessageSeconds = 2;
constexpr char kOpenClip[] = "UseInfo_Name_Start";
constexpr char kCloseClip[] = "UseInfo_Name_End";

}  // namespace

QM_COMPONENT(UserInfo_Name);

void UserInfo_Name::Describe(engine::Schema<UserInfo_Name>& s) {
    s.Base<Action>();
    QM_FIELD(mMessageCanvasGroup);
    QM_FIELD(mUserInfoCanvas);
    QM_FIELD(mCanvas);
    QM_FIELD(mAnimation);
    QM_FIELD(mRightGauge);
    QM_FIELD(mLeftGauge);
    QM_FIELD(mInputField);
    QM_FIELD(mTitleText);
    QM_FIELD(mBtnText);
    QM_FIELD(mRespawnPos);
    QM_METHOD(BoxIn);
    QM_METHOD(BoxOut);
}

void UserInfo_Name::Init(const ActionInfo& info) {
    Action::Init(info);
    mCanvas->SetMode(engine::RenderMode::Camera);
    mCanvas->SetWorldCamera(Camera_Game::Instance().mCamera);
    mCanvas->SetSortingLayer("MainAction");
    Reset();
}

// Clearing mAction makes a press do nothing until StartAction sets it again, after the box has
// opened.
void UserInfo_Name::Reset() {
    mAction = nullptr;
    ui::SetUpPressGauges(mLeftGauge, mRightGauge);
    mMessageCanvasGroup->SetAlpha(0);
    mAnimation->SetActive(false);
}

void UserInfo_Name::Activate() {
    mUserInfoCanvas->SetBlocksRaycasts(true);
}

// Only stops the canvas from taking input; it stays visible.
void UserInfo_Name::Deactivate() {
    mUserInfoCanvas->SetBlocksRaycasts(false);
}

// The limit is in UTF-16 units and applies after the removal: "Ann Lee" with a limit of 5 becomes
// "AnnLe". Since everything beyond the basic plane has gone by then, the cut cannot split a
// surrogate pair.
std::string UserInfo_Name::Filtered(std::string_view typed, int limit) {
    std::u32string text = engine::ToUtf32(typed);
    // Pictographs lie beyond the basic plane, and take two units of a field's length.
    std::erase_if(text, [](char32_t c) {
        return c == U' ' || c > U'\uFFFF' || (c >= U'\u1F30' && c <= U'\u1F5F');
    });
    return engine::Utf16Truncate(engine::ToUtf8(text), limit);
}

// Returns the key of the message to show, or nothing if the name may be used. Confirm passes
// surname and first name joined, so a banned word that spans both is found. The Korean check takes
// Latin letters and whole syllables; a digit or a single jamo such as ㄱ is refused.
std::optional<std::string> UserInfo_Name::Refusal(const std::string& names, bool korean) {
    static const engine::Regex kNotALetter("[^a-zA-Z가-힣]");
    if (core::BannedWordHelper::Filter(names) != names) return "{not_use_banned_word}";
    if (korean && kNotALetter.IsMatch(names)) return "{not_use_incompletion}";
    return std::nullopt;
}

// A field that is empty or holds only whitespace gives its hint, so confirming an untouched box
// takes the suggested name.
std::string UserInfo_Name::TypedOrHint(const engine::InputField& field) {
    if (!engine::Trim(field.GetText()).empty()) return field.GetText();
    return field.Placeholder()->GetText();
}

std::string UserInfo_Name::GetSur() const {
    return TypedOrHint(*mInputField.at(kSurname));
}

std::string UserInfo_Name::GetName() const {
    return TypedOrHint(*mInputField.at(kFirstName));
}

// The field takes 7 characters in Korean and 12 otherwise, while the filter keeps 5 and 10. The
// handler is removed before it is added because this runs for each naming line, and handlers would
// otherwise pile up.
void UserInfo_Name::LimitFields() {
    const bool korean = !session::CacheDataManager::Instance().isGlobal();
    const int length = korean ? kKoreanLength : kGlobalLength;
    for (const auto& field : mInputField) {
        field->SetCharacterLimit(length);
        field->onValueChanged.Remove(*this);
        field->onValueChanged.Add(
            *this, [field, limit = length - kFilterMargin](const std::string& typed) {
                const std::string kept = Filtered(typed, limit);
                // Written back without notifying, or the change would call this handler again.
                if (kept != typed) field->SetTextWithoutNotify(kept);
            });
        field->SetTextWithoutNotify("");
    }
}

Task<> UserInfo_Name::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    const auto naming = currentScript.FindParamType("SA_36");
    if (!naming) co_return;

    GameAdmin::Instance().ChangeTouchState(false);
    Reset();
    mActionComplete = false;
    // All six fields have to be present: at() throws on a shorter line.
    const auto fields = GameUtility::Split(naming->param, SplitType::Comma);
    const int character = engine::ParseInt(fields.at(kCharacter));
    int type = engine::ParseInt(fields.at(kType));
    mTitleText->SetText(GameUtility::ReplaceString(fields.at(kTitle)));
    mBtnText->SetText(GameUtility::ReplaceString(fields.at(kButton)));
    LimitFields();
    mInputField[kFirstName]->Placeholder()->SetText(
        GameUtility::ReplaceString(fields.at(kNameHint)));
    mInputField[kSurname]->Placeholder()->SetText(GameUtility::ReplaceString(fields.at(kSurHint)));

    // Character 0 means that no figure is shown; a short pause takes its place.
    if (character == 0) {
        co_await engine::Seconds(kPauseSeconds);
    } else {
        co_await ShowCharacter(character);
    }
    co_await ShowMessage();

    // Any other type would leave the button without an operation, and the chapter locked.
    if (type != static_cast<int>(InputType::FullName) &&
        type != static_cast<int>(InputType::FirstName)) {
        Debug::LogWarningFormat("UserInfo_Name : input type {0} asks for the first name only.",
                                type);
        type = static_cast<int>(InputType::FirstName);
    }
    const InputType input{type};
    mInputField[kSurname]->SetActive(input == InputType::FullName);
    mAnimation->SetActive(true);
    co_await mAnimation->PlayToEnd(kOpenClip);

    // Set only after the opening clip, so earlier presses have no effect. The flag is shared
    // because the press handler and the running task both use it, and Reset may drop the handler
    // while the task still has to clear it.
    auto sending = std::make_shared<bool>(false);
    mAction = [this, input, character, sending] {
        if (*sending) return;
        *sending = true;
        // The coroutine gets its values as parameters, not captures: captures live in the lambda,
        // which is gone once this statement ends, while Confirm may still be waiting.
        StartTask([](UserInfo_Name& self, InputType input, int character,
                     std::shared_ptr<bool> sending) -> Task<> {
            co_await self.Confirm(input, character);
            *sending = false;
        }(*this, input, character, sending));
    };
    while (!mActionComplete) co_await engine::NextFrame();
}

// The figure is kept at scale zero and transparent until its dresses are on, so it is not seen
// half built.
Task<> UserInfo_Name::ShowCharacter(int idx) {
    const auto object =
        engine::Object::Create(engine::Format("Character_Game_{0}", idx), mRespawnPos);
    object->GetTransform().SetLocalScale(engine::Vec2(0));
    object->AddComponent<engine::SkeletonAnimation>()->SetSortingLayer("Character");
    mCharacter = object->AddComponent<Character_Game>();
    mCharacter->mCurrentCharactIdx = idx;
    mCharacter->Init(Data_Character::Instance().GetCharacterData(idx), true);
    if (!mCharacter->skeletonDataAsset()) {
        object->Destroy();
        throw std::runtime_error(engine::Format("Character {0} has no skeleton.", idx));
    }
    // SetDresses reports its end through a callback; the future turns that into something this
    // task can wait on.
    const engine::Future<bool> repacked;
    mCharacter->SetAlpha(0);
    mCharacter->SetDresses(
        true, [done = repacked.Setter()] { done(true); },
        Data_Character::Instance().GetCombineSkin(idx).SkinInfo);
    co_await repacked.Or(false);

    object->GetTransform().SetLocalScale(engine::Vec2(Data_Const::CharacterScale));
    // The figure's own offset is taken off, scaled like the figure, so that it stands on the
    // centre point and not beside it. An offset of 2 at a scale of 0.5 would move the object by 1.
    object->GetTransform().SetWorldPosition(
        Camera_Game::Instance().GetCharacterPostion(Position::Center) -
        mCharacter->SpinePosition() * Data_Const::CharacterScale);
    mCharacter->SetAnimation(figure::kBodyTrack, figure::kIdle, true);
    co_await mCharacter->AlphaFade(1, kFigureFadeSeconds);
    co_await engine::Seconds(kPauseSeconds);
}

// Of the two seconds, 0.3 go on the fade in and 1.7 are at full strength. With the fade out the
// whole takes about 2.3 seconds.
Task<> UserInfo_Name::ShowMessage() {
    // The message's two seconds count from the start of its fade.
    engine::TweenFade(mMessageCanvasGroup, 1, kMessageFadeSeconds);
    co_await engine::Seconds(kMessageSeconds);
    engine::TweenFade(mMessageCanvasGroup, 0, kMessageFadeSeconds);
    co_await engine::Seconds(kMessageFadeSeconds);
}

// There is no hold to wait for, so the action runs directly. The assertion stops the build if a
// fill time is ever set, since this code would ignore it.
Task<> UserInfo_Name::FillGauge() {
    static_assert(Data_Const::LongTapFillTime == 0, "a press counts at once");
    ui::FillPressGauges(mLeftGauge, mRightGauge, 0);
    if (mAction) mAction();
    co_return;
}

void UserInfo_Name::BoxIn() {
    mGaugeRoutine.Stop();
    mGaugeRoutine = StartTask(FillGauge());
}

// Once the routine has ended its action has run, and letting go changes nothing.
void UserInfo_Name::BoxOut() {
    if (!mGaugeRoutine.IsRunning()) return;
    mGaugeRoutine.Stop();
    ui::FillPressGauges(mLeftGauge, mRightGauge, 0);
}

Task<> UserInfo_Name::Confirm(InputType type, int character) {
    const bool full = type == InputType::FullName;
    const std::string name = GetName();
    // When only the first name is asked for, GetSur must not be called: the hidden field is empty
    // and would send its hint as the surname.
    const std::string sur = full ? GetSur() : std::string();
    if (const auto refusal =
            Refusal(sur + name, !session::CacheDataManager::Instance().isGlobal())) {
        ui::Toast(*refusal);
        co_return;
    }
    const auto sent = co_await net::NetworkManager::Instance().ChangeCharacterName(
        character, sur, name, std::string(), true);
    if (sent) mActionComplete = true;
}

// The figure fades while the box closes. The wait covers the figure's fade and the loop the rest
// of the clip, so neither is cut off when the box is hidden and the figure destroyed. There is no
// figure when the line named character 0.
Task<> UserInfo_Name::EndAction(Script nextScript) {
    co_await Action::EndAction(nextScript);
    GameAdmin::Instance().ChangeTouchState(true);
    if (mCharacter) mCharacter->StartTask(mCharacter->AlphaFade(0, kFigureFadeSeconds));
    mAnimation->Play(kCloseClip);
    co_await engine::Seconds(kFigureFadeSeconds);
    while (mAnimation->IsPlaying()) co_await engine::NextFrame();
    mAnimation->SetActive(false);
    if (mCharacter) mCharacter->GetObject().Destroy();
    mCharacter = nullptr;
}

}  // namespace quillmere::action
