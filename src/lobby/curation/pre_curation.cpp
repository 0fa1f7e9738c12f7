/*
 * Runs a knockout in which the player picks one of two story characters at a time until a single
 * one is left, whose story can then be opened. `CurationSetting` loads the entrants,
 * `RoundSetting` shuffles them into pairs, `CharacterMatch` shows a pair, and a click starts
 * `MatchResult`, which leads to the next match, the next round or the result. Match and round
 * sequences carry the run number they began with, so a restart, which raises `mRun`, makes waiting
 * ones stop. `mEnd` blocks the buttons while the screen closes or reports a missing figure.
 */
#include "lobby/curation/pre_curation.h"

#include <algorithm>
#include <utility>

#include "core/audio/audio_manager.h"
#include "core/constants.h"
#include "core/debug.h"
#include "core/util/ugui_util.h"
#include "engine/anim/animation.h"
#include "engine/anim/skeleton/skeleton_holder.h"
#include "engine/anim/tween.h"
#include "engine/base/format.h"
#include "engine/canvas/image.h"
#include "engine/canvas/slider.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/text/text.h"
#include "net/network_manager.h"
#include "popups/base_popup_manager.h"
#include "records/content/lobby_data.h"
#include "session/cache_data_manager.h"
#include "session/file_parsing_manager.h"
#include "story/classic/stage/character_graphic.h"
#include "ui/text/wording.h"

namespace quillmere::lobby {
namespace {

using namespace engine;
using core::PopupRespond;
using session::CacheDataManager;

constexpr int kBigBracket = 16;
// The final has no slider: sixteen entrants play three rounds before it, eight play two.
constexpr int kSliderCount = 3;
constexpr float kMusicFadeSeconds = 1;
/// How full a round's slider starts, so that its knob shows at the left end.
constexpr float kSliderStartBig = 0.038f;
constexpr float kSliderStartSmall = 0.025f;
constexpr int kLeft = 0;
constexpr int kRight = 1;

// The list must not be empty, since `at` throws when there is nothing to pick.
template <class T>
const T& RandomOf(const std::vector<T>& list) {
    return list.at(World::Current().GetRandom().Range(0, static_cast<int>(list.size())));
}

/// A random line of the list, or none when it is empty.
std::string RandomLine(const std::vector<std::string>& lines) {
    return lines.empty() ? std::string() : RandomOf(lines);
}

}  // namespace

QM_COMPONENT(PreCuration);

void PreCuration::Describe(Schema<PreCuration>& s) {
    QM_FIELD(Text_Ment_Left);
    QM_FIELD(Text_Ment_Right);
    QM_FIELD(mHashTagLeft);
    QM_FIELD(mHashTagRight);
    QM_FIELD(mProgress);
    QM_FIELD(mRoundTag);
    QM_FIELD(mLeft);
    QM_FIELD(mRight);
    QM_FIELD(Text_Round);
    QM_FIELD(Text_Result);
    QM_FIELD(Image_Round);
    QM_FIELD(sp_Round);
    QM_FIELD(mAnimation);
    QM_FIELD(mStartBoxAni);
    QM_FIELD(mSpine);
    QM_METHOD(OnClick);
}

// Has to succeed before the start button does anything: `mInit` is raised only at the end, after
// data and bracket size are accepted. A file that cannot be read or parsed is logged and leaves no
// data, which then counts as zero characters.
void PreCuration::CurationSetting(CurationSkip skip) {
    mCurationSkip = std::move(skip);
    const std::string fileName =
        Format("curation_{0}.json", CacheDataManager::Instance().strLanguage());
    try {
        namespace Parser = session::FileParsingManager;
        // The count below reads `mCurationData` straight away, so the callback must have run by
        // the time this returns.
        Parser::JsonParsingReturn(Enums::ParsingType::CURATION_DATA,
                                  UGUIUtil::GetJsonData(Constants::LocalFilePath(fileName)),
                                  [this](const Parser::ParsedFile& parsed) {
                                      mCurationData =
                                          std::get<records::Ptr<records::CurationData>>(parsed);
                                  });
    } catch (const std::exception& error) {
        Debug::LogWarning(Format("{0}: {1}", fileName, error.what()));
        mCurationData = nullptr;
    }
    const int count = CharacterCount();
    // Only 16 and 8 are accepted. Both halve evenly down to a final of two, which the pairing in
    // `CharacterMatch` depends on.
    if (count != kBigBracket && count != kBigBracket / 2) {
        // Without data the cause is already logged, so only a wrong number of characters is
        // reported here.
        if (mCurationData) Debug::LogWarning(Format("{0} has {1} characters", fileName, count));
        mCurationData = nullptr;
        return;
    }

    const bool big = count == kBigBracket;
    mRoundSlider.clear();
    for (int child = 0; child < kSliderCount && child < mProgress->ChildCount(); ++child) {
        const Ref<Object> bar = mProgress->Child(child);
        // Eight entrants use the first and third bars and hide the middle one. Just the bars in
        // use are collected, so that the round number is the index into `mRoundSlider`.
        if (!big && child == 1) {
            bar->SetActive(false);
            continue;
        }
        bar->SetActive(true);
        if (const auto slider = bar->GetComponentInChildren<Slider>(Inactive::Include)) {
            mRoundSlider.push_back(slider);
        }
    }
    if (Text_Round.size() >= 2) {
        Text_Round[0]->SetText(ui::Phrase(big ? "{Text_mes_44}" : "{Text_mes_45}"));
        Text_Round[1]->SetText(ui::Phrase(big ? "{Text_mes_45}" : "{Text_mes_46}"));
    }
    // With eight the third round is the final, so its mark stands where the final's would.
    if (!big && mRoundTag.size() > 3) mRoundTag[2] = mRoundTag[3];
    mInit = true;
}

int PreCuration::CharacterCount() const {
    return mCurationData ? static_cast<int>(mCurationData->curationList.size()) : 0;
}

void PreCuration::OnStart() {
    core::AudioManager::LocalAudioPlayMusic("sound_curation2_loop");
}

void PreCuration::OnEnable() {
    mAnimation->Play("CurationStartAni");
    DelayedCall(*this, 0.8f, Guard([this] { mStartBoxAni->Play("CurationStartBoxAni"); }));
}

// Disabling the screen destroys it, so it cannot be hidden and shown again. The skip handler is
// dropped without being called; whoever wants to call it must take it out first.
void PreCuration::OnDisable() {
    core::AudioManager::AudioStopMusic(kMusicFadeSeconds);
    mCurationSkip = nullptr;
    for (const auto& figure : mSpine) {
        if (figure) figure->GetObject().Destroy();
    }
    GetObject().Destroy();
}

// Buttons are told apart by their object names, so renaming one in the scene cuts it off from its
// action.
void PreCuration::OnClick(Ref<Object> pressed) {
    if (mEnd || !pressed) return;
    const std::string& name = pressed->Name();
    if (name == "Button_Left" || name == "Button_Right") {
        // A pick counts once for each match shown: the sequence of the last one owns the screen.
        if (!std::exchange(mMatchShown, false)) return;
        const bool left = name == "Button_Left";
        StartAsync(MatchResult(left ? mLeftCharNum : mRightCharNum, left ? kLeft : kRight, mRun));
    } else if (name == "Btn_Start") {
        if (!mInit) return;
        mAnimation->Play("CurationStartEndAni");
        // Screen and run number are parameters, not captures: the lambda is a temporary and its
        // captures would be gone after the first wait, while parameters live in the coroutine's
        // frame.
        StartAsync([](PreCuration& self, int run) -> Task<> {
            co_await Seconds(0.7);
            if (run != self.mRun) co_return;
            self.NextRoundAni();
            co_await Seconds(1.5);
            if (run == self.mRun) self.RoundSetting(nullptr);
        }(*this, mRun));
    } else if (name == "Btn_ReStart") {
        ReStart();
    } else if (name == "Btn_Story") {
        // Zero until a winner is found, and again after a restart, so there is no story to open
        // before the result.
        if (mSeqTitle <= 0) return;
        popups::BasePopupManager::Instance().OpenTitleProloguePopup(mSeqTitle, false, false);
        static_cast<void>(net::NetworkManager::Instance().RegisterUserCuration(mSeqTitle));
    } else if (name == "Btn_Skip") {
        popups::BasePopupManager::Instance().OpenBasicMesPopup(
            ui::Phrase("{Text_mes_43}"), Enums::ButtonType::two,
            Guard([this](PopupRespond respond, const std::any&) {
                // Checked again on the answer, because the screen may have begun to close while
                // the popup was open.
                if (respond == PopupRespond::YES && !mEnd) SkipCuration();
            }));
    }
}

float PreCuration::RoundSliderStart() const {
    return CharacterCount() == kBigBracket ? kSliderStartBig : kSliderStartSmall;
}

// Expects `mRoundNum` to be the round about to start.
void PreCuration::NextRoundAni() {
    // The sprites follow the rounds of sixteen. Eight entrants start one further on, with the
    // sprite that sixteen show when eight are left.
    const int banner = mRoundNum + (CharacterCount() == kBigBracket ? 0 : 1);
    if (banner < static_cast<int>(sp_Round.size())) Image_Round->SetSprite(sp_Round[banner]);
    // The final has no slider to reset.
    if (mRoundNum < static_cast<int>(mRoundSlider.size())) {
        mRoundSlider[mRoundNum]->SetValue(RoundSliderStart());
    }
    mAnimation->Play("CurationRoundAni");
}

// Null stands for the first round, with every character of the file; otherwise the indices in
// `winners` are the entrants.
void PreCuration::RoundSetting(const std::vector<int>* winners) {
    mMatchList.clear();
    mMatchNum = 0;
    mProgressNum = 0;
    for (const auto& mark : mRoundTag) mark->SetActive(false);

    const int n = winners ? static_cast<int>(winners->size()) : CharacterCount();
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = winners ? (*winners)[i] : i;
    // A random order of the entrants, each drawn uniformly from those not yet drawn.
    auto& random = World::Current().GetRandom();
    while (!order.empty()) {
        const int at = random.Range(0, static_cast<int>(order.size()));
        mMatchList.push_back(order[at]);
        // Taking the drawn entry out keeps a character from entering twice.
        order.erase(order.begin() + at);
    }
    // Must be empty before the first pick of the round: `MatchResult` looks here for a winner it
    // has already handled, and a name left from the last round would lose its victory scene and
    // its place in the next. The entrants were copied above, so nothing is lost.
    mNextMatchList.clear();
    StartAsync(CharacterMatch(mRun));
}

Task<> PreCuration::CharacterMatch(int run) {
    // Closes the buttons until the new pair is on screen, so a late click cannot decide a match
    // that is still loading.
    mMatchShown = false;
    mLeft->SetActive(false);
    mRight->SetActive(false);
    // Neighbours in the shuffled list meet: match 0 takes entries 0 and 1, match 2 takes 4 and 5.
    // `at` throws if a partner is missing.
    mLeftCharNum = mMatchList.at(2 * mMatchNum);
    mRightCharNum = mMatchList.at(2 * mMatchNum + 1);
    const auto& characters = mCurationData->curationList;
    const auto& left = *characters.at(mLeftCharNum);
    const auto& right = *characters.at(mRightCharNum);

    Text_Ment_Left->SetText(RandomLine(left.battle_ment));
    Text_Ment_Right->SetText(RandomLine(right.battle_ment));
    ShowHashTags(mHashTagLeft, mLeftCharNum);
    ShowHashTags(mHashTagRight, mRightCharNum);
    LoadFigure(kLeft, mLeftCharNum);
    LoadFigure(kRight, mRightCharNum);
    co_await Seconds(0.1);
    if (run != mRun || mEnd) co_return;

    for (const int side : {kLeft, kRight}) {
        const Vec2 top = getBonePosition(side, "point_top");
        // A figure without a skeleton raises `mEnd` in the call above and opens a popup that goes
        // on to the skip, so the match stops here.
        if (mEnd) co_return;
        // Undoes the division by 100 in `getBonePosition`: a bone at 350 comes back as 3.5 and
        // puts the figure at -350. The higher the bone, the lower the figure is set.
        mSpine[side]->GetTransform().SetAnchoredPosition({0, -100 * top.y});
    }
    mLeft->SetActive(true);
    mRight->SetActive(true);
    mAnimation->Play("CurationMatchAni");
    // From here on a click counts as a pick.
    mMatchShown = true;
    co_await Seconds(0.6);
    co_await Seconds(0.1);
    if (run != mRun || mEnd) co_return;
    PlayFigure(kLeft, "action_1");
    PlayFigure(kRight, "action_1");
}

// Tags beyond the number of slots in the row are not shown.
void PreCuration::ShowHashTags(const Ref<Object>& row, int charNum) {
    const auto& tags = mCurationData->curationList.at(charNum)->hash_tag;
    const int slots = row->ChildCount();
    for (int k = 0; k < slots; ++k) {
        const Ref<Object> slot = row->Child(k);
        const bool used = k < static_cast<int>(tags.size());
        // The slots beyond this character's tags would still show the last one's.
        slot->SetActive(used);
        if (!used) continue;
        if (const Ref<Object> label = slot->Find("Text_tag")) {
            label->GetComponent<Text>()->SetText(Format("#{0}", tags[k]));
        }
    }
}

void PreCuration::LoadFigure(int side, int charNum) {
    const auto& figure = mSpine.at(side);
    figure->CuratuonInit(mCurationData->curationList.at(charNum)->character_spine_resource);
}

void PreCuration::PlayFigure(int side, const std::string& animation) {
    mSpine.at(side)->SetAnimation(0, animation, true);
}

// Gives the bone's position, or the figure's own when the skeleton lacks that bone. With no
// skeleton it reports the resource, ends the game and returns zero, so callers must check `mEnd`
// before using the result.
Vec2 PreCuration::getBonePosition(int side, const std::string& boneName) {
    const auto& figure = mSpine.at(side);
    const auto graphic = figure->skeleton();
    Skeleton* skeleton = graphic ? graphic->GetSkeleton() : nullptr;
    if (skeleton) {
        // Skeleton space is in design units; the caller works in world units, 100 to one.
        if (const auto position = skeleton->BonePosition(boneName)) return *position / 100.0f;
        return figure->GetTransform().LocalPosition() / 100.0f;
    }
    const int charNum = side == kLeft ? mLeftCharNum : mRightCharNum;
    const std::string& resource = mCurationData->curationList.at(charNum)->character_spine_resource;
    Debug::LogWarning(Format("The curation figure {0} has no skeleton", resource));
    // Stops the buttons and the waiting match while the popup is open. Its answer lowers the flag
    // and goes straight to `SkipCuration`, which raises it again.
    mEnd = true;
    popups::BasePopupManager::Instance().OpenErrorMesPopup(
        Format("리소스가 없어 진행할 수 없습니다.\n자동 스킵합니다.\n{0}", resource),
        Guard([this](PopupRespond, const std::any&) {
            mEnd = false;
            SkipCuration();
        }));
    return {0, 0};
}

// Shows the victory, waits two seconds in all, then moves on. `charNum` is an index into the
// character list and `side` tells which figure and text to change.
Task<> PreCuration::MatchResult(int charNum, int side, int run) {
    if (std::ranges::find(mNextMatchList, charNum) == mNextMatchList.end()) {
        mNextMatchList.push_back(charNum);
        const auto& character = *mCurationData->curationList.at(charNum);
        // Round and character are logged counting from one: index 4 picked in the first round
        // gives "cu_select_char_1_5".
        CacheDataManager::Instance().SetQuibLog(
            Format("cu_select_char_{0}_{1}", mRoundNum + 1, charNum + 1));
        (side == kLeft ? Text_Ment_Left : Text_Ment_Right)
            ->SetText(RandomLine(character.victory_ment));
        PlayFigure(side, "action_2");
        mAnimation->Play(side == kLeft ? "CurationVictory_Left" : "CurationVictory_Right");
    }
    co_await Seconds(0.5);
    if (run != mRun || mEnd) co_return;
    core::AudioManager::LocalAudioPlay(Enums::LocalSoundType::star);
    co_await Seconds(1.5);
    if (run != mRun || mEnd) co_return;

    core::AudioManager::AudioStopCategory(core::AudioManager::Category::Sfx);
    ++mMatchNum;
    ++mProgressNum;
    const int entrants = static_cast<int>(mMatchList.size());
    if (mRoundNum < static_cast<int>(mRoundSlider.size())) {
        // The share of this round's matches that are decided: with eight entrants there are four,
        // so the first pick gives 0.25. The float divisor avoids whole-number division.
        mRoundSlider[mRoundNum]->SetValue(mProgressNum / (entrants / 2.0f));
    }
    // With eight entrants, three decided matches give 6 < 8 and a fourth follows; after it 8 < 8
    // fails and the round is over.
    if (2 * mMatchNum < entrants) {
        StartAsync(CharacterMatch(run));
    } else if (entrants > 2) {
        // Raised first, since `NextRoundAni` picks the banner and slider by it.
        ++mRoundNum;
        NextRoundAni();
        co_await Seconds(1.6);
        if (run != mRun || mEnd) co_return;
        // A copy, because `RoundSetting` empties `mNextMatchList` while it still holds the
        // pointer.
        const std::vector<int> winners = mNextMatchList;
        RoundSetting(&winners);
    } else {
        // Two entrants were the final, so the character just picked has won it all.
        CurationResult(charNum);
    }
    // Comes after `RoundSetting`, which hides every mark; by then `mRoundNum` may already be the
    // new round's. In the first round the mark thus appears after the first match.
    if (mRoundNum < static_cast<int>(mRoundTag.size())) mRoundTag[mRoundNum]->SetActive(true);
}

void PreCuration::CurationResult(int charNum) {
    const auto& winner = *mCurationData->curationList.at(charNum);
    // Setting this is what makes the story button work.
    mSeqTitle = winner.seq_title;
    const std::string lines[] = {winner.character_name, winner.character_tag,
                                 winner.character_summary,
                                 ui::Phrase("{Text_mes_47}", winner.character_name)};
    // Labels are filled by position: name, tag, summary, closing phrase. Labels beyond these four
    // keep their text.
    for (std::size_t i = 0; i < Text_Result.size() && i < std::size(lines); ++i) {
        Text_Result[i]->SetText(lines[i]);
    }
    mAnimation->Play("Curation_ResultAni");
}

void PreCuration::ReStart() {
    if (!mInit) return;
    // Ends the sequences still waiting from the old run. It must come before `RoundSetting`, which
    // hands the new number to the first match.
    ++mRun;
    mRoundNum = 0;
    mSeqTitle = 0;
    for (const auto& slider : mRoundSlider) slider->SetValue(0);
    RoundSetting(nullptr);
}

// Blocks further input, lets the closing animation finish, then destroys the screen and tells the
// caller through the skip handler.
void PreCuration::SkipCuration() {
    mEnd = true;
    mMatchShown = false;
    mAnimation->Play("CurationEndAni");
    StartAsync([](PreCuration& self) -> Task<> {
        while (self.mAnimation->IsPlaying("CurationEndAni")) co_await NextFrame();
        // Raised before the screen goes, since hiding it forgets the handler.
        const CurationSkip skip = std::exchange(self.mCurationSkip, nullptr);
        self.GetObject().Destroy();
        // The handler was moved into the coroutine, so it can be called after the screen is
        // destroyed. Nothing of `self` may be used from here on.
        if (skip) skip();
    }(*this));
}

}  // namespace quillmere::lobby
