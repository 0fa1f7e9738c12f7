#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillmere::standin {

/// One answer of a choice.
struct StoryAnswer {
    int position = 0;  ///< Among the answers shown with it, from 0.
    std::string target;
    std::map<int, int> factorChanges;
    std::string itemKey;
    /// For the end of a mini-game, the outcome that leads here: "Success", "Fail" or "TimeOver".
    std::string outcome;
    /// It ends a locked reply of the messenger, and costs nothing once the wait is over.
    bool waitsOut = false;
};

/// The ways out of one script.
struct ScriptExits {
    std::vector<StoryAnswer> answers;
    std::set<std::string> jumps;
    /// Where the reader may go without telling: the answer and the decline of a ringing call.
    std::set<std::string> silentJumps;
    bool endsChapter = false;
};

/// A costume of a classic character.
struct Costume {
    int character = 0;
    std::string key;
    std::string parts;
};

/// What the server needs from a title's scripts and tables to follow a reader through it.
class StoryMap {
public:
    /// Takes in one XML asset of a bundle; of two with one name the first counts. As in the
    /// client, the rows before a syntax error are kept.
    void AddTable(const std::string& assetName, const std::string& xml);

    /// Names are compared without regard to case, as the client looks assets up.
    const ScriptExits* FindScript(const std::string& name) const;
    /// The scripts by which the reader went from `from`, by silent jumps alone, to the first script
    /// that `wanted` accepts; empty when there is none such.
    std::vector<std::string> SilentPath(
        const std::string& from, const std::function<bool(const std::string&)>& wanted) const;
    const Costume* FindCostume(const std::string& key) const;
    const Costume* DefaultCostume(int character) const;

private:
    std::set<std::string> mAssets;
    std::map<std::string, ScriptExits> mScripts;
    std::vector<Costume> mCostumes;
};

}  // namespace quillmere::standin
