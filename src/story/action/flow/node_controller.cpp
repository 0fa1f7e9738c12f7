#include "story/action/flow/node_controller.h"

#include "core/debug.h"
#include "engine/scene/schema.h"
#include "story/action/game_admin.h"
#include "story/action/game_utility.h"
#include "story/classic/refetch.h"
#include "story/tables/xml_parser.h"

namespace quillmere::action {

QM_COMPONENT(Node_Controller);

bool Node_Controller::LoadScript(std::string name) {
    const auto text = tables::XmlParser::FindText(name);
    if (!text) Debug::LogError("Assetbundle Load Fail => (" + name + ")");
    return text && LoadScript(std::move(name), *text);
}

bool Node_Controller::LoadScript(std::string name, std::string_view text) {
    const auto rows = tables::XmlParser::ReadFromText<Script>(text);
    if (rows.empty()) {
        Debug::LogError("Script Parsing Fail.");
        return false;
    }
    Reset();
    for (const auto& row : rows) mScripts.push_back(std::move(*row));

    GameUtility::DebugMsg("Load Script: " + mCurrentScriptFileName + " => " + name, LogType::System,
                          LogColorType::cyan);
    mCurrentScriptFileName = name;
    GameAdmin::Instance().mGameData.SetNode(std::move(name));
    return true;
}

engine::Task<bool> Node_Controller::FetchScript(std::string name) {
    while (!LoadScript(name)) {
        if (!co_await classic::RefetchIfDamaged()) co_return false;
    }
    co_return true;
}

void Node_Controller::LoadLastLine() {
    mCurIdx = std::max(mCurIdx, static_cast<int>(mScripts.size()) - 2);
}

bool Node_Controller::MoveNext() {
    if (mCurIdx + 1 >= std::ssize(mScripts)) return false;
    GameAdmin::Instance().mGameData.CurrentIdx = ++mCurIdx;
    return true;
}

void Node_Controller::Reset() {
    mCurIdx = -1;
    mScripts.clear();
}

}  // namespace quillmere::action
