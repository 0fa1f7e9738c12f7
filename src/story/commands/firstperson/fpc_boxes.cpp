/*
 * Draws and drives the two speech boxes of a conversation row, and shades the figures on the
 * stage. Both boxes share a base that blends a plain and a thinking picture in one material,
 * colours the name and types the text. InsertImage has to run before a row reaches a box, because
 * it creates the material that the look changes write to. StartConversation then compares the row
 * with the look, talker or side kept from the previous row, and either sets the box up anew or
 * only replaces the text. ResetBox clears that kept state, so the next row is set up in full.
 */
#include "story/commands/firstperson/fpc_boxes.h"

#include <cmath>

#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/mask.h"
#include "engine/canvas/mesh_effects.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/assets.h"
#include "engine/scene/schema.h"
#include "records/user/character_server_table.h"
#include "session/delivery/asset_manager.h"
#include "story/classic/overlays/story_popup_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"
#include "story/commands/dialogue/speaker.h"
#include "story/commands/firstperson/first_person_conversation_line.h"
#include "story/commands/skin.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/managers/ui_table_manager.h"
#include "ui/layout/animated_content_size_fitter.h"
#include "ui/text/text_ex.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;
using tables::CharacterTableManager;
using tables::ScriptTable;
using LogType = classic::PopupBackLog::LogType;

namespace {

using classic::StoryEvent;

// Shader weight of the thinking picture: 0 shows the plain box, 1 the thinking one, and values
// between blend the two.
constexpr char kThinkWeight[] = "_Lerp_Fade_1";
// Costume text for a row whose String_6 has no second part.
constexpr std::string_view kNoParts = "-2,-2,-2,-2,-2,-2,-2,-2,-2,-2";
// Kept as the talker after a reset. It must differ from 0, which TalkerOf returns for a speaker
// without a character.
constexpr int kNoTalker = 999;
// Seconds for a full change between the plain and the thinking look; a change that starts part-way
// takes proportionally less.
constexpr float kLookChange = 0.5f;
constexpr Color kGray{0.5f, 0.5f, 0.5f, 1};

Color BoxColor(std::string_view element) {
    return tables::UITableManager::Instance().Get_Color("TextBox", element);
}

// An unused cell becomes an empty string, which the callers rely on: a blank name hides the name
// and its decoration, and a blank text hides the talk box.
std::string Replaced(const std::string& cell) {
    return classic::StoryEvent::IsUseData(cell) ? Scene_Story::ReplaceString(cell) : "";
}

/// The talker, the first part of `String_6`; as for the line, a part that is no number stands
/// for a speaker without a character.
int TalkerOf(const ScriptTable& row) {
    return TryParseInt(Split(row.String_6, classic::StoryData::mSlash).front()).value_or(0);
}

// Without a hero record nobody counts as the hero, so such lines are logged as TYPE_B.
bool IsHero(int character) {
    const auto hero = CharacterTableManager::Instance().GetHeroServerTable();
    return hero && hero->Seq_character == character;
}

FPC_TextBoxType StoredLook(int cell) {
    return cell == 0 ? FPC_TextBoxType::Normal : FPC_TextBoxType::Think;
}

}  // namespace

// ---- FpcCharacter

QM_COMPONENT(FpcCharacter);

void FpcCharacter::Describe(Schema<FpcCharacter>& s) {
    s.Base<Character>();
    QM_FIELD(mColorFadeTime);
}

// Starts the tweens and returns at once; the result is the time they take, so that a caller can
// wait for it.
float FpcCharacter::TweenTo(Color color) {
    // Every picture of the figure, the closed eyes included, takes the shade and keeps its own
    // alpha, which the blink and the fades go on setting meanwhile.
    std::vector<Ref<Graphic>> pictures(mPart.begin(), mPart.end());
    pictures.insert(pictures.end(), {mEyeOff, mScreenShotCharacter, mFinalImage});
    for (const Ref<Graphic>& picture : pictures) {
        if (!picture) continue;
        const Color from = picture->GetColor();
        // Only the colour comes from the tween: the alpha is read from the picture at each step,
        // so a fade running at the same time is not overwritten. The picture is tested again
        // because it may be gone before the tween ends.
        TweenValue(*this, from, color.WithAlpha(from.a), mColorFadeTime, [picture](Color c) {
            if (picture) picture->SetColor(c.WithAlpha(picture->Alpha()));
        });
    }
    return mColorFadeTime;
}

float FpcCharacter::SetWhite() {
    return TweenTo(Color::White());
}

float FpcCharacter::SetGray() {
    return TweenTo(kGray);
}

// Does nothing while the parts are already showing, so a different partInfo passed then has no
// effect.
void FpcCharacter::UsePartCharacter(int idx, std::string partInfo) {
    if (mPartParent->IsActiveSelf()) return;
    SetUseCombinedTexture(false);
    StartEyeAnimation(idx, std::move(partInfo));
}

// ---- FpcBox

QM_COMPONENT(FpcBox);

void FpcBox::Describe(Schema<FpcBox>& s) {
    QM_FIELD(mTalkBox);
    QM_FIELD(mDeco);
    QM_FIELD(mName);
    QM_FIELD(mScriptText);
    QM_FIELD(mTextBoxFitter);
    QM_FIELD(mDecoGradient);
}

// Must run before SetLook, which writes to the material created here.
void FpcBox::PrepareBox(std::string_view normal, std::string_view think) {
    auto& assets = session::AssetManager::Instance();
    mTalkBoxSpt = assets.getObject<Sprite>(normal);
    mTalkBoxThinkSpt = assets.getObject<Sprite>(think);
    Skin(mDeco, "c_talk_box_deco");
    mScriptText->SetColor(BoxColor("ScriptText"));
    mTalkBox->ShowPicture(mTalkBoxSpt, NoPicture::Own, ImageType::Sliced);
    // The material is cloned so that the weight and texture set here belong to this box alone and
    // the loaded material stays as it was.
    mMaterial = Assets::Current().BuiltIn().Load<Material>("Material/Lerp2sprites")->Clone();
    if (mTalkBoxThinkSpt) mMaterial->SetTexture("_NewTex_1", mTalkBoxThinkSpt->GetTexture());
    mMaterial->SetFloat(kThinkWeight, 0);
    mTalkBox->SetMaterial(mMaterial);
    mTalkBox->SetImageType(ImageType::Sliced);
}

void FpcBox::DeleteImage() {
    mTalkBox->SetSprite(nullptr);
    mDeco->SetSprite(nullptr);
}

void FpcBox::SetLook(float think) {
    mMaterial->SetFloat(kThinkWeight, think);
}

// Two colours are written with a percent sign between them: "X%Y" gives X as the upper and Y as
// the lower colour, while "X" alone is used flat. A missing or unused value leaves parts empty and
// takes the NameText colour from the table.
void FpcBox::SetGradientColor(const std::optional<std::string>& colour) {
    const auto parts = colour && classic::StoryEvent::IsUseData(*colour)
                           ? Split(*colour, '%')
                           : std::vector<std::string>{};
    if (parts.size() < 2) {
        // One colour, or the table's for a speaker without one: the last speaker's gradient goes.
        mName->SetUseGradation(false);
        if (mDecoGradient) mDecoGradient->SetEnabled(false);
        const Color single =
            parts.empty() ? BoxColor("NameText") : core::UGUIUtil::HexToColor(parts.front());
        mDeco->SetColor(single);
        mName->SetColor(single);
        return;
    }
    const Color upper = core::UGUIUtil::HexToColor(parts[0]);
    const Color lower = core::UGUIUtil::HexToColor(parts[1]);
    mName->SetUseGradation(true);
    mName->SetColor(Color::White());
    // The first two corners take the upper colour and the last two the lower, so the name shades
    // from top to bottom.
    mName->GradationColors() = {upper, upper, lower, lower};
    if (mDecoGradient) {
        mDecoGradient->SetEnabled(true);
        mDecoGradient->SetColors(upper, lower);
    }
    // The single-colour branch tints the decoration itself; white takes that tint away again, so
    // that it does not mix with the gradient.
    if (mWhitensDeco) mDeco->SetColor(Color::White());
}

void FpcBox::ShowName(bool shown) {
    mName->SetActive(shown);
    mDeco->SetActive(shown);
}

// Callers set the text and a visible length of 0 first. An inactive text is not typed, and the
// call returns at once.
Task<> FpcBox::TypeLine() {
    if (mScriptText->IsActive())
        co_await mScriptText->AnimateType(*classic::StoryData::TypingSecond);
}

// Waits one frame before the first question, so that the fitter can notice the new text. A box
// without a fitter waits just that frame.
Task<> FpcBox::AwaitFitter() {
    co_await EndOfFrame();
    while (mTextBoxFitter && !mTextBoxFitter->isAnimationComplete()) co_await EndOfFrame();
}

// ---- FpcTextBox

QM_COMPONENT(FpcTextBox);

void FpcTextBox::Describe(Schema<FpcTextBox>& s) {
    s.Base<FpcBox>();
    QM_FIELD(mTail);
    QM_FIELD(mThinkTails);
    QM_FIELD(mAnim);
}

void FpcTextBox::InsertImage() {
    PrepareBox("c_talk_box4", "c_talk_box_think4");
    Skin(mTail, "c_talk_box_tail_l");
    // The pictures are numbered from 1, so bubble 0 takes c_talk_box_tail1.
    for (std::size_t i = 0; i < mThinkTails.size(); ++i) {
        Skin(mThinkTails[i], Format("c_talk_box_tail{0}", i + 1));
    }
}

void FpcTextBox::DeleteImage() {
    FpcBox::DeleteImage();
    mTail->SetSprite(nullptr);
    for (const Ref<Image>& bubble : mThinkTails) bubble->SetSprite(nullptr);
}

// Clearing the look is enough to make the next row fail the goesOn test, so it gets a full set-up
// even from the same talker. The shared back-log name goes too, so that a later answer is not
// logged under this speaker.
void FpcTextBox::ResetBox() {
    mCurrentTextBoxType = FPC_TextBoxType::None;
    mScriptText->SetText("");
    mBackLogName.clear();
    FirstPersonConversationLine::mBackLogName->clear();
    mCurrentTalker = kNoTalker;
}

// Takes the name from mBackLogName, so that has to be set before the call.
void FpcTextBox::WriteBackLog(const std::string& text, int talker) const {
    classic::AddToBackLog(IsHero(talker) ? LogType::TYPE_A : LogType::TYPE_B,
                          {.script = text,
                           .name = mBackLogName,
                           .nameColor = CharacterTableManager::Instance().GetNameColor(talker)});
}

// A row with the same talker and look as the last one goes to GoOn, which leaves the name colour,
// the tail and the animator alone. Any other row sets all of these, waits for the animator and
// only then types.
Task<> FpcTextBox::StartConversation(ScriptRow row) {
    const int talker = TalkerOf(*row);
    const bool goesOn = mCurrentTextBoxType != FPC_TextBoxType::None &&
                        static_cast<int>(mCurrentTextBoxType) == row->Int_6 &&
                        talker == mCurrentTalker;
    if (goesOn) co_return co_await GoOn(*row, talker);

    SetLook(row->Int_6 == 1 ? 1 : 0);
    const auto info = CharacterTableManager::Instance().GetCharacterInfo(talker);
    SetGradientColor(info ? std::optional(info->characterColor) : std::nullopt);
    // A name in the row wins over the character's own. A speaker with neither gets an empty name.
    const std::string name = StoryEvent::IsUseData(row->String_2) || !info
                                 ? Replaced(row->String_2)
                                 : Scene_Story::ReplaceString(info->GetCharacterFullName());
    mBackLogName = name;
    mName->SetText(name);
    *FirstPersonConversationLine::mBackLogName = name;
    const std::string text = Replaced(row->String_1);
    ShowName(!IsBlank(name));
    WriteBackLog(text, talker);

    // The tail points to where the speaker stands. An entry that cannot be read ends the search
    // with the tail in the middle, and only the characters read until then count as named.
    int position = 0;
    bool named = false;
    for (const std::string& entry : Split(row->String_5, classic::StoryData::mSlash)) {
        const auto parts = Split(entry, classic::StoryData::mComma);
        const auto idx = TryParseInt(parts.front());
        if (!idx) {
            position = 0;
            break;
        }
        // Entries outside 1 to 100 are passed over: they neither count as named nor end the
        // search.
        if (*idx <= 0 || *idx > 100) continue;
        // Noted before the place is checked, so a talker whose place cannot be read still gets a
        // tail, in the middle.
        named |= *idx == talker;
        const auto place = parts.size() > 1 ? TryParseInt(parts[1]) : std::nullopt;
        if (!info || (*idx == talker && !place)) {
            position = 0;
            break;
        }
        // Place 0 gives -1, place 1 gives 1 and any other place 0. With talker 5 and the entries 3
        // at place 1 and 5 at place 0, the first leaves position at 0 and the second makes it -1.
        // The search goes on afterwards, so a later entry for the same talker replaces the earlier
        // one.
        if (*idx == talker) position = *place == 0 ? -1 : *place == 1 ? 1 : 0;
    }

    SetActive(true);
    mAnim->SetInteger("Position", position);
    mAnim->SetInteger("Type", row->Int_6 == 0 ? 1 : row->Int_6 == 1 ? -1 : 0);
    mAnim->SetBool("isOn", true);
    mAnim->SetBool("isTailVisible", named);
    // The frame is waited for before the question, since the animator has not yet acted on the
    // values just set.
    do {
        co_await EndOfFrame();
    } while (mAnim->IsPlaying());

    mScriptText->SetText(text);
    // Hidden before the box is switched on, so that the whole line does not flash up ahead of the
    // typing.
    mScriptText->SetVisibleTextLength(0);
    mTalkBox->SetActive(!IsBlank(mScriptText->GetText()));
    co_await TypeLine();
    // Look and talker are stored only after the typing, so goesOn compares a row with the last one
    // that ran to its end.
    mCurrentTextBoxType = StoredLook(row->Int_6);
    mCurrentTalker = talker;
}

// Carries on in a box that is already open, so it neither sets nor awaits the animator.
Task<> FpcTextBox::GoOn(const ScriptTable& row, int talker) {
    mBackLogName = Replaced(row.String_2);
    const std::string text = Replaced(row.String_1);
    WriteBackLog(text, talker);
    // Talker 0 covers every speaker without a character, so the name may change from row to row
    // and is written again. Other talkers keep the name set by their first row.
    if (mCurrentTalker == 0) mName->SetText(mBackLogName);
    ShowName(!IsBlank(mName->GetText()));
    mScriptText->SetText(text);
    mScriptText->SetVisibleTextLength(0);
    mTalkBox->SetActive(!IsBlank(mScriptText->GetText()));
    co_await TypeLine();
    co_await AwaitFitter();
}

// ---- FpcCharacterTextBox

QM_COMPONENT(FpcCharacterTextBox);

void FpcCharacterTextBox::Describe(Schema<FpcCharacterTextBox>& s) {
    s.Base<FpcBox>();
    QM_FIELD(mMaskImg);
    QM_FIELD(mThinkMaskImg);
    QM_FIELD(mWhiteGra);
    QM_FIELD(mMask);
    QM_FIELD(mCharacter);
    QM_FIELD(mAnim);
    QM_FIELD(mChaMask);
    QM_FIELD(mCanvasGroup);
}

void FpcCharacterTextBox::InsertImage() {
    mWhitensDeco = true;
    PrepareBox("c_talk_box3", "c_talk_box_think3");
    Skin(mMaskImg, "c_fpc_mask");
    Skin(mThinkMaskImg, "c_fpc_think_mask");
    Skin(mWhiteGra, "c_box1_gra");
    mMaskImg->SetColor(Color::White());
    // Matches the weight of 0 set by PrepareBox: the plain mask is opaque and the thinking mask
    // invisible.
    mThinkMaskImg->SetColor(Color::White().WithAlpha(0));
}

void FpcCharacterTextBox::SetObject() {
    mCanvasGroup->SetAlpha(0);
}

// With the look at None the next row builds a new portrait whichever side it names, and with
// isActive false its look is applied at once instead of blended.
void FpcCharacterTextBox::ResetBox() {
    mCurrentTextBoxType = FPC_TextBoxType::None;
    mCurrentCharacterDirection = CharacterDirection::NONE;
    mScriptText->SetText("");
    mCanvasGroup->SetAlpha(0);
    FirstPersonConversationLine::mBackLogName->clear();
    isActive = false;
}

// The weight changes only while the mask is switched off. The two mask pictures follow it and
// their alphas add up to 1: at 0.25 the plain one has 0.75 and the thinking one 0.25.
void FpcCharacterTextBox::ApplyLook(float think) {
    mMask->SetEnabled(false);
    SetLook(think);
    mMask->SetEnabled(true);
    mMaskImg->SetColor(Color::White().WithAlpha(1 - think));
    mThinkMaskImg->SetColor(Color::White().WithAlpha(think));
}

// Stops a blend still under way and starts from the weight it had reached, so the look does not
// jump. From 0.4 to 1 with a time of 0.5 the blend lasts 0.3 seconds; a time of 0 applies the
// target directly. The task ends once the tween has started, not when it is done.
Task<> FpcCharacterTextBox::UseThinkTheme(bool isOn, float time) {
    mTalkBoxTranslator.Kill();
    mTalkBoxTranslator = nullptr;
    const float from = mMaterial->GetFloat(kThinkWeight);
    const float target = isOn ? 1 : 0;
    if (from == target) co_return;
    const float duration = std::abs(target - from) * time;
    if (duration < 1e-6f) {
        ApplyLook(target);
        co_return;
    }
    mTalkBoxTranslator = TweenValue(*this, from, target, duration, [this](float v) {
                             ApplyLook(v);
                         }).OnComplete([this, target] { ApplyLook(target); });
}

// Finds the part of the figure that the portrait needs, in the figure's own units.
Rect FpcCharacterTextBox::drawRect() const {
    const Transform& mask = mChaMask->GetTransform();
    // A mask without height has not been laid out yet, and its bounds would be useless below.
    if (mask.Size().y <= 0) Layout::RebuildNow(*GetObject().Parent());
    const Transform& figure = mCharacter->GetTransform();
    const Rect masked = mask.WorldBounds();
    const Rect drawn = figure.WorldBounds();
    // From the figure's top down to below the mask, so that the composite reaches past the frame's
    // lower edge; the mask clips what lies beyond it.
    const Affine toFigure = figure.WorldToLocal();
    const Vec2 top = toFigure.Point({std::max(masked.x, drawn.x), drawn.Max().y});
    const Vec2 bottom =
        toFigure.Point({std::min(masked.Max().x, drawn.Max().x), std::max(masked.y, drawn.y)});
    const float halfWidth = figure.Size().x / 2;
    // Local x is measured from the figure's middle; half the width moves it to the left edge. For
    // a figure 1000 wide seen from -200 to 150, x is 300 and the width 350.
    const int x = RoundToInt(top.x + halfWidth);
    const int y = RoundToInt(top.y);
    const int width = RoundToInt(bottom.x + halfWidth) - x;
    // The factor 1.6 is what carries the area past the mask: with a top of 0 and a bottom of -500
    // the height is 800.
    const int height = RoundToInt((RoundToInt(-bottom.y) - y) * 1.6);
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
            static_cast<float>(height)};
}

Task<> FpcCharacterTextBox::StartConversation(ScriptRow row) {
    // Written back into the row because NewPortrait reads the cell again; an unused cell therefore
    // means the left side throughout.
    if (!StoryEvent::IsUseData(row->Int_2)) row->Int_2 = 0;
    const float time = isActive ? kLookChange : 0;
    isActive = true;
    // Started without waiting, so the look blends while the portrait and text are being prepared.
    StartTask(UseThinkTheme(row->Int_6 == 1, time));
    const auto parts = Split(row->String_6, classic::StoryData::mSlash);
    const std::string costume = parts.size() > 1 ? parts[1] : std::string(kNoParts);
    const auto side = row->Int_2 == 0 ? CharacterDirection::LEFT : CharacterDirection::RIGHT;
    // An empty box or a change of side needs a new portrait; otherwise the standing one is kept
    // and only its parts, material and text are updated.
    if (mCurrentTextBoxType == FPC_TextBoxType::None || mCurrentCharacterDirection != side) {
        co_await NewPortrait(row, costume);
    } else {
        co_await SamePortrait(row, costume);
    }
}

Task<> FpcCharacterTextBox::NewPortrait(ScriptRow row, const std::string& costume) {
    // The order among the siblings decides the side: first for the left, last for the right.
    row->Int_2 != 0 ? mChaMask->SetAsLastSibling() : mChaMask->SetAsFirstSibling();
    const int talker = TalkerOf(*row);
    const auto info = CharacterTableManager::Instance().GetCharacterInfo(talker);
    SetGradientColor(info ? std::optional(info->characterColor) : std::nullopt);
    const std::string name = StoryEvent::IsUseData(row->String_2) || !info
                                 ? Replaced(row->String_2)
                                 : Scene_Story::ReplaceString(info->GetCharacterFullName());
    mName->SetText(name);
    ShowName(!IsBlank(name));
    *FirstPersonConversationLine::mBackLogName = name;
    const std::string text = Replaced(row->String_1);
    mScriptText->SetText(text);
    classic::AddToBackLog(
        IsHero(talker) ? LogType::TYPE_A : LogType::TYPE_B,
        {.script = text, .name = name, .nameColor = info ? info->NameColor() : std::nullopt});
    mScriptText->SetVisibleTextLength(0);

    // A talker without a figure gets the box without a portrait, rather than a wait for ever.
    mChaMask->SetActive(info != nullptr);
    if (info) {
        Future<bool> ready;
        mCharacter->NewCharacter(talker,
                                 CharacterTableManager::Instance().GetCostumeInfo(talker, costume),
                                 drawRect(), Vec2(0), 1, true, ready.Setter());
        // A new portrait starts from the plain material unless the cell names one.
        mCharacter->SetMaterial(CharacterMaterial(row->String_8, talker));
        // The entrance must not start before the portrait reports that it is ready.
        co_await ready;
    } else {
        LogError(Format("FirstPersonConversationLine : the talker of row {0} has no character",
                        row->idx));
    }
    mCurrentTalker = talker;

    // The combined texture is used just for the length of the entrance and switched off once the
    // animator stops.
    mCharacter->SetUseCombinedTexture(true);
    SetActive(true);
    mAnim->SetTrigger("HeroTalk");
    // One frame passes before the first question, so that the trigger has taken effect and the
    // wait is not skipped.
    co_await EndOfFrame();
    while (mAnim->IsPlaying()) co_await EndOfFrame();
    mCharacter->SetUseCombinedTexture(false);
    mTalkBox->SetActive(!IsBlank(mScriptText->GetText()));
    co_await TypeLine();
    mCurrentTextBoxType = StoredLook(row->Int_6);
    mCurrentCharacterDirection =
        row->Int_2 == 0 ? CharacterDirection::LEFT : CharacterDirection::RIGHT;
    co_await AwaitFitter();
}

Task<> FpcCharacterTextBox::SamePortrait(ScriptRow row, const std::string& costume) {
    const std::string text = Replaced(row->String_1);
    mScriptText->SetText(text);
    mScriptText->SetVisibleTextLength(0);
    // The mask is off when the talker had no character, and then there is no portrait to change.
    if (mChaMask->IsActiveSelf()) {
        // Unlike a new portrait, a standing one keeps its present material when the cell names
        // none.
        if (auto material = ChosenCharacterMaterial(row->String_8, mCurrentTalker)) {
            mCharacter->SetMaterial(std::move(*material));
        }
        co_await mCharacter->GenerateAndPartChange(
            mCurrentTalker,
            CharacterTableManager::Instance().GetCostumeInfo(mCurrentTalker, costume), drawRect(),
            Vec2(0), 1);
    }
    // Here the box settles to the size of the new text before the typing starts; NewPortrait types
    // first and waits afterwards.
    co_await AwaitFitter();
    classic::AddToBackLog(LogType::TYPE_A, {.script = text});
    co_await TypeLine();
}

}  // namespace quillmere::commands
