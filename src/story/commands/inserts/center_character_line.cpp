/*
 * Shows one character at the centre while the stage behind is blurred and, if the row asks for it,
 * zoomed. StartEventCoroutine builds the figure, then plays the entrance or merely changes the
 * look, depending on mCurrentCharacterIdx, the figure that is up now. EndEventCoroutine compares
 * that number with the next row: the same character in another A010 row keeps the figure, anything
 * else plays the exit and disposes of it. Initialize has to run first, since zoomBackground works
 * on the blur image it provides.
 */
#include "story/commands/inserts/center_character_line.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/util/ugui_util.h"
#include "engine/anim/animation.h"
#include "engine/anim/tween.h"
#include "engine/canvas/image.h"
#include "engine/gfx/material.h"
#include "engine/scene/schema.h"
#include "story/classic/scene_story.h"
#include "story/classic/stage/character.h"
#include "story/commands/dialogue/speaker.h"
#include "story/tables/characters/character_table_manager.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;

namespace {

constexpr std::string_view kStart = "CenterCharacterLine_Start";
constexpr std::string_view kEnd = "CenterCharacterLine_End";
constexpr int kBlurType = 2;
/// The figure is composed whole, so that its zoom shows no cut edge.
constexpr Rect kDrawRect{0, 0, 2048, 2048};

bool ShowsNoOne(int character) {
    return character == 0 || character == tables::kNotSetNumber;
}

// The tolerance grows with the values but does not fall below 8 epsilon, about 9.5e-7. At 1.15 it
// is 1.15e-6, so 1.15 and 1.1500001 count as equal while 1 and 1.15 do not.
bool IsAbout(float value, float target) {
    const float tolerance = std::max(1e-6f * std::max(std::abs(value), std::abs(target)),
                                     std::numeric_limits<float>::epsilon() * 8);
    return std::abs(value - target) < tolerance;
}

}  // namespace

QM_COMPONENT(CenterCharacterLine);

void CenterCharacterLine::Describe(Schema<CenterCharacterLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mAnimaiton);
    QM_FIELD(mCharacter);
    QM_FIELD(mScaleEaseType);
    QM_FIELD(mScaleAnimationTime);
    QM_FIELD(mScaleSize);
    QM_FIELD(mBackgroundScaleSize);
    QM_FIELD(mBlur);
}

void CenterCharacterLine::Initialize() {
    UGUIUtil::RefreshShader(GetObject(), true);
    Scene_Story& scene = **Scene_Story::mSceneStory;
    // Set before the early return, so the stage is known even when mBlur is already assigned.
    mBackground = scene.mBackgroundPanel;
    if (mBlur) return;
    const Ref<Object> screen = Object::Create("BlurScreen", scene.mBackgroundEffectPanel);
    // Anchors at the corners with no size delta stretch the image over the whole parent panel.
    screen->GetTransform().SetAnchors({0, 0}, {1, 1});
    screen->GetTransform().SetSizeDelta({0, 0});
    screen->GetTransform().SetAnchoredPosition({0, 0});
    mBlur = screen->AddComponent<Image>();
    // Otherwise an image of this size could take taps from what lies below it.
    mBlur->SetRaycastTarget(false);
    const auto material = Material::FromShader("Ulvo/UlvoBlurSepiaGray");
    material->SetFloat("_Type", kBlurType);
    material->SetFloat("_BlurScale", 0);
    mBlur->SetMaterial(material);
    mBlur->SetColor(Color::Clear());
    mBlur->SetEnabled(false);
}

float CenterCharacterLine::BlurScale() const {
    return mBlur->GetMaterial()->GetFloat("_BlurScale");
}

// The tweens are not awaited, and the callback, if there is one, gets true at once and not when
// they end.
void CenterCharacterLine::zoomBackground(bool isZoomIn, std::function<void(bool)> callbackOrNull) {
    const float target = isZoomIn ? mBackgroundScaleSize : 1;
    // A stage already at its target gets no tween: a second zoomed row finds 1.15 and skips it.
    if (mBackground && !IsAbout(mBackground->GetTransform().LocalScale().x, target)) {
        // The callback holds the object and not this component, and tests it because the
        // background may be gone when the tween ends.
        const Ref<Object> background = mBackground;
        TweenScale(mBackground, target, mScaleAnimationTime)
            .SetEase(mScaleEaseType)
            .OnComplete([background, target] {
                if (background) background->GetTransform().SetLocalScale({target, target});
            });
    }
    // The stage is blurred in both cases, at 2.0 when zoomed and at 1.2 when not.
    const float blur = isZoomIn ? kBlurScaled : kBlurNonScaled;
    mBlur->SetEnabled(true);
    const auto material = mBlur->GetMaterial();
    TweenMaterialFloat(*mBlur, material, "_BlurScale", blur, mScaleAnimationTime)
        .OnComplete([material, blur] { material->SetFloat("_BlurScale", blur); });
    if (callbackOrNull) callbackOrNull(true);
}

Task<> CenterCharacterLine::StartEventCoroutine(ScriptRow row) {
    const bool isZoomIn = row->Int_2 != tables::kNotSetNumber && row->Int_2 != 0;
    const int character = row->Int_1;
    if (!ShowsNoOne(character)) {
        const std::string partInfo =
            tables::CharacterTableManager::Instance().GetCostumeInfo(character, row->String_5);
        Future<bool> built;
        mCharacter->NewCharacter(character, partInfo, kDrawRect, Vec2(0), 1, true, built.Setter());
        // The material and the zoom below act on the finished figure.
        co_await built;
        // A chosen material that is missing gives the figure its default one.
        if (const auto material = ChosenCharacterMaterial(row->String_8, character)) {
            mCharacter->SetMaterial(*material);
        }
        zoomBackground(isZoomIn, nullptr);
        mCharacter->Zoom(isZoomIn ? mScaleSize : 1, mScaleAnimationTime, mScaleEaseType);

        // The number is still that of the figure shown before this row. For the same character
        // there is no entrance, and parts are generated again just when they differ; another
        // character gets the entrance clip in full first.
        if (mCurrentCharacterIdx == character) {
            if (mCharacter->GetCurrentPartInfo() != partInfo) {
                co_await mCharacter->GenerateAndPartChange(character, partInfo, Vec2(0), 1);
            }
        } else {
            mAnimaiton->Play(kStart);
            co_await Seconds(mAnimaiton->Length(kStart));
            co_await mCharacter->GenerateAndPartChange(character, partInfo, Vec2(0), 1);
        }
        // Set any earlier, a new character would look like a repeat and lose its entrance.
        mCurrentCharacterIdx = character;
    }
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> CenterCharacterLine::EndEventCoroutine(ScriptRow nextRow) {
    // A row that showed no one has nothing to close: an earlier figure left when its own row
    // ended, as its number cannot equal one that stands for no one.
    const bool showedSomeone = !ShowsNoOne(mCurrentScriptTable->Int_1);
    // With figure 12 up, an A010 row for 12 keeps it, while an A010 row for 15 or a row of another
    // code makes it leave.
    const bool leaves = GetObjectType(nextRow->ActionType) != Enums::eStoryObjectType::A010 ||
                        nextRow->Int_1 != mCurrentCharacterIdx;
    if (showedSomeone && leaves) {
        zoomBackground(false, nullptr);
        mCharacter->Zoom(1, mScaleAnimationTime, mScaleEaseType);
        mCharacter->ReadyAlpha();
        mAnimaiton->Play(kEnd);
        const float length = mAnimaiton->Length(kEnd);
        const Ref<Image> blur = mBlur;
        TweenMaterialFloat(*mBlur, mBlur->GetMaterial(), "_BlurScale", 0, length)
            .OnComplete([blur] {
                if (blur) blur->SetEnabled(false);
            });
        co_await Seconds(length);
        // Disposed once the clip's length has passed, so the figure stays through its exit.
        // Resetting the number lets the same character make a full entrance again later.
        mCharacter->Dispose();
        mCurrentCharacterIdx = kNone;
        mOffGo = true;
    }
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

}  // namespace quillmere::commands
