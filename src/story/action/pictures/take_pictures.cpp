/*
 * Shows illustrations and mini-cuts over the story stage, as two actions built alike. A script
 * line enters through StartAction, which ends earlier overlays, puts up the picture that the line
 * names or keeps the one on screen, and then moves the camera; EndAction plays the picture out and
 * hides it. Pictures are cloned from bundle templates once per name, kept in a map and switched on
 * and off, so state left on one is still there at its next showing. What is on screen is also
 * recorded in the game data: the skip methods update that record without showing anything, and
 * Restore reads it to bring the picture back.
 */
#include "story/action/pictures/take_pictures.h"

#include <algorithm>

#include "core/debug.h"
#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/canvas/layout_element.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "net/network_story.h"
#include "records/content/title_data.h"
#include "records/user/user_data.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"
#include "story/action/data_game.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/action/narration/narrations.h"
#include "story/action/stage/camera_game.h"
#include "story/action/texts/screen_texts.h"
#include "story/action/toast/toasts.h"
#include "story/action/ui/game_ui_manager.h"
#include "story/classic/overlays/story_fader.h"
#include "story/commands/inserts/insert_lines.h"

namespace quillmere::action {
namespace {

using engine::Task;
using GameUtility::Split;

/// Labels are lettered in the regular sans face unless the template names another.
constexpr std::string_view kLabelFont = "sans";
constexpr float kFaderSeconds = 0.5f;

/// The fields of "SA_15".
enum IllustField { kName = 0, kMessage, kCollect };
/// The fields of one label of "SA_44".
enum LabelField { kText = 0, kSize, kX, kY, kAlign, kColour };
/// The look of a label whose line gives no size or colour.
constexpr int kLabelFontSize = 28;
constexpr engine::Color kLabelColour = engine::Color::White();

// Script values may stop short, so a field past the end reads as empty, and the callers' parsing
// then falls to their defaults. With "beach" alone, index 2 gives "".
std::string FieldOr(const std::vector<std::string>& fields, std::size_t index) {
    return index < fields.size() ? fields[index] : std::string();
}

// A line without a readable "SA_21" value leaves the camera where it is. Otherwise the action's
// start lasts until the move is done.
Task<> MoveCamera(const Script& line) {
    if (const auto work = SpaceCameraWork::Parse(GameUtility::ValueOf(line, "SA_21"))) {
        co_await Camera_Game::Instance().SpaceCameraWorking(*work);
    }
}

// The one frame comes first because a trigger or an activation made just before the call has not
// reached the animator yet, and the wait would end at once. With no animator, or one destroyed on
// the way, only that frame is spent.
Task<> WhilePlaying(engine::Ref<engine::Animator> animator) {
    co_await engine::NextFrame();
    co_await engine::While([animator] { return animator && animator->IsPlaying(); });
}

// "0" is left and "1" is right; every other value, an empty or unreadable one included, is
// centred.
engine::Alignment AlignmentOf(const std::string& field) {
    const auto value = engine::TryParseInt(field);
    if (value == 0) return engine::Alignment::MiddleLeft;
    if (value == 1) return engine::Alignment::MiddleRight;
    return engine::Alignment::MiddleCenter;
}

/// A template of the bundles made under `parent`, with the component of its root; none, with a
/// warning, when the bundles lack it.
template <class T>
engine::Ref<T> MakeFromTemplate(const std::string& name, engine::Object& parent) {
    // The result is also null when the template exists but its root has no T, so callers need only
    // one test.
    const auto original = session::AssetManager::Instance().getTemplate(name);
    const auto made = original ? original->Clone(&parent)->template GetComponent<T>() : nullptr;
    if (!made) Debug::LogWarning(engine::Format("There is no picture template \"{0}\".", name));
    return made;
}

}  // namespace

// ---- Illustrations

QM_COMPONENT(Take_Illust);

void Take_Illust::Describe(engine::Schema<Take_Illust>& s) {
    s.Base<Action>();
}

void Take_Illust::Init(const ActionInfo& info) {
    Action::Init(info);
    mOverlays.Find();
}

// Runs in a fixed order: old overlays end, then the picture or the new overlays come, and the
// camera moves last. A line without "SA_15" does not touch the illustration, which stays up under
// the new text.
Task<> Take_Illust::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    co_await mOverlays.End(currentScript);
    // A line that shows an illustration shows no narration or bubble of its own.
    if (const auto illust = currentScript.FindParamType("SA_15")) {
        co_await SetIllust(illust->param);
    } else {
        co_await mOverlays.Start(currentScript);
    }
    co_await MoveCamera(currentScript);
}

// Splits the value into the three members that UI_On reads later. "beach,Found it,true" gives the
// name "beach", the message "Found it" and a wish to collect; "beach" alone leaves the message
// empty and collects nothing.
Task<> Take_Illust::SetIllust(std::string param) {
    // The whole value is recorded, not just the name, so that Restore can send it through this
    // same method.
    GameAdmin::Instance().mGameData.IllustInfo = param;
    const auto fields = Split(param, SplitType::Comma);
    mIllustName = FieldOr(fields, kName);
    mGetMent = FieldOr(fields, kMessage);
    mGet = engine::TryParseBool(FieldOr(fields, kCollect)).value_or(false);

    // Indexing adds an empty entry for a new name. It is filled below or erased again, so a failed
    // name is tried afresh the next time.
    auto kept = mIllustDic[mIllustName];
    if (!kept) {
        kept = MakeFromTemplate<commands::IllustObj>(mIllustName, GetObject());
        if (kept) {
            kept->Initialize(std::nullopt, this);
            UGUIUtil::RefreshShader(kept->GetObject(), true);
            mIllustDic[mIllustName] = kept;
        } else {
            mIllustDic.erase(mIllustName);
        }
    }
    // One that cannot be made takes the last one off too, rather than leave it in its place.
    mCurrentIllust = kept;
    // With no current illustration the comparison fails for each live one, so this loop also
    // clears the stage.
    for (const auto& [name, illust] : mIllustDic) {
        if (illust) illust->GetObject().SetActive(illust == mCurrentIllust);
    }
    if (!mCurrentIllust) co_return;
    // Set once, so only the first illustration after the scene starts is waited for.
    co_await engine::Until([this] { return mIllustIdleFlag; });
}

// Ends the wait in SetIllust, then adds the illustration to the reader's collection if the line
// asked for that. The flag is set before the early returns, as SetIllust would otherwise wait on
// for a picture that is not collected.
void Take_Illust::UI_On() {
    mIllustIdleFlag = true;
    if (!mGet) return;
    const auto& store = session::CacheDataManager::Instance();
    const auto& user = store.userData();
    if (!user) return;
    const std::string name = mIllustName;
    // Only an entry that is in the reader's list and not yet marked "Y" leads to a request. An
    // illustration that the list does not know asks for nothing.
    const bool missing = std::ranges::any_of(user->userIllustPopupInfoData, [&](const auto& info) {
        return info && info->id == name && info->is_obtain != "Y";
    });
    if (!missing) return;
    // The callback captures nothing of this action and finds all it needs when it runs, since the
    // action may be gone by then.
    net::NetworkStory::Instance().Get_Illust(name, [](const net::Result<>& result) {
        if (!result) return;
        auto& cache = session::CacheDataManager::Instance();
        // The answer may come once the reader has left the story, with no game screen to show it.
        const auto screen = GameUIManager::Existing();
        const auto toasts = screen ? screen->mToastIconCtrl : nullptr;
        const auto title = cache.currentTitleData();
        if (toasts) {
            toasts->AddToast(TOAST_ICON_TYPE::ILLUST,
                             title ? cache.GetLocalizationData(title->localization_name) : "");
        }
    });
}

Task<> Take_Illust::EndAction(Script nextScript) {
    co_await Action::EndAction(nextScript);
    co_await mOverlays.Close(nextScript);
    // The waits below follow this copy, the illustration that was up when the end began. It is
    // tested again after them because its object can be destroyed meanwhile.
    if (const auto shown = mCurrentIllust) {
        // The object is kept for later lines, so the end that it reported last time is forgotten.
        shown->mIsEnd = false;
        shown->PlayNext(&shown->GetObject());
        co_await engine::Until([shown] { return !shown || shown->mIsEnd; });
        for (const auto& [name, illust] : mIllustDic) {
            if (illust) illust->GetObject().SetActive(false);
        }
        if (shown && shown->mFader) {
            // The stage's fader, where the scene has one.
            if (const auto fader = engine::FindComponent<classic::StoryFader>())
                co_await fader->FadeOut(kFaderSeconds);
        }
    }
    // During a skip the record stays as it is here, because SkipStartAction and SkipEndAction
    // write it for the lines passed over.
    if (!GameAdmin::Instance().IsSkiping) GameAdmin::Instance().mGameData.IllustInfo.clear();
    mCurrentIllust = nullptr;
}

// Only the record changes and nothing is loaded. A skipped line without "SA_15" keeps the earlier
// value, just as the picture itself would have stayed up.
void Take_Illust::SkipStartAction(const Script& currentScript) {
    Action::SkipStartAction(currentScript);
    if (const auto illust = currentScript.FindParamType("SA_15"))
        GameAdmin::Instance().mGameData.IllustInfo = illust->param;
}

void Take_Illust::SkipEndAction(const Script&) {
    GameAdmin::Instance().mGameData.IllustInfo.clear();
}

// Does nothing when the start line belongs to another action, when no illustration was recorded,
// or when the line names its own, which StartAction will show anyway.
Task<> Take_Illust::Restore(const Data_Game& saved, const Script& startScript) {
    if (startScript.mainAction != Info().ActionType || saved.IllustInfo.empty() ||
        startScript.FindParamType("SA_15"))
        co_return;
    co_await SetIllust(saved.IllustInfo);
}

// ---- Mini-cuts

QM_COMPONENT(Take_Minicut);

void Take_Minicut::Describe(engine::Schema<Take_Minicut>& s) {
    s.Base<Action>();
    QM_FIELD(mFont);
}

void Take_Minicut::Init(const ActionInfo& info) {
    Action::Init(info);
    mOverlays.Find();
}

// The labels are read up front because they go either with a new cut or onto the one already
// showing. Clearing by "SA_29" must come before both, or it would take away the labels that this
// same line brings.
Task<> Take_Minicut::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);
    co_await mOverlays.End(currentScript);
    const std::string labels = GameUtility::ValueOf(currentScript, "SA_44");
    if (engine::TryParseInt(GameUtility::ValueOf(currentScript, "SA_29")) == 1) ResetText();
    if (const auto cut = currentScript.FindParamType("SA_20")) {
        co_await SetMinicut(cut->param, labels);
    } else if (!labels.empty()) {
        // Labels without a cut of their own go onto the cut on screen; with none, nowhere.
        if (mCurrentMinicut) {
            for (const std::string& label : Split(labels, SplitType::Slash))
                SetText(label, &mCurrentMinicut->GetObject());
        } else {
            Debug::LogWarning("Mini-cut labels with no mini-cut on screen are left out.");
        }
    }
    co_await mOverlays.Start(currentScript);
    co_await MoveCamera(currentScript);
}

// Works like SetIllust with its map of kept objects, but waits for the animation at every call,
// not only the first. When the cut cannot be made, its labels are dropped with it.
Task<> Take_Minicut::SetMinicut(std::string minicutName, std::string textParam) {
    GameAdmin::Instance().mGameData.MinicutInfo = minicutName;
    // Initialize below takes the font by value from the optional, so one has to be there before
    // any cut is made.
    if (!mFont) mFont = engine::Font::Named(kLabelFont);
    auto kept = mMinicutDic[minicutName];
    if (!kept) {
        kept = MakeFromTemplate<commands::Minicut>(minicutName, GetObject());
        if (kept) {
            kept->Initialize(*mFont);
            UGUIUtil::RefreshShader(kept->GetObject(), true);
            mMinicutDic[minicutName] = kept;
        } else {
            mMinicutDic.erase(minicutName);
        }
    }
    // As with illustrations: a cut that cannot be made leaves none up.
    mCurrentMinicut = kept;
    for (const auto& [name, cut] : mMinicutDic) {
        if (cut) cut->GetObject().SetActive(cut == mCurrentMinicut);
    }
    if (!mCurrentMinicut) co_return;
    if (!textParam.empty()) {
        for (const std::string& label : Split(textParam, SplitType::Slash))
            SetText(label, &mCurrentMinicut->GetObject());
    }
    co_await WhilePlaying(mCurrentMinicut->mAnim);
}

// Lays one label over `parent`, from a pool shared by all cuts. "Hi,30,0,40,1,FF0000" puts "Hi" in
// size 30 at (0, 40), aligned right, in red; "Bye" alone gets size 28 at (0, 0), centred, in
// white.
void Take_Minicut::SetText(const std::string& textInfo, engine::Ref<engine::Object> parent) {
    // The label's own flag is tested, not whether it can be seen: one left on a hidden cut still
    // counts as in use until ResetText releases it.
    auto free = std::ranges::find_if(
        mTexts, [](const auto& text) { return text && !text->GetObject().IsActiveSelf(); });
    engine::Ref<engine::Text> text;
    if (free != mTexts.end()) {
        text = *free;
    } else {
        const auto made = engine::Object::Create("Text", &GetObject());
        text = made->AddComponent<engine::Text>();
        // This method can be called before a cut has settled mFont, hence the second default.
        text->SetFont(mFont.value_or(engine::Font::Named(kLabelFont)));
        text->SetRaycastTarget(false);
        const auto fitter = made->AddComponent<engine::ContentSizeFitter>();
        fitter->SetHorizontalFit(engine::FitMode::PreferredSize);
        fitter->SetVerticalFit(engine::FitMode::PreferredSize);
        mTexts.push_back(text);
    }
    engine::Object& label = text->GetObject();
    label.SetActive(true);
    // The parent is set before the position, since the anchored position is measured against it.
    label.SetParent(parent);

    const auto fields = Split(textInfo, SplitType::Comma);
    text->SetText(GameUtility::ReplaceString(FieldOr(fields, kText)));
    // A label is pooled: one that leaves its size or colour out takes a new label's, not the
    // last one's.
    text->SetFontSize(engine::TryParseInt(FieldOr(fields, kSize)).value_or(kLabelFontSize));
    label.GetTransform().SetAnchoredPosition(
        {engine::TryParseFloat(FieldOr(fields, kX)).value_or(0),
         engine::TryParseFloat(FieldOr(fields, kY)).value_or(0)});
    label.GetTransform().SetLocalScale(engine::Vec2(1));
    text->SetAlignment(AlignmentOf(FieldOr(fields, kAlign)));
    const std::string colour = FieldOr(fields, kColour);
    text->SetColor(colour.empty() ? kLabelColour : UGUIUtil::HexToColor(colour));

    // A cut with a "minicut" part carries its labels there, so that they move with it.
    if (const auto inner = parent->Find("minicut")) {
        // Keeping the world place holds the position just set against the cut's root. The local
        // scale is then put back to 1, in case the move changed it.
        label.SetParent(inner, engine::Keep::World);
        label.GetTransform().SetLocalScale(engine::Vec2(1));
    }
}

// Returns the labels to the pool: switched off, so that SetText can take them again, and moved
// back under this action, so that they no longer belong to a cut.
void Take_Minicut::ResetText() {
    for (const auto& text : mTexts) {
        if (!text) continue;
        text->GetObject().SetActive(false);
        text->GetObject().SetParent(&GetObject());
        text->GetTransform().SetLocalScale(engine::Vec2(1));
    }
}

Task<> Take_Minicut::EndAction(Script nextScript) {
    co_await Action::EndAction(nextScript);
    co_await mOverlays.Close(nextScript);
    if (const auto shown = mCurrentMinicut) {
        if (shown->mAnim) {
            // WhilePlaying's first frame lets this trigger take hold before the animator is asked
            // whether it plays. A cut without an animator is hidden straight away.
            shown->mAnim->SetTrigger("End");
            co_await WhilePlaying(shown->mAnim);
        }
        if (shown) shown->GetObject().SetActive(false);
        // Comes after the closing animation, so the labels stay on the cut while it plays out.
        ResetText();
    }
    if (!GameAdmin::Instance().IsSkiping) GameAdmin::Instance().mGameData.MinicutInfo.clear();
    mCurrentMinicut = nullptr;
}

// Only the cut's name is recorded; the line's "SA_44" labels are not.
void Take_Minicut::SkipStartAction(const Script& currentScript) {
    Action::SkipStartAction(currentScript);
    if (const auto cut = currentScript.FindParamType("SA_20"))
        GameAdmin::Instance().mGameData.MinicutInfo = cut->param;
}

void Take_Minicut::SkipEndAction(const Script&) {
    GameAdmin::Instance().mGameData.MinicutInfo.clear();
}

Task<> Take_Minicut::Restore(const Data_Game& saved, const Script& startScript) {
    if (startScript.mainAction != Info().ActionType || saved.MinicutInfo.empty() ||
        startScript.FindParamType("SA_20"))
        co_return;
    // The labels are not kept.
    co_await SetMinicut(saved.MinicutInfo, "");
}

}  // namespace quillmere::action
