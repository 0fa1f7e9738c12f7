/*
 * Runs the exploration game, in which the reader drags the background about and taps hot spots on
 * it. SetGame reads the row, builds the layers on the current background, plays the tutorial if it
 * is new, and then starts the clock and the drag loop. A tapped spot goes through
 * ClickExploreLayer to OpenBox, which chooses at once or offers two buttons, one to act and one to
 * go back. The layers belong to the background object, so RemoveLayers has to destroy them
 * whichever way the game ends.
 */
#include "story/commands/minigame/interaction_explore.h"

#include <algorithm>
#include <cstdlib>

#include "core/prefs/security_player_prefs.h"
#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/input.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "session/delivery/asset_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/stage/background.h"
#include "story/classic/stage/background_panel.h"
#include "story/classic/story_data.h"
#include "story/commands/choice/text_box_choice.h"
#include "story/tables/managers/bg_manager.h"

namespace quillmere::commands {

using namespace engine;
using classic::Scene_Story;
using classic::ScriptRow;

namespace {

// Width over height of a 9:16 screen. Drag measures the real screen against it to find how far the
// background may move.
constexpr float kReferenceAspect = 0.5625f;
constexpr float kWideReach = 360;
constexpr float kNarrowReach = 80;
constexpr float kLeastHitSide = 70;
constexpr float kHitGrowth = 1.5f;

// Either value in a row's time or lives cell means that the row does not use it.
bool IsZeroOrUnset(int cell) {
    return cell == 0 || cell == tables::kNotSetNumber;
}

// Reads "x,y" leniently: "12, 30" is (12, 30), "12" is (12, 0) and "x,5" is (0, 5). An unset cell
// is the origin, and parts after the second are dropped.
Vec2 PointOf(const std::string& cell) {
    if (!classic::StoryEvent::IsUseData(cell)) return {0, 0};
    auto parts = Split(cell, ',');
    parts.resize(2, "0");
    return {TryParseFloat(Trim(parts[0])).value_or(0), TryParseFloat(Trim(parts[1])).value_or(0)};
}

// Up to four parts, with missing ones unset: "door[%]10,20[%]Open[%]0,-5" is the sprite "door" at
// (10, 20) with the label "Open" at (0, -5).
ExploreLayer::Look LookOf(const std::string& cell) {
    auto parts = Split(cell, "[%]");
    parts.resize(4, tables::kNotSet);
    ExploreLayer::Look look;
    // A look without a sprite is not read at all: no label and no places of its own.
    if (!classic::StoryEvent::IsUseData(parts[0])) return look;
    look.sprite = session::AssetManager::Instance().getObject<Sprite>(parts[0]);
    look.imagePosition = PointOf(parts[1]);
    look.text = parts[2];
    look.textPosition = PointOf(parts[3]);
    return look;
}

// Builds a row in memory, so that the scene's ordinary narration event can show text that has no
// row of its own in the script.
classic::ScriptRow NarrationRow(std::string text) {
    auto row = std::make_shared<tables::ScriptTable>();
    row->ActionType = "E003";
    row->String_1 = std::move(text);
    row->String_7 = "0/0/0";
    return row;
}

// EndEvent needs a next row, and the narration here has none after it.
classic::ScriptRow EmptyRow() {
    auto row = std::make_shared<tables::ScriptTable>();
    row->ActionType = "NONE";
    return row;
}

}  // namespace

// ---- Hot spots

QM_COMPONENT(ExploreLayer);

void ExploreLayer::Describe(Schema<ExploreLayer>& s) {
    QM_FIELD(mButtonImg);
    QM_FIELD(mButton);
    QM_FIELD(mImg);
    QM_FIELD(mText);
}

void ExploreLayer::Initialize(const std::string& command, const std::string& choiceInfo,
                              std::vector<std::string> textInfo,
                              std::function<void(ExploreLayer&)> onClick) {
    mChoiceInfo = choiceInfo;
    mTextInfo = std::move(textInfo);
    // The command cell is the look at rest and the look when selected, parted by "[,]". With one
    // look only, the second is unset.
    auto looks = Split(command, "[,]");
    looks.resize(2, tables::kNotSet);
    mNotSelected = LookOf(looks[0]);
    mSelected = LookOf(looks[1]);
    if (mButton) {
        // Clears earlier listeners, so that a second Initialize does not make one tap count twice.
        mButton->onClick.RemoveAllListeners();
        mButton->onClick.Add(*this, [this, onClick] { onClick(*this); });
    }
}

void ExploreLayer::Selected(bool selected) {
    const Look& look = selected ? mSelected : mNotSelected;
    if (mImg) {
        // A look without a sprite keeps the picture already there; its positions still apply.
        if (look.sprite) mImg->SetSprite(look.sprite);
        if (mImg->GetSprite()) mImg->SetNativeSize();
    }
    if (mButtonImg && mImg) {
        // Skipped when button and picture are the same image, which would otherwise be enlarged
        // and made invisible itself.
        if (mButtonImg != mImg) {
            // An invisible copy, half as large again, is easier to hit.
            const Vec2 size = mImg->GetTransform().Size();
            mButtonImg->SetSprite(mImg->GetSprite());
            // Each side is at least 70: a picture of 40 by 100 gets a hit area of 70 by 150. The
            // size is read after SetNativeSize, so it is that of the sprite now shown.
            mButtonImg->GetTransform().SetSize({std::max(kLeastHitSide, kHitGrowth * size.x),
                                                std::max(kLeastHitSide, kHitGrowth * size.y)});
            mButtonImg->GetTransform().SetPivot({0.5f, 0.5f});
            mButtonImg->SetColor(Color::White().WithAlpha(0));
        }
        mImg->GetTransform().SetAnchoredPosition(look.imagePosition);
    }
    if (mText) {
        const bool shown = classic::StoryEvent::IsUseData(look.text);
        mText->GetObject().SetActive(shown);
        if (shown) mText->SetText(look.text);
        mText->GetTransform().SetAnchoredPosition(look.textPosition);
    }
}

// ---- The game

QM_COMPONENT(InteractionExplore);

void InteractionExplore::Describe(Schema<InteractionExplore>& s) {
    s.Base<InteractionObj>();
    QM_FIELD(mCanvasGroup);
    QM_FIELD(mTutorialAnim);
    QM_FIELD(mExploreLayerPrefab);
    QM_FIELD(mExploreNarrationLayerPrefab);
    QM_FIELD(mExploreEtcLayer);
    QM_FIELD(mChoices);
    QM_FIELD(mChoiceBlock);
    QM_FIELD(mNarrationBlock);
}

// Only the tappable spots of the row, in the row's order, which is what makes a position in this
// list usable as the choice index. The static empty list lets it return a reference when there are
// none.
const std::vector<Ref<ExploreLayer>>& InteractionExplore::Spots() const {
    static const std::vector<Ref<ExploreLayer>> kNone;
    const auto spots = mExploreLayerList.find(mExploreLayerType::Base);
    return spots == mExploreLayerList.end() ? kNone : spots->second;
}

bool InteractionExplore::IsBoxOpen() const {
    return mChoiceBlock && mChoiceBlock->IsActiveSelf();
}

// Needs mCurrentBG, and gives null without it. The layer is recorded under its type at once, so
// that RemoveLayers finds it later.
Ref<ExploreLayer> InteractionExplore::MakeLayer(const Ref<Object>& original,
                                                mExploreLayerType type) {
    if (!original || !mCurrentBG) return nullptr;
    const Ref<Object> made = original->Clone(mCurrentBG);
    made->SetActive(true);
    const auto layer = made->GetOrAddComponent<ExploreLayer>();
    mExploreLayerList[type].push_back(layer);
    return layer;
}

Task<> InteractionExplore::SetGame(ScriptRow row) {
    co_await InteractionObj::SetGame(row);
    UGUIUtil::RefreshShader(GetObject(), true);
    if (mCanvasGroup) mCanvasGroup->SetAlpha(1);
    mExploreLayerList.clear();
    if (mChoiceBlock) mChoiceBlock->SetActive(false);

    Scene_Story& scene = **Scene_Story::mSceneStory;
    mNarrationLine = scene.NewEvent(Enums::eStoryPrefabType::NarrationLine, scene.mAddObjectPanel);
    if (mNarrationLine) {
        mNarrationLine->Initialize();
        // The tap handlers refuse to start a narration while this is true, so it has to be false
        // before the first tap.
        mNarrationLine->mIsPlaying = false;
    }
    if (mNarrationBlock) {
        mNarrationBlock->onClick.RemoveAllListeners();
        // A tap on the block dismisses the narration, but only once its text has finished playing;
        // earlier taps are ignored.
        mNarrationBlock->onClick.Add(*this, [this] {
            if (!mNarrationLine || mNarrationLine->mIsPlaying) return;
            mNarrationLine->EndEvent(EmptyRow());
            mNarrationBlock->GetObject().SetActive(false);
        });
        mNarrationBlock->GetObject().SetActive(false);
    }

    if (mTimeText) {
        const bool shows = !IsZeroOrUnset(row->Int_1);
        // At least two whole digits and no grouping: "05.00", "1234.00".
        if (shows) {
            // The sign is put in front by hand so that the padding works on the bare figure: 5
            // gives "05.00" and -5 gives "-05.00".
            const int figure = std::abs(row->Int_1);
            mTimeText->SetText(
                Format("{0}{1}{2}.00", row->Int_1 < 0 ? "-" : "", figure < 10 ? "0" : "", figure));
        }
        Set_Time(shows);
    }
    mLife = row->Int_2;
    Set_Life();
    if (!IsZeroOrUnset(row->Int_2)) {
        // The marks show the tries left in the story data, not the row's own number: with 2 left
        // and three marks, the first two are set and the third is not.
        const int left = classic::StoryData::InteractionGameFactor();
        for (std::size_t k = 0; k < m_LifeList.size(); ++k)
            m_LifeList[k].Set(static_cast<int>(k) < left);
    }

    mCurrentBGPanel = Ref<classic::BackgroundPanel>(dynamic_cast<classic::BackgroundPanel*>(
        scene.GetStoryEvent(Enums::eStoryPrefabType::BackgroundPanel).Get()));
    // Has to be found before any MakeLayer call below, as the layers are cloned under it.
    mCurrentBG = mCurrentBGPanel && mCurrentBGPanel->mCurrentBackground
                     ? Ref<Object>(&mCurrentBGPanel->mCurrentBackground->GetObject())
                     : nullptr;

    if (IsUseData(row->String_8)) {
        if (const auto spot =
                MakeLayer(mExploreNarrationLayerPrefab, mExploreLayerType::Narration)) {
            // Copied, because the tap comes long after this call and must not depend on the row.
            const std::string text = row->String_8;
            spot->Initialize(tables::kNotSet, tables::kNotSet, {}, [this, text](ExploreLayer&) {
                if (!mNarrationLine || mNarrationLine->mIsPlaying) return;
                if (mNarrationBlock) mNarrationBlock->GetObject().SetActive(true);
                mNarrationLine->StartEvent(NarrationRow(text));
            });
        }
    }
    for (const auto& decoration : mExploreEtcLayer) MakeLayer(decoration, mExploreLayerType::ETC);
    // The three cells are parallel lists matched by position. With three spots and two texts, the
    // third spot gets an unset text; surplus texts and commands are not read.
    const auto spots = Split(row->String_2, "[/]");
    const auto texts = Split(row->String_3, "[/]");
    const auto commands = Split(row->String_4, "[/]");
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const auto layer = MakeLayer(mExploreLayerPrefab, mExploreLayerType::Base);
        // Stops at the first failure rather than skipping it, so list positions keep matching the
        // row's.
        if (!layer) break;
        auto textInfo = Split(i < texts.size() ? texts[i] : tables::kNotSet, "[,]");
        // OpenBox reads entries 0 to 2 without checking the size, so there must be three: the
        // first button's label, a narration, and the second button's label.
        textInfo.resize(3, tables::kNotSet);
        layer->Initialize(spots[i], i < commands.size() ? commands[i] : tables::kNotSet, textInfo,
                          [this](ExploreLayer& tapped) { ClickExploreLayer(tapped); });
        layer->Selected(false);
    }
    for (const auto& [type, layers] : mExploreLayerList) {
        for (const auto& layer : layers) {
            if (layer) UGUIUtil::RefreshShader(layer->GetObject(), true);
        }
    }

    // One key per title and String_1. It serves both as the saved "seen" mark and as the name of
    // the animator's parameter.
    mTutorialKey = Format("{0}_{1}_Tutorial", Scene_Story::mStoryInfo->TitleIdx, row->String_1);
    if (mTutorialAnim && !core::SecurityPlayerPrefs::GetBool(mTutorialKey)) {
        // Saved before the tutorial plays, so one that is cut short is not shown again.
        core::SecurityPlayerPrefs::SetBool(mTutorialKey, true);
        mTutorialAnim->GetObject().SetActive(true);
        mTutorialAnim->SetBool(mTutorialKey, true);
        co_await NextFrame();
        const Ref<Animator> tutorial = mTutorialAnim;
        // It ends clear of the game, and stays.
        co_await While([tutorial] { return tutorial && tutorial->IsPlaying(); });
    }
    // Started only after the tutorial, so the background cannot be dragged while it plays.
    TimeCheck();
    DragCheck();
}

void InteractionExplore::ClickExploreLayer(ExploreLayer& layer) {
    // Once the game is decided a spot would send a second choice.
    if (mProgressType != ProgressType::None) return;
    // A box still opening for another spot is stopped, or its second button would turn up in the
    // new box.
    mChoiceCo.Stop();
    const auto& spots = Spots();
    const auto found = std::ranges::find(spots, Ref<ExploreLayer>(&layer));
    const int index = static_cast<int>(found - spots.begin());
    mChoiceCo = StartTask(OpenBox(index, Ref<ExploreLayer>(&layer)));
}

// The spot's second text decides what the first button does. Unset, the button is the answer
// itself; set, it reads that text out and the game goes on. The second button closes the box in
// both cases.
Task<> InteractionExplore::OpenBox(int index, Ref<ExploreLayer> layer) {
    if (mChoices.size() < 2) co_return;
    if (mChoiceBlock) mChoiceBlock->SetActive(true);
    const std::vector<std::string> t = layer->TextInfo();
    const Ref<TextBoxChoice_GaugeType> first = mChoices[0];
    const Ref<TextBoxChoice_GaugeType> second = mChoices[1];
    const auto closeBox = [this, first, second] {
        if (first) first->SetActive(false);
        if (second) second->SetActive(false);
        if (mChoiceBlock) mChoiceBlock->SetActive(false);
    };
    if (!IsUseData(t[1])) {
        first->SetObject(index, t[0], layer->ChoiceInfo(), "0");
        // Without a label for both buttons there is nothing to ask, so the tap on the spot counts
        // as the answer: the box closes and the first button is clicked from here.
        const bool choosesAtOnce = !IsUseData(t[0]) || !IsUseData(t[2]);
        if (choosesAtOnce) {
            closeBox();
            first->OnClick();
            CountTryWhenTaken(first);
            co_return;
        }
        CountTryWhenTaken(first);
    } else {
        const std::string narration = t[1];
        first->SetActive(true);
        first->SetNormalBtn(t[0], [this, closeBox, narration] {
            closeBox();
            ShowNarration(narration);
        });
        first->StartAnimation();
    }
    // The frame's end lets the first button's animation state take hold before its length is read;
    // the second button follows half that length later.
    co_await EndOfFrame();
    if (first->mAnimation) co_await Seconds(first->mAnimation->GetState().length / 2);
    second->SetActive(true);
    second->SetNormalBtn(t[2], [this, closeBox, second] {
        closeBox();
        if (second) second->ResetGuage();
        // Drag does not follow the pointer while the box is open, so mTouchPos is out of date.
        // Without this the background could jump by the whole distance moved meanwhile.
        mTouchPos = Input::Current().PointerPosition();
    });
    second->StartAnimation();
}

// Only remembers the button; the try is taken off in SettleTry, once the answer has gone through.
// A later box's button replaces it.
void InteractionExplore::CountTryWhenTaken(Ref<TextBoxChoice_GaugeType> button) {
    mPendingTry = std::move(button);
}

// A locked answer, or one that the server refuses, uses no try.
void InteractionExplore::SettleTry() {
    if (!mPendingTry || !*Choice::mServerResponse || !mPendingTry->mIsSelect) return;
    // Cleared so that one answer takes off one try, however often this is called.
    mPendingTry = nullptr;
    classic::StoryData::SetInteractionGameFactor(classic::StoryData::InteractionGameFactor() - 1);
}

void InteractionExplore::ShowNarration(std::string text) {
    if (!mNarrationLine || mNarrationLine->mIsPlaying) return;
    // The block goes up with the narration, since a tap on it is the way to dismiss the text.
    if (mNarrationBlock) mNarrationBlock->GetObject().SetActive(true);
    mNarrationLine->StartEvent(NarrationRow(std::move(text)));
}

void InteractionExplore::DragCheck() {
    // Drag loops without an end of its own, so a second one would move the background twice for
    // each pointer movement.
    if (mDragCo) return;
    mDragCo = StartTask(Drag());
}

Task<> InteractionExplore::Drag() {
    const Vec2 screen = Screen::Size();
    // Half the difference in aspect: positive on a screen narrower than 9:16, negative on a wider
    // one.
    const float a = (kReferenceAspect - screen.x / screen.y) * 0.5f;
    const bool wide =
        mCurrentBG && mCurrentBGPanel && mCurrentBGPanel->mCurrentBackground &&
        tables::BgManager::Instance().IsWide(mCurrentBGPanel->mCurrentBackground->mCurrentBgIdx);
    const float c = wide ? kWideReach : kNarrowReach;
    Vec2 low, high;
    // A narrow screen gets more sideways reach: at 0.4625 wide to high, a is 0.05 and 1280 * a is
    // 64, so an ordinary background moves 144 each way. A wider screen also gets vertical room: at
    // 0.75, a is -0.09375 and the background may go down to -320. In both cases low stays at or
    // below high, which std::clamp requires.
    if (a > 0) {
        low = {-(c + 1280 * a), 0};
        high = {c + 1280 * a, 0};
    } else {
        const float d = a == 0 ? 0 : 3200 * a - 20;
        low = {-c, d};
        high = {c, 0};
    }
    mTouchPos = mCurPos = {0, 0};
    while (true) {
        const Input& input = Input::Current();
        if (!IsBoxOpen() && mCurrentBG) {
            if (input.PointerWentDown()) mTouchPos = input.PointerPosition();
            if (input.IsPointerHeld()) {
                // The movement since the last frame, not since the press, as mTouchPos is moved
                // along below. At a limit the excess is forgotten: from 60 with a reach of 80, a
                // move of 50 stops at 80, and dragging back takes effect at once.
                mCurPos = input.PointerPosition() - mTouchPos;
                Transform& place = mCurrentBG->GetTransform();
                const Vec2 moved = place.AnchoredPosition() + mCurPos;
                place.SetAnchoredPosition(
                    {std::clamp(moved.x, low.x, high.x), std::clamp(moved.y, low.y, high.y)});
                mTouchPos = input.PointerPosition();
            }
        }
        co_await NextFrame();
    }
}

Task<> InteractionExplore::EndEvent() {
    co_await NextFrame();
    RemoveLayers();
}

void InteractionExplore::RemoveLayers() {
    for (auto& [type, layers] : mExploreLayerList) {
        for (const auto& layer : layers) {
            if (layer) layer->GetObject().Destroy();
        }
    }
    // Emptied so that a second call, such as OnDestroy after EndEvent, finds nothing left to
    // destroy.
    mExploreLayerList.clear();
}

// The spots live on the background, not on the game: a row that ends without the game's own end
// (a skip) must not leave them there.
void InteractionExplore::OnDestroy() {
    RemoveLayers();
}

}  // namespace quillmere::commands
