#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/scene/task.h"
#include "story/action/action_info.h"

namespace quillmere::action {

/// The lines of the node being played, and the one position that the run loop and the skip share.
class Node_Controller final : public core::Singleton<Node_Controller> {
public:
    static void Describe(engine::Schema<Node_Controller>&) {}

    /// Makes the bundles' script of that name the current node, with the position before its first
    /// line. When it is missing or has no line, that is logged and nothing changes.
    bool LoadScript(std::string name);
    bool LoadScript(std::string name, std::string_view text);
    /// The same, but a script in a damaged bundle stops the story until the bundle has been
    /// fetched again, and is then read from what arrived.
    engine::Task<bool> FetchScript(std::string name);
    /// Makes the node's last line the next one.
    void LoadLastLine();

    /// Steps to the next line and notes it in the play state. False on the last line.
    bool MoveNext();
    /// Throws before the first line.
    const Script& Current() const { return mScripts.at(mCurIdx); }
    void Reset();

    const std::vector<Script>& Scripts() const { return mScripts; }

    /// The line last handed out; -1 before the first.
    int mCurIdx = -1;

private:
    std::vector<Script> mScripts;
    std::string mCurrentScriptFileName;
};

}  // namespace quillmere::action
