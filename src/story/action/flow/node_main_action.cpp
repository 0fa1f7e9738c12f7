#include "story/action/flow/node_main_action.h"

#include <algorithm>
#include <limits>

#include "core/scene/ui_control_manager.h"
#include "engine/base/format.h"
#include "engine/scene/schema.h"
#include "net/network_manager.h"
#include "net/network_story.h"
#include "platform/ads/quillmere_google_ad_mob_manager.h"
#include "popups/basic/retry_or_leave.h"
#include "records/content/title_data.h"
#include "session/cache_data_manager.h"
#include "story/action/data_game_storage.h"
#include "story/action/flow/node_controller.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/action/ui/reward_chapter_end.h"
#include "story/tables/calculator.h"
#include "ui/text/text_translator.h"

namespace quillmere::action {
namespace {

using engine::Task;
using Enums::ChapterEndType;
using GameUtility::Split;
using ui::TextTranslator;

int DrawBelow(int total) {
    return engine::World::Current().GetRandom().Range(0, total);
}

void ShowChapterEnd(ChapterEndType type) {
    core::UIControlManager::Instance().ShowToastEnd();
    const bool isMainStory = !GameAdmin::IsSideStory();
    Reward_ChapterEnd::Instance().ChapterEnd(isMainStory && type > ChapterEndType::CHAPTER_END);

    const auto& title = session::CacheDataManager::Instance().currentTitleData();
    if (isMainStory && title && !title->allinone_title) {
        platform::QuillmereGoogleAdMobManager::Instance().ShowInterstitialAd();
    }
}

}  // namespace

QM_COMPONENT(Node_MainAction);

void Node_MainAction::Describe(engine::Schema<Node_MainAction>& s) {
    s.Base<Action>();
    QM_FIELD(mBackKeyLock);
}

Task<> Node_MainAction::StartAction(Script currentScript) {
    co_await Action::StartAction(currentScript);

    bool goesOn = true;
    if (const auto ending = currentScript.FindParamType("SA_7")) {
        goesOn = co_await EndChapter(ending->param);
    } else if (const auto branch = currentScript.FindParamType("SA_6")) {
        goesOn = co_await GoToNode(BranchTarget(branch->param));
    } else if (const auto routes = currentScript.FindParamType("SA_51")) {
        goesOn = co_await GoToNode(WeightedTarget(routes->param, DrawBelow));
    }

    if (!goesOn) {
        GameAdmin::Instance().Halt();
    } else if (const auto route = currentScript.FindParamType("SA_19")) {
        GameUtility::DebugMsg("Change Route => " + route->param, LogType::System,
                              LogColorType::cyan);
        co_await net::NetworkManager::Instance().RouteChange(engine::ParseInt(route->param));
    }
}

Task<> Node_MainAction::EndAction(Script nextScript) {
    co_await Action::EndAction(nextScript);
    co_await engine::NextFrame();
}

std::string Node_MainAction::BranchTarget(std::string_view branch) {
    const auto fields = Split(branch, SplitType::Comma);
    const std::string condition = Split(fields.at(0), SplitType::Percent).at(0);
    const bool holds = condition.empty() || tables::Calculator::Calculate(condition);
    return Split(fields.at(1), SplitType::Percent).at(holds ? 0 : 1);
}

std::string Node_MainAction::WeightedTarget(std::string_view routes,
                                            const std::function<int(int total)>& draw) {
    struct Route {
        std::string node;
        std::int64_t runningTotal;
    };
    std::vector<Route> entries;
    std::int64_t total = 0;
    std::string report;
    for (const std::string& entry : Split(routes, SplitType::Slash)) {
        const auto fields = Split(entry, SplitType::Comma);
        const int weight = engine::TryParseInt(fields.at(1)).value_or(0);
        total += weight;
        entries.push_back({fields[0], total});
        report +=
            engine::Format("Xml : {0}, probability : {1}, total : {2}\n", fields[0], weight, total);
    }

    const int drawn =
        draw(static_cast<int>(std::clamp<std::int64_t>(total, 0, std::numeric_limits<int>::max())));
    const auto hit = std::ranges::find_if(
        entries, [drawn](const Route& route) { return route.runningTotal > drawn; });
    const std::string& node = (hit == entries.end() ? entries.front() : *hit).node;
    report += engine::Format("Result : {0}, Selected Xml Name : {1}", drawn, node);
    GameUtility::DebugMsg(report, LogType::Game);
    return node;
}

Task<bool> Node_MainAction::EndChapter(std::string ending) {
    const auto fields = Split(ending, SplitType::Comma);
    auto type = ChapterEndType{engine::ParseInt(fields.at(0))};
    // Scripts write 1 for the plain end of a chapter.
    if (type == ChapterEndType::GET_ENDING) type = ChapterEndType::CHAPTER_END;

    while (true) {
        const auto sent = co_await net::NetworkStory::Instance().Chapter_End(type, fields.at(1));
        if (sent) break;
        if (!sent.CanRetry()) co_return false;
        if (!co_await OfferRetry(TextTranslator::Translate("{ERROR_GAME_END}"))) co_return false;
    }

    GameAdmin& admin = GameAdmin::Instance();
    admin.DropGameData();
    Data_GameStorage::SaveData(nullptr);
    admin.ChapterEnd = true;
    ShowChapterEnd(type);
    co_return true;
}

Task<bool> Node_MainAction::GoToNode(std::string target) {
    Data_Game& state = GameAdmin::Instance().mGameData;
    if (!GameAdmin::IsSideStory()) {
        if (!co_await SendBridge(target)) co_return false;
        target = state.Node();  // The server's answer decides.
    }
    while (!co_await Node_Controller::Instance().FetchScript(target)) {
        if (GameAdmin::IsSideStory()) {
            state.SetNode(target);
            state.IsEnd = false;
        }
        if (!co_await OfferRetry(TextTranslator::Translate("{ERROR_GAME_4}"))) co_return false;
    }
    co_return true;
}

Task<bool> Node_MainAction::SendBridge(std::string target) {
    const net::ChoiceRequest bridge{.action_type = Enums::ActionType::SAVE,
                                    .script_type = Enums::ChoiceType::BRIDGE,
                                    .base_choice = GameAdmin::Instance().mGameData.Node(),
                                    .target_choice = target};
    while (true) {
        const auto sent = co_await net::NetworkManager::Instance().Choice(bridge);
        if (sent) co_return true;
        if (!sent.CanRetry()) co_return false;
        // The server has kept the story where it was, so the current node plays again from its
        // first line.
        if (sent.status != net::Status::ERROR) {
            GameUtility::DebugMsg(
                engine::Format("Bridge refused : {0} => {1} ({2})",
                               GameAdmin::Instance().mGameData.Node(), target, sent.Code()),
                LogType::System, LogColorType::cyan);
            co_return true;
        }
        // A failure of the server's own, or an answer that could not be used, says nothing of
        // where the server has put the story, which a replay would not know of: the way is
        // asked for again, or the player leaves.
        if (!co_await OfferRetry(sent.Description())) co_return false;
    }
}

Task<bool> Node_MainAction::OfferRetry(std::string message) {
    mBackKeyLock->SetActive(true);
    const bool leaves =
        !co_await popups::RetryOrLeave(message, TextTranslator::Translate("{game_leave}"));
    mBackKeyLock->SetActive(false);

    if (leaves) GameAdmin::Instance().LeaveChapter();
    co_return !leaves;
}

}  // namespace quillmere::action
