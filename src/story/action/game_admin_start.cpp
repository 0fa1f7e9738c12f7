#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/audio/audio_manager.h"
#include "core/scene/ui_control_manager.h"
#include "core/scene/ui_layer.h"
#include "engine/anim/tween.h"
#include "engine/base/format.h"
#include "net/network_manager.h"
#include "popups/base_popup_manager.h"
#include "session/cache_data_manager.h"
#include "session/delivery/asset_manager.h"
#include "story/action/data_game_storage.h"
#include "story/action/flow/node_controller.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/action/stage/background_controller.h"
#include "story/classic/refetch.h"
#include "story/tables/managers/bg_manager.h"
#include "story/tables/xml_parser.h"
#include "ui/text/text_translator.h"

namespace quillmere::action {
namespace {

using engine::Task;

/// Behind the curtain, entrances and camera moves are over almost at once.
constexpr float kRestoreTimeScale = 50;
constexpr float kRestoredMusicFadeIn = 0.5f;
constexpr int kNoFade = static_cast<int>(BackgroundFadeType::NONE);

/// A chain of nodes is no longer than this, so a walk back through them ends.
constexpr int kMostNodesOfAChapter = 200;

void SetTimeScales(float scale) {
    engine::World::Current().SetTimeScale(scale);
    engine::SetTweenTimeScale(scale);
}

/// The last background line of `lines` before `end`.
std::optional<BackgroundChange> LastBackground(const std::vector<Script>& lines, std::size_t end) {
    for (std::size_t i = std::min(end, lines.size()); i-- > 0;) {
        if (const auto change = BackgroundChange::Of(lines[i])) return change;
    }
    return std::nullopt;
}

/// Whether a node's text leads to the node of that name: names it, and not a longer one
/// ("UlvoStoryScenario_1_1" is not "UlvoStoryScenario_1_10").
bool LeadsTo(std::string_view text, std::string_view node) {
    for (auto at = text.find(node); at != text.npos; at = text.find(node, at + 1)) {
        const std::size_t after = at + node.size();
        if (after == text.size() || (text[after] < '0' || text[after] > '9')) return true;
    }
    return false;
}

/// The background that a node was reached on: that of the lines before, in the node that leads to
/// it, or in the one before that. The nodes of a chapter are "UlvoStoryScenario_{chapter}_{n}".
std::optional<BackgroundChange> BackgroundLeadingTo(std::string node) {
    const std::size_t cut = node.rfind('_');
    if (cut == node.npos) return std::nullopt;
    const std::string chapter = node.substr(0, cut + 1);
    std::set<std::string> seen{node};
    for (int step = 0; step < kMostNodesOfAChapter; ++step) {
        std::optional<std::string> before;
        for (int n = 1; n <= kMostNodesOfAChapter && !before; ++n) {
            const std::string name = chapter + std::to_string(n);
            const auto text = tables::XmlParser::FindText(name);
            if (!text) break;
            if (!seen.contains(name) && LeadsTo(*text, node)) before = name;
        }
        if (!before) return std::nullopt;
        std::vector<Script> lines;
        for (auto& row :
             tables::XmlParser::ReadFromText<Script>(*tables::XmlParser::FindText(*before)))
            lines.push_back(std::move(*row));
        if (const auto change = LastBackground(lines, lines.size())) return change;
        seen.insert(*before);
        node = *before;
    }
    return std::nullopt;
}

}  // namespace

void GameAdmin::OnStart() {
    // Made without its scene, as in a test of one action, the driver only holds the play state.
    if (mParent) StartTask(Attempt(StartUp()));
}

Task<> GameAdmin::StartUp() {
    ChapterEnd = false;
    if (!co_await LoadTables()) co_return;
    if (!IsSideStory()) co_await LoadGameData();

    // The answer names the server's node, and tells whether the chapter was finished before.
    const auto viewed = co_await net::NetworkManager::Instance().Choice(net::ChoiceRequest());
    if (viewed) {
        co_await OpenChapter();
    } else if (!viewed.IsAbandoned()) {
        InitErrorPopup("{ERROR_GAME_3}");
    }
}

/// A template or a table in a damaged bundle shows as it is read here. The actions made so far
/// go, and all are made again from what was fetched, so that none plays with a part missing.
Task<bool> GameAdmin::LoadTables() {
    bool hasActions = false;
    bool hasBackgrounds = false;
    for (bool refetched = false;; refetched = true) {
        if (refetched) ForgetActions();
        const auto list = tables::XmlParser::FindText("ActionInfo");
        hasActions = list && SetActionList(*list);
        hasBackgrounds =
            hasActions && tables::BgManager::Instance().InitializeFromAssetBundle("BGGroupTable");
        if (!co_await classic::RefetchIfDamaged()) break;
    }

    if (!hasActions) InitErrorPopup("{ERROR_GAME_1}");
    if (hasActions && !hasBackgrounds) InitErrorPopup("{ERROR_GAME_2}");
    co_return hasActions&& hasBackgrounds;
}

void GameAdmin::ForgetActions() {
    for (const auto& made : std::exchange(mMadeActions, {})) {
        // At once, so that the new ones are not taken for them.
        if (made) made->DestroyImmediate();
    }
    mActions.clear();
    mSetUpOrder.clear();
    mReserved.clear();
}

bool GameAdmin::SetActionList(std::string_view text) {
    auto rows = tables::XmlParser::ReadFromText<ActionInfo>(text);
    // An action fetches its helpers as it is set up, so they are in lower groups.
    std::ranges::stable_sort(rows, {}, &ActionInfo::ActionGroup);

    std::map<std::string, engine::Ref<Action>> byTemplate;
    for (const auto& row : rows) {
        if (row->Prefab.empty()) {
            mReserved[row->ActionType] = row->ActionName;
            continue;
        }
        engine::Ref<Action>& action = byTemplate[row->Prefab];
        if (!action) {
            action = CreateAction(*row);
            if (action) mSetUpOrder.push_back(action);
        }
        if (action) mActions[row->ActionType] = action;
    }
    return !rows.empty();
}

engine::Ref<Action> GameAdmin::CreateAction(const ActionInfo& row) {
    if (const auto placed = engine::FindObject(row.Prefab)) return placed->GetComponent<Action>();

    const auto original = session::AssetManager::Instance().getTemplate(row.Prefab);
    if (!original) return {};
    const auto parent = row.SortingOrder == ActionInfo::kOnIllustCanvas ? mCanvasIllust
                        : row.SortingOrder == ActionInfo::kOnMainCanvas ? mCanvasParent
                                                                        : mParent;
    const auto object = original->Clone(parent);
    object->SetName(row.Prefab);
    mMadeActions.push_back(object);
    const auto action = object->GetComponent<Action>();
    if (action) action->Init(row);
    return action;
}

/// A damaged save costs the place within the node, no more: the server knows the node.
Task<> GameAdmin::LoadGameData() {
    if (auto stored = Data_GameStorage::LoadData()) {
        mGameData = std::move(*stored);
        co_return;
    }
    co_await popups::BasePopupManager::Instance()
        .OpenErrorMesPopup(ui::TextTranslator::Translate("{ERROR_GAME_SAVE}"))
        ->Answered();
}

Task<> GameAdmin::OpenChapter() {
    const int savedLine = mGameData.CurrentIdx;
    const std::string node = IsSideStory()
                                 ? engine::Format("UlvoStoryScenario_{0}_1",
                                                  session::CacheDataManager::Instance().seq_chapter)
                                 : mGameData.Node();
    if (!co_await Node_Controller::Instance().FetchScript(node)) {
        InitErrorPopup("{ERROR_GAME_4}");
        co_return;
    }

    const float timeScale = engine::GetTime().scale;
    SetTimeScales(kRestoreTimeScale);
    co_await SetStage(savedLine);
    co_await engine::Seconds(1);

    // Until now, leaving has left the stored state as it was.
    mMaySave = !IsSideStory();
    mMayPlay = true;
    SetTimeScales(timeScale);
    ClickRunScript();
    core::UIControlManager::Instance().AniSlideInOut(false);
}

/// Puts the position before the saved line, and shows what was on stage there. Without such a line
/// the node starts from its first, on that line's background.
Task<> GameAdmin::SetStage(int savedLine) {
    Node_Controller& node = Node_Controller::Instance();
    if (!IsSideStory() && savedLine >= 0 && savedLine < std::ssize(node.Scripts())) {
        node.mCurIdx = savedLine - 1;
        if (mGameData.BackgroundIdx < 0) FindLostBackground(savedLine);
        co_await LoadSaveAction(node.Scripts()[savedLine]);
    } else if (const auto change = BackgroundChange::Of(node.Scripts().front())) {
        co_await GetAction<Background_Controller>(kBackground)
            ->ChangeBackground(change->group, kNoFade, change->cameraEffect);
    }
}

/// A play state without a background was made afresh, as when the device has lost it, while the
/// server still knows the node: the lines tell what the stage showed.
void GameAdmin::FindLostBackground(int savedLine) {
    const Node_Controller& node = Node_Controller::Instance();
    auto change = LastBackground(node.Scripts(), static_cast<std::size_t>(savedLine));
    if (!change) change = BackgroundLeadingTo(mGameData.Node());
    if (!change) return;
    mGameData.BackgroundIdx = change->group;
    mGameData.BackgroundCameraType = change->cameraEffect;
}

/// The music belongs to no action; the rest is each action's own, brought back in the order in
/// which they were set up, so the background is in place before anybody stands on it.
Task<> GameAdmin::LoadSaveAction(Script startScript) {
    if (mGameData.Bgm != Data_Game::kNoMusic) {
        core::AudioManager::AudioPlayMusic(mGameData.Bgm, 0, kRestoredMusicFadeIn);
    }
    for (const auto& action : mSetUpOrder) {
        if (action) co_await action->Restore(mGameData, startScript);
    }
    if (const auto reserved = mReserved.find(startScript.mainAction); reserved != mReserved.end()) {
        engine::LogWarning(engine::Format("The action {0} has no template.", reserved->second));
    }
}

}  // namespace quillmere::action
