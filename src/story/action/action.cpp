/*
 * Carries out what a story line may ask of any action: music, sounds, a screen effect and a
 * vibration. StartAction plays them from the line's parameters, and EndAction has the effects
 * removed for the line that follows. SkipStartAction plays nothing and only records what the
 * passed-over line would have left behind. Both ways write the music name into GameAdmin's play
 * state, so it names the same track whether the line was played or skipped.
 */
#include "story/action/action.h"

#include "core/audio/audio_manager.h"
#include "engine/canvas/canvas_group.h"
#include "engine/host/host.h"
#include "engine/scene/schema.h"
#include "story/action/effects/effect_manager.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/action/messenger/phone_messenger.h"

namespace quillmere::action {
namespace {

using core::AudioManager;
using GameUtility::Split;

constexpr float kMusicFadeSeconds = 1;
constexpr char kStopSounds[] = "-1";

// Takes a name and a fade flag: "town,1" fades "town" in, and "town,0" starts it at once. Both
// fields are needed, as `at` throws on a missing one.
void PlayMusic(std::string_view value) {
    const auto fields = Split(value, SplitType::Comma);
    const std::string& name = fields.at(0);
    const bool fadesIn = engine::ParseInt(fields.at(1)) == 1;

    std::string& playing = GameAdmin::Instance().mGameData.Bgm;
    if (name == Data_Game::kNoMusic) {
        AudioManager::AudioStopMusic(kMusicFadeSeconds);
    } else if (name != playing) {
        // A track that is already playing runs on without a restart.
        AudioManager::AudioPlayMusic(name, 0, fadesIn ? kMusicFadeSeconds : 0);
    }
    // Stored after a stop as well, so that the same track asked for later counts as a change and
    // starts again.
    playing = name;
    GameUtility::DebugMsg("Set BGM => " + name, LogType::System, LogColorType::red);
}

// A stop entry ends the list: of "door,1/-1/bell,1" the door is played, then the sounds are
// stopped, and the bell is never reached.
void PlaySounds(std::string_view value) {
    for (const std::string& entry : Split(value, SplitType::Slash)) {
        const auto fields = Split(entry, SplitType::Comma);
        const std::string& name = fields.at(0);
        if (name == kStopSounds) {
            AudioManager::AudioStop();
            return;
        }
        AudioManager::AudioPlay(name, engine::ParseFloat(fields.at(1)));
        GameUtility::DebugMsg("Set SFX => " + name, LogType::System, LogColorType::red);
    }
}

}  // namespace

QM_COMPONENT(Action);

void Action::Init(const ActionInfo& info) {
    mActionInfo = info;
    Deactivate();
}

engine::Ref<engine::CanvasGroup> Action::RootCanvas() {
    if (!mRootCanvas) mRootCanvas = GetComponent<engine::CanvasGroup>();
    return mRootCanvas;
}

void Action::Activate() {
    if (const auto root = RootCanvas()) root->SetBlocksRaycasts(true);
    GetObject().SetAsLastSibling();
}

void Action::Deactivate() {
    if (const auto root = RootCanvas()) root->SetBlocksRaycasts(false);
}

engine::Task<> Action::StartAction(Script currentScript) {
    Activate();
    if (const auto music = currentScript.FindParamType("SA_11")) PlayMusic(music->param);
    const std::string sounds = GameUtility::ValueOf(currentScript, "SA_12");
    if (!sounds.empty()) PlaySounds(sounds);

    Effect_Manager& effects = Effect_Manager::Instance();
    // Runs as a task of its own, so the line does not wait for the effect to finish.
    effects.StartTask(effects.SetEffect(currentScript));

    const auto vibration = currentScript.FindParamType("SA_49");
    if (vibration && engine::ParseBool(vibration->param)) engine::Host::Current().Vibrate();
    co_await engine::NextFrame();
}

engine::Task<> Action::EndAction(Script nextScript) {
    Deactivate();
    Effect_Manager& effects = Effect_Manager::Instance();
    effects.StartTask(effects.RemoveEffect(nextScript));
    co_await engine::NextFrame();
}

engine::Task<> Action::Restore(const Data_Game&, const Script&) {
    co_return;
}

void Action::SkipStartAction(const Script& currentScript) {
    if (const auto music = currentScript.FindParamType("SA_11")) {
        GameAdmin::Instance().mGameData.Bgm = Split(music->param, SplitType::Comma).at(0);
    }
    // The messenger is emptied even when the line is skipped, or the messages from before it would
    // still be there afterwards.
    if (currentScript.mainAction == "MA_14" &&
        GameUtility::ValueOf(currentScript, "SA_29") == "1") {
        if (const auto messenger = GameAdmin::Instance().GetAction<Phone_Messenger>("MA_14")) {
            messenger->Messenger().DeleteAllMessage();
        }
    }
}

}  // namespace quillmere::action
