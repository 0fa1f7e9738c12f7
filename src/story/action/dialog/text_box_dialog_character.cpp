/*
 * Runs the wide balloon and the portraits beside it. SetDialog either continues the open balloon,
 * changing only expression and text, or resets it, places a portrait on the wanted side and plays
 * the opening. ShowPortrait takes portraits from mCharacters, a small store by talker, and has
 * CreatePortrait fill it on demand. mCurrentCharacter is the one now showing; ResetDialog hides it
 * but leaves it in the store.
 */
#include "story/action/dialog/text_box_dialog_character.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/layout_group.h"
#include "engine/scene/schema.h"
#include "story/action/characters/data_character.h"
#include "story/action/characters/figure_tracks.h"
#include "story/action/dialog/story_text.h"
#include "story/action/game_utility.h"
#include "story/classic/stage/character_graphic.h"
#include "ui/text/text_ex.h"

namespace quillmere::action {
namespace {

using engine::Vec2;

constexpr std::size_t kPortraitsKept = 5;
constexpr float kLeftPortraitsX = -125;
constexpr float kRightPortraitsX = -85;
constexpr float kPixelsPerUnit = 100;

// Looks for the part anywhere in an item, not just at its start. The first match wins, and no
// match gives an empty string.
std::string FirstWith(const std::vector<std::string>& items, std::string_view part) {
    const auto found = std::ranges::find_if(
        items, [part](const std::string& item) { return engine::Contains(item, part); });
    return found == items.end() ? std::string() : *found;
}

}  // namespace

QM_COMPONENT(TextBox_DialogCharacter);

void TextBox_DialogCharacter::Describe(engine::Schema<TextBox_DialogCharacter>& s) {
    s.Base<DialogBalloon>();
    QM_FIELD(mChaMask);
    QM_FIELD(mChaParent);
    QM_FIELD(mTextBoxLayout);
    QM_FIELD(mCharacterGraphicPrefab);
}

engine::Task<> TextBox_DialogCharacter::SetDialog(std::string script, std::string name, int talker,
                                                  TextBoxState dialogType,
                                                  std::vector<std::string> etc) {
    const Position side{engine::ParseInt(etc.at(0))};
    const std::string& skins = etc.at(1);
    SetNameTag(name, talker);
    // The side counts too: a talker who changes sides needs the portrait and the layout moved,
    // which only a new opening does.
    if (IsOpenFor(talker, dialogType) && side == mCurrentPosition) {
        CharacterAnimation(skins, mCurrentCharacter);
        story_text::Prepare(*mScriptText, script);
        // Lets a frame pass with the new text in place before the fitter is asked, since Settle
        // returns at once if the fitter still reports itself complete.
        co_await engine::NextFrame();
        co_await story_text::Settle(mTextBoxFitter);
        co_await story_text::Type(mScriptText);
        LogContinuation(script);
        co_return;
    }

    // Must come before the steps below: it hides the old portrait, and it puts back the speech
    // look and the left side, which would undo them if it ran later.
    ResetDialog();
    SetLook(dialogType);
    PutPortraitOn(side);
    mCurrentCharacter = ShowPortrait(talker, side, skins);
    ShowWith(script);
    CharacterAnimation(skins, mCurrentCharacter);
    mAnim->SetTrigger("HeroTalk");
    co_await engine::NextFrame();
    co_await mAnim->Finished();

    co_await story_text::Type(mScriptText);
    co_await engine::NextFrame();
    co_await story_text::Settle(mTextBoxFitter);
    // Set with the talker and state after the typing, so that the three describe a balloon that
    // has fully opened.
    mCurrentPosition = side;
    FinishOpening(script, name, talker, dialogType);
}

void TextBox_DialogCharacter::ResetDialog() {
    // The exchange empties the member as it is read, so a second reset finds no portrait and skips
    // this part. The calm face keeps an old expression from showing when the portrait is next
    // used.
    if (const Portrait portrait = std::exchange(mCurrentCharacter, nullptr)) {
        portrait->SetAnimation(figure::kFaceTrack, figure::kCalmFace, false);
        portrait->SetActive(false);
    }
    DialogBalloon::ResetDialog();
    SetLook(TextBoxState::NORMAL);
    mCurrentPosition = Position::Left;
}

void TextBox_DialogCharacter::CharacterAnimation(std::string_view animInfo, Portrait portrait) {
    // An empty list changes nothing, but a list without a cheek clears the cheek, and one without
    // a face keeps the face. "a%face_smile" thus plays face_smile and clears the cheek.
    if (animInfo.empty()) return;
    const auto items = GameUtility::Split(animInfo, SplitType::Percent);
    const std::string face = FirstWith(items, "face_");
    const std::string cheek = FirstWith(items, "cheek_");
    if (!face.empty()) portrait->SetAnimation(figure::kFaceTrack, face, false);
    if (cheek.empty()) {
        portrait->SetEmptyAnimation(figure::kCheekTrack, 0);
    } else {
        portrait->SetAnimation(figure::kCheekTrack, cheek, false);
    }
}

void TextBox_DialogCharacter::PutPortraitOn(Position side) {
    const bool isLeft = side == Position::Left;
    // The order among siblings sets the mask before or after the rest of the balloon, and the
    // alignment follows the same side.
    isLeft ? mChaMask->SetAsFirstSibling() : mChaMask->SetAsLastSibling();
    mTextBoxLayout->SetChildAlignment(isLeft ? engine::Alignment::UpperLeft
                                             : engine::Alignment::UpperRight);
    engine::Transform& portraits = mChaParent->GetTransform();
    // Only x depends on the side; y is kept as it was.
    portraits.SetAnchoredPosition(
        {isLeft ? kLeftPortraitsX : kRightPortraitsX, portraits.AnchoredPosition().y});
}

TextBox_DialogCharacter::Portrait TextBox_DialogCharacter::ShowPortrait(int talker, Position side,
                                                                        std::string_view skins) {
    if (!mCharacters.contains(talker)) {
        // Created before anything is evicted, so that a throw here leaves the store as it was.
        const Portrait created = CreatePortrait(talker, side);
        // With five kept, one goes before the new one is added, so the store does not grow past
        // five. SetDialog has reset the box by then, so mCurrentCharacter does not hold the one
        // destroyed.
        if (mCharacters.size() >= kPortraitsKept) {
            const int last = mCharacters.Keys().back();
            mCharacters.at(last)->GetObject().Destroy();
            mCharacters.erase(last);
        }
        mCharacters.Add(talker, created);
    }

    const Portrait portrait = mCharacters.at(talker);
    const auto items = GameUtility::Split(skins, SplitType::Percent);
    // Dressed on each opening, since a kept portrait may still wear the skins of an earlier line.
    portrait->SetDresses(true, {},
                         Data_Character::Instance().GetCombineSkin(talker, items).SkinInfo);
    portrait->SetActive(true);
    return portrait;
}

TextBox_DialogCharacter::Portrait TextBox_DialogCharacter::CreatePortrait(int talker,
                                                                          Position side) {
    const Portrait portrait = engine::Clone(mCharacterGraphicPrefab, mChaParent);
    portrait->GetObject().SetName(engine::Format("Character_{0}", talker));
    portrait->GetObject().SetAsFirstSibling();
    portrait->SetLocalUniformScale(mChracterScale);
    portrait->Init(Data_Character::Instance().GetCharacterData(talker), false);
    // Only data without a skeleton is an error; a talker with no data at all passes.
    if (portrait->data() && !portrait->skeletonDataAsset()) {
        throw std::runtime_error(engine::Format("Character {0} has no skeleton.", talker));
    }

    // Places the portrait so that its head lands on the crown point. With the default scale of
    // 0.65 and offset of (23, -278), a head at (0.2, 5) on the skeleton is (13, 325) in pixels, so
    // the portrait goes to (10, -603) on the left and, with a crown x of 0, to (-13, -603) on the
    // right.
    const Vec2 crown(side == Position::Left ? mOffset.x : 0, mOffset.y);
    const Vec2 head = portrait->headPositionOnSkeleton() * kPixelsPerUnit * mChracterScale;
    portrait->SetCharacterPosition({0.5f, 1});
    portrait->rectTransform().SetSizeDelta(Vec2(0));
    portrait->rectTransform().SetAnchoredPosition(crown - head);
    portrait->SetAnimation(figure::kBodyTrack, figure::kIdle, true);
    return portrait;
}

}  // namespace quillmere::action
