/*
 * Lets the reader browse hair or body options on a character, take or buy one, and keep the
 * result. A row's commands become indices into the character's part lists; browsing overlays the
 * chosen list on the working costume and rebinds the OK button to it. A press goes through the
 * free or paid path to onClick, which starts Take, and Take asks the story to go on. Consecutive
 * rows for one character share mInit and the working costume, and only the last of them stores the
 * costume and fades the figure out. SetObjects must succeed before anything reads the shown
 * option.
 */
#include "story/commands/hero/character_customize.h"

#include "core/debug.h"
#include "core/ports/popup_port.h"
#include "core/ports/ports.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "net/network_story.h"
#include "session/cache_data_manager.h"
#include "story/classic/overlays/story_ui_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/stage/character.h"
#include "story/classic/story_data.h"
#include "story/classic/touch_panel.h"
#include "story/commands/choice/choice_line_parts.h"
#include "story/commands/skin.h"
#include "story/tables/characters/character_table_manager.h"
#include "story/tables/managers/story_item_manager.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;
using tables::CharacterTableManager;
using Code = Enums::eStoryObjectType;

namespace {

// Values of the row's Int_2, which pick the part group that SetObjects reads from the character's
// table.
constexpr int kHair = 0;
constexpr int kBody = 1;

bool IsCustomizeRow(Code code) {
    return code == Code::F001 || code == Code::F002;
}

}  // namespace

// ---- CustomizeChoice

void CustomizeChoice::OnClick() {
    Choice::OnClick();
}

void CustomizeChoice::SetObject(int index, std::string typeString, std::string command,
                                std::string isObtain) {
    // The base class goes first: the code below reads the click event and item state it leaves
    // behind. The command is passed as a copy because its item key is still to be read.
    Choice::SetObject(index, std::move(typeString), command, std::move(isObtain));
    mItemKey = ChoiceCommand(command).itemKey;
    // A lock only hides the gauges, but a look that is still for sale is not given away by it.
    if (!mBtnClickEvent && IsForSale()) return;
    if (mChoiceItemState == ChoiceState::AvailablePurchase) {
        mBtnClickEvent = [this] { PurchaseClick(); };
    } else {
        mBtnClickEvent = [this] { FreeClick(); };
    }
}

// An option without an item key, or whose item is not in the table, is not for sale; only a known
// item marked unavailable is.
bool CustomizeChoice::IsForSale() const {
    if (mItemKey == tables::kNotSet) return false;
    const auto item = tables::StoryItemManager::Instance().GetItem(mItemKey);
    return item && !item->available;
}

void CustomizeChoice::FreeClick() {
    if (onClick) onClick(true);
}

void CustomizeChoice::PurchaseClick() {
    // A press during a running purchase is dropped, so one option cannot be paid for twice at the
    // same time.
    if (!mPaying) mPaying = StartTask(Purchase());
}

Task<> CustomizeChoice::Purchase() {
    const auto& inventory = session::CacheDataManager::Instance().inventory;
    bool ticket = false;
    // The question about tickets opens only for a priced option when the reader holds a ticket of
    // either kind; otherwise the payment goes straight out without one.
    if (price > 0 &&
        (inventory.dressAll_Ticket.Get() > 0 || inventory.dressTitle_Ticket.Get() > 0)) {
        const Future<int> answer;
        core::Port<core::PopupPort>().OpenDressBuyPopup("", price, answer.Setter());
        const int respond = co_await answer.Or(0);
        // 0 gives up without telling onClick, and it is also the fallback when no answer comes. 1
        // pays with a ticket, and other answers pay without.
        if (respond == 0) co_return;
        ticket = respond == 1;
    }
    const auto paid = co_await net::NetworkStory::Instance().PayBaseDress(mItemKey, ticket);
    if (paid.IsAbandoned()) co_return;
    // A refused payment is still reported, as false, while an abandoned one reports nothing.
    if (onClick) onClick(static_cast<bool>(paid));
}

// ---- CharacterCustomizeChoice

QM_COMPONENT(CharacterCustomizeChoice);

void CharacterCustomizeChoice::Describe(Schema<CharacterCustomizeChoice>& s) {
    s.Base<Choice>();
    QM_FIELD(mAnimation);
    QM_FIELD(mTextBox);
    QM_FIELD(mText);
    QM_FIELD(mRectTrans);
}

void CharacterCustomizeChoice::Initialize() {
    InsertImage();
    Choice::Initialize();
}

void CharacterCustomizeChoice::InsertImage() {
    Skin(mTextBox, "btn_talk_a");
    Skin(mLeftGauge, "btn_talk_a_s1");
    Skin(mRightGauge, "btn_talk_a_s2");
}

void CharacterCustomizeChoice::SetNomalState(std::string_view) {
    mText->SetColor(Color::White());
}

void CharacterCustomizeChoice::SetObject(int index, std::string typeString, std::string command,
                                         std::string isObtain) {
    // Must come before the base call, which moves typeString away.
    mText->SetText(Scene_Story::ReplaceString(typeString));
    CustomizeChoice::SetObject(index, std::move(typeString), std::move(command),
                               std::move(isObtain));
    // Chosen only now, since the base call settles whether the option has to be bought.
    Skin(mTextBox,
         mChoiceItemState == ChoiceState::AvailablePurchase ? "btn_talk_b" : "btn_talk_a");
}

void CharacterCustomizeChoice::EndAnimation() {
    // Take starts this animation and waits for it to finish before it moves the story on.
    mAnimation->SetTrigger(mIsSelect ? "Selected" : "NotSelected");
}

// ---- CharacterCustomize

QM_COMPONENT(CharacterCustomize);

void CharacterCustomize::Describe(Schema<CharacterCustomize>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(mCharacter);
    QM_FIELD(mPrevBtn);
    QM_FIELD(mNextBtn);
    QM_FIELD(mOkBtn);
    QM_FIELD(mCanvasGroup);
    QM_FIELD(mOkBtnTransform);
    QM_FIELD(mUiFadeDuration);
    QM_FIELD(mCharacterFadeDuration);
    QM_METHOD(NextOption);
    QM_METHOD(PreviousOption);
}

void CharacterCustomize::Initialize() {
    // The particle may be missing, so each use of it is checked first.
    mBtnParticle = MakeChoiceParticle("NormalChoice", mOkBtn->GetObject());
    if (mBtnParticle) mBtnParticle->GetTransform().SetLocalPosition(Vec2(0));
    InsertImage();
}

void CharacterCustomize::InsertImage() {
    Skin(mPrevBtn, "btn_c_next");
    Skin(mNextBtn, "btn_c_next");
}

Task<bool> CharacterCustomize::SetObjects(ScriptRow row) {
    // Texts and commands are matched by position. If the second of three commands has an
    // unreadable index, the lists keep the first and third, each with its own text.
    const auto texts = Split(row->String_3, classic::StoryData::mSlash);
    const auto commands = Split(row->String_4, classic::StoryData::mSlash);
    mBtnTexts.clear();
    mCommands.clear();
    mIndexList.clear();
    mCurrentSelectIdx = 0;
    // An option whose index is unreadable goes as a whole, so that the others keep their texts.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const auto fields = Split(commands[i], classic::StoryData::mComma);
        const auto index = fields.size() > 1 ? TryParseInt(fields[1]) : std::nullopt;
        if (!index) {
            Debug::LogErrorFormat("{0} : 잘못된 인덱스 ({1})", "CharacterCustomize", commands[i]);
            continue;
        }
        mIndexList.push_back(*index);
        mCommands.push_back(commands[i]);
        mBtnTexts.push_back(i < texts.size() ? texts[i] : "");
    }

    mBaseChaIdx = row->Int_1;
    mPartsType = row->Int_2;
    const auto& characters = CharacterTableManager::Instance();
    const auto table = characters.GetCharacterInfo(mBaseChaIdx);
    // Only the first row of a run loads the costume; later rows build on what was already taken.
    // The server's dress is preferred, then the table's first costume group.
    if (!mInit) {
        const auto record = characters.GetCharacterServerTable(mBaseChaIdx);
        mCurrentBasicCostume = record && !record->Base_dress.empty() ? record->Base_dress
                               : table                               ? table->GetCostumeGroup(0)
                                                                     : tables::kNotSet;
        // Set before the checks below, which may still fail; StartEventCoroutine puts the earlier
        // value back in that case.
        mInit = true;
    }

    // Stays null for an unknown character or a part type other than hair and body, and both are
    // refused just below.
    const std::string* groups = !table                ? nullptr
                                : mPartsType == kHair ? &table->baseHairGroupInfo
                                : mPartsType == kBody ? &table->baseBodyGroupInfo
                                                      : nullptr;
    if (!groups || *groups == tables::kNotSet) {
        Debug::LogErrorFormat("{0} : 파츠 불러오기 실패 - 타입({1})", "CharacterCustomize",
                              mPartsType);
        co_return false;
    }
    if (!Contains(*groups, ",")) {
        Debug::LogErrorFormat("{0} : 코스튬 정보가 없습니다. 타입({1}) 코스튬({2})",
                              "CharacterCustomize", mPartsType, *groups);
        co_return false;
    }
    mPartsList.clear();
    for (const std::string& entry : Split(*groups, '/')) {
        auto fields = Split(entry, '@');
        // Padding to three lets the fields be read without a check: "4,7@k" gives the part list
        // "4,7", the key "k" and a blank third.
        fields.resize(std::max<std::size_t>(fields.size(), 3), "");
        mPartsList.push_back({fields[0], fields[1], fields[2]});
    }
    Debug::LogFormat("캐릭터 인덱스 : {0}, 파츠 뎁스 : {1},파츠 갯수 : {2}", mBaseChaIdx,
                     mPartsType, mPartsList.size());
    const auto outside = [&](int index) {
        return index < 0 || static_cast<std::size_t>(index) >= mPartsList.size();
    };
    // Indices count from 0 in mPartsList. One index outside refuses the whole row, because
    // ShownParts looks entries up without a check.
    if (mIndexList.empty() || std::ranges::any_of(mIndexList, outside)) {
        Debug::LogErrorFormat("CharacterCustomize : row {0} offers no option of the {1} entries",
                              row->idx, mPartsList.size());
        co_return false;
    }

    // Compared before SetCostume hands the new index to the figure.
    const bool isNewFigure = mCharacter->id() != mBaseChaIdx;
    SetOkBtn();
    SetCostume(ShownParts());
    if (isNewFigure) {
        Future<bool> drawn;
        mCharacter->NewCharacter(mBaseChaIdx,
                                 characters.GetCostumeInfo(mBaseChaIdx, mCurrentBasicCostume),
                                 Vec2(0), 1, true, drawn.Setter());
        // The figure is made ready for fading only after it reports that it has been drawn.
        co_await drawn;
        mCharacter->ReadyAlpha();
    }
    co_return true;
}

// Refers into mPartsList, so the reference lasts only until the next row reloads that list.
const std::string& CharacterCustomize::ShownParts() const {
    return mPartsList[mIndexList[mCurrentSelectIdx]].partList;
}

// With "3,5,8" worn, an overlay of 7, kNotSet and 9 gives "7,5,9". Slots beyond the worn costume's
// length are ignored, and the result becomes the working costume that the end of the run stores.
void CharacterCustomize::SetCostume(const std::string& costumeToOverlay) {
    auto slots = Split(mCurrentBasicCostume, ',');
    const auto overlay = Split(costumeToOverlay, ',');
    for (std::size_t i = 0; i < slots.size() && i < overlay.size(); ++i) {
        if (overlay[i] != tables::kNotSet) slots[i] = overlay[i];
    }
    mCurrentBasicCostume = Join(",", slots);
    mCharacter->SetCharacter(
        mBaseChaIdx,
        CharacterTableManager::Instance().GetCostumeInfo(mBaseChaIdx, mCurrentBasicCostume),
        Vec2(0), 1);
}

void CharacterCustomize::Next(bool reverse) {
    // While an option is being bought the shown one stays, so that what is paid for is taken.
    if (mIndexList.empty() || mOkBtn->IsPaying()) return;
    const int count = static_cast<int>(mIndexList.size());
    // Adding count - 1 steps back without going negative: with three options, going back from 0
    // gives (0 + 2) % 3 = 2.
    mCurrentSelectIdx = (mCurrentSelectIdx + (reverse ? count - 1 : 1)) % count;
    SetCostume(ShownParts());
    SetOkBtn();
}

void CharacterCustomize::SetOkBtn() {
    // The part list is copied into the callback, so a press takes the option that the button was
    // set up for. A false result is ignored, and the reader may press again.
    mOkBtn->onClick = [this, parts = ShownParts()](bool success) {
        if (success) StartTask(Take(parts));
    };
    mOkBtn->SetObject(0, mBtnTexts[mCurrentSelectIdx], mCommands[mCurrentSelectIdx], "0");
}

void CharacterCustomize::SetControlsLive(bool live) {
    mCanvasGroup->SetBlocksRaycasts(live);
    mCanvasGroup->SetInteractable(live);
}

// The list is taken by value because SetOkBtn can replace the callback that held it while this
// coroutine waits.
Task<> CharacterCustomize::Take(std::string parts) {
    SetControlsLive(false);
    if (mBtnParticle) mBtnParticle->SetActive(true);
    mOkBtn->EndAnimation();
    // Gives the animator a frame to act on the trigger; polled at once, it might not be playing
    // yet and the wait would end early.
    co_await NextFrame();
    co_await While([this] { return mOkBtn->mAnimation->IsPlaying(); });
    // Lowered just for the click below and raised again at the end, whichever way the click goes.
    mNotUseAutoPlay = false;
    if (Scene_Story::mSceneStory->Click(false)) {
        SetCostume(parts);
    } else {
        // The story could not go on yet: the reader may take the option again.
        SetControlsLive(true);
        if (mBtnParticle) mBtnParticle->SetActive(false);
        SetOkBtn();
    }
    mNotUseAutoPlay = true;
}

// The two fades run one after the other, so with the default durations of 0.5 each the whole takes
// 1.0.
Task<> CharacterCustomize::Fade(float alpha, float characterDuration) {
    co_await TweenFade(mCanvasGroup, alpha, mUiFadeDuration);
    Future<bool> faded;
    mCharacter->Fade(alpha, characterDuration, [setter = faded.Setter()] { setter(true); });
    co_await faded;
}

Task<> CharacterCustomize::StartEventCoroutine(ScriptRow row) {
    classic::StoryUIManager::ShowVipIndicator(false);
    mNotUseAutoPlay = true;
    // Read before SetObjects sets mInit. It tells a first row, which needs the fade in, from a
    // later row whose figure is already on screen.
    const bool running = mInit;
    if (!co_await SetObjects(row)) {
        // Nothing can be offered: the story goes on without it.
        mInit = running;
        mNotUseAutoPlay = false;
        mOffGo = true;
        classic::TouchPanel::Instance()->SetState(true);
        co_return co_await StoryEvent::StartEventCoroutine(row);
    }
    // The touch panel is off for the length of the run, so the story moves on through the OK
    // button; EndEventCoroutine turns it back on.
    if (!running) {
        classic::TouchPanel::Instance()->SetState(false);
        mCanvasGroup->SetBlocksRaycasts(true);
        mCanvasGroup->SetAlpha(0);
        mCharacter->SetAlpha(0);
        mCharacter->ReadyAlpha();
        co_await Fade(1, mCharacterFadeDuration);
    }
    mCharacter->SetUseCombinedTexture(false);
    // Comes after the fade, so the first row's buttons cannot be used while they are still
    // appearing.
    SetControlsLive(true);
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> CharacterCustomize::EndEventCoroutine(ScriptRow nextRow) {
    // A hair row followed by a body row of the same character, or the reverse, continues the run:
    // nothing is stored and the figure stays. Another character or another command ends it.
    if (mInit && IsCustomizeRow(GetObjectType(nextRow->ActionType)) &&
        nextRow->Int_1 == mBaseChaIdx) {
        // A position saved during the run resumes at its first row.
        Scene_Story::mStoryInfo->LineIdxOffset += 1;
        co_await StoryEvent::EndEventCoroutine(nextRow);
        if (mBtnParticle) mBtnParticle->SetActive(false);
        classic::StoryUIManager::ShowVipIndicator(true);
        co_return;
    }
    classic::TouchPanel::Instance()->SetState(true);
    mCanvasGroup->SetBlocksRaycasts(false);
    // False when the first row offered nothing; there is then no costume to store and no figure to
    // fade out.
    if (mInit) {
        // In a run of three rows the offset goes to 1, then 2, and returns to 0 here.
        Scene_Story::mStoryInfo->LineIdxOffset = 0;
        const auto stored = co_await net::NetworkStory::Instance().SetCharacterBaseDress(
            mBaseChaIdx, mCurrentBasicCostume);
        const auto record = CharacterTableManager::Instance().GetCharacterServerTable(mBaseChaIdx);
        // The local record changes only once the server has stored the costume, and the next run
        // for this character starts from it. If storing fails, the story still goes on.
        if (stored && record) record->Base_dress = mCurrentBasicCostume;

        co_await mCharacter->GenerateAndPartChange(
            mBaseChaIdx,
            CharacterTableManager::Instance().GetCostumeInfo(mBaseChaIdx, mCurrentBasicCostume),
            Vec2(0), 1);
        // Full opacity is set again after the figure is rebuilt, so the fade out starts from a
        // visible picture.
        mCanvasGroup->SetAlpha(1);
        mCharacter->SetAlpha(1);
        mCharacter->ReadyAlpha();
        // The character leaves at the controls' pace, whatever its own fade in took.
        co_await Fade(0, mUiFadeDuration);
    }
    // Makes the next row of this kind start a new run, with its costume loaded afresh and a new
    // fade in.
    mInit = false;
    mOffGo = true;
    mCharacter->SetUseCombinedTexture(false);
    co_await StoryEvent::EndEventCoroutine(nextRow);
    if (mBtnParticle) mBtnParticle->SetActive(false);
    classic::StoryUIManager::ShowVipIndicator(true);
}

}  // namespace quillmere::commands
