#include "standin/server/content/story_map.h"

#include <algorithm>
#include <pugixml.hpp>

#include "standin/server/json.h"
#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

/// A row's cells by lower-case name.
using Row = std::map<std::string, std::string>;

/// The fields of a choice entry, the same in both engines.
enum AnswerField { kTarget = 0, kFactors = 2, kItemKey = 4, kAnswerFieldCount = 6 };
/// The fields of a message on the lock screen that name where its answers lead.
enum AlarmField { kAlarmSend = 4, kAlarmClose = 5 };

std::vector<Row> ReadRows(const pugi::xml_document& document, const std::string& element) {
    std::vector<Row> rows;
    for (const pugi::xpath_node& found : document.select_nodes(("//" + element).c_str())) {
        Row& row = rows.emplace_back();
        for (const pugi::xml_attribute& cell : found.node().attributes()) {
            row[LowerCase(cell.name())] = cell.value();
        }
        for (const pugi::xml_node& cell : found.node().children()) {
            row[LowerCase(cell.name())] = cell.text().get();
        }
    }
    return rows;
}

/// "1+10[!]3-5". Of two terms on one factor the later counts, as in the client's own arithmetic.
std::map<int, int> ReadFactorChanges(const std::string& equation) {
    std::map<int, int> changes;
    for (const std::string& term : SplitFields(equation, "[!]")) {
        const auto sign = term.find_first_of("+-");
        if (sign == term.npos) {
            continue;
        }
        const auto index = ParseNumber(term.substr(0, sign));
        const auto amount = ParseNumber(term.substr(sign + 1));
        if (index && amount && *amount >= 0) {
            changes[*index] = term[sign] == '+' ? *amount : -*amount;
        }
    }
    return changes;
}

/// Each kind of choice keeps its entries in a cell of its own, so every cell is tried. What only
/// looks like an entry is harmless: its target names no script.
void ReadAnswers(const std::string& cell, ScriptExits& exits) {
    int position = 0;
    for (const std::string& entry : SplitFields(cell, "[/]")) {
        const auto fields = SplitFields(entry, "[,]");
        if (fields.size() >= kAnswerFieldCount) {
            exits.answers.push_back(
                {position, fields[kTarget], ReadFactorChanges(fields[kFactors]), fields[kItemKey]});
        }
        ++position;
    }
}

/// A mini-game's outcomes, in this order: each "-2" or a script, a factor change and a condition.
void ReadOutcomes(const std::string& cell, ScriptExits& exits) {
    static const std::string kOutcomes[] = {"Success", "Fail", "TimeOver"};
    const auto entries = SplitFields(cell, "[/]");
    for (std::size_t i = 0; i < entries.size() && i < std::size(kOutcomes); ++i) {
        const auto fields = SplitFields(entries[i], "[,]");
        if (fields.empty() || fields[0] == "-2" || fields[0].empty()) {
            continue;
        }
        exits.answers.push_back({static_cast<int>(i), fields[0],
                                 ReadFactorChanges(fields.size() > 1 ? fields[1] : ""), "",
                                 kOutcomes[i]});
    }
}

bool IsMiniGame(const std::string& command) {
    return command == "M001" || command == "M002" || command == "M003";
}

void ReadClassicRow(Row& row, ScriptExits& exits) {
    const std::string command = row["actiontype"];
    if (IsMiniGame(command)) {
        ReadOutcomes(row["string_5"], exits);
    }
    if (command == "G001") {
        const auto targets = SplitFields(row["string_1"], "/");
        exits.jumps.insert(targets.begin(), targets.end());
    } else if (command == "G002") {
        exits.endsChapter = true;
    } else if (command == "C005") {
        const auto targets = SplitFields(row["string_4"], "[/]");
        exits.silentJumps.insert(targets.begin(), targets.end());
    } else {
        for (const auto& [name, cell] : row) {
            ReadAnswers(cell, exits);
        }
    }
}

void ReadSubAction(const std::string& type, const std::string& value, ScriptExits& exits) {
    if (type == "SA_6") {
        const auto targets = SplitFields(SplitFields(value, "[,]").back(), "[%]");
        exits.jumps.insert(targets.begin(), targets.end());
    } else if (type == "SA_51") {
        for (const std::string& entry : SplitFields(value, "[/]")) {
            exits.jumps.insert(SplitFields(entry, "[,]").front());
        }
    } else if (type == "SA_7") {
        exits.endsChapter = true;
    } else if (type == "SA_31") {
        // A call's answer and refusal lead on without a word to the server.
        const auto fields = SplitFields(value, "[,]");
        for (std::size_t field = 0; field < std::min<std::size_t>(fields.size(), 2); ++field) {
            if (!fields[field].empty()) {
                exits.silentJumps.insert(fields[field]);
            }
        }
    } else if (type == "SA_50") {
        // A message's answers, "send" and "close", each lead to a node and change nothing.
        const auto fields = SplitFields(value, "[,]");
        for (std::size_t field = kAlarmSend; field < fields.size() && field <= kAlarmClose;
             ++field) {
            exits.answers.push_back({.target = fields[field]});
        }
    } else if (type == "SA_47") {
        // A locked reply of the messenger: the node that it leads to, and the item that skips it.
        const auto fields = SplitFields(value, "[,]");
        if (fields.size() >= 2 && !fields[0].empty()) {
            exits.answers.push_back({.target = fields[0], .itemKey = fields[1], .waitsOut = true});
        }
    } else if (type == "SA_45") {
        // The in-story shop: its items' nodes, "tid[,]node[/]...", and the node that closing it
        // leads to.
        const auto fields = SplitFields(value, "[,,]");
        if (fields.size() > 3) {
            for (const std::string& pair : SplitFields(fields[3], "[/]")) {
                if (const auto parts = SplitFields(pair, "[,]"); parts.size() >= 2) {
                    exits.jumps.insert(parts[1]);
                }
            }
        }
        if (fields.size() > 4 && !fields[4].empty()) {
            exits.jumps.insert(fields[4]);
        }
    } else if (type == "SA_38") {
        // Each costume on offer carries one or two whole entries among its fields.
        for (const std::string& costume : SplitFields(value, "[/]")) {
            for (const std::string& field : SplitFields(costume, "[,,]")) {
                ReadAnswers(field, exits);
            }
        }
    } else {
        ReadAnswers(value, exits);
    }
}

void ReadActionRow(Row& row, ScriptExits& exits) {
    const Json subActions = Json::parse(row["param"], nullptr, false);
    if (!subActions.is_array()) {
        return;
    }
    for (const Json& subAction : subActions) {
        const auto text = [&](const char* key) -> std::string {
            const auto found = subAction.find(key);
            return found != subAction.end() && found->is_string() ? *found : "";
        };
        ReadSubAction(text("type"), text("param"), exits);
    }
}

}  // namespace

void StoryMap::AddTable(const std::string& assetName, const std::string& xml) {
    const std::string name = LowerCase(assetName);
    if (!mAssets.insert(name).second) {
        return;
    }
    pugi::xml_document document;
    document.load_buffer(xml.data(), xml.size());
    for (Row& row : ReadRows(document, "ScriptTable")) {
        ReadClassicRow(row, mScripts[name]);
    }
    for (Row& row : ReadRows(document, "Script")) {
        ReadActionRow(row, mScripts[name]);
    }
    for (Row& row : ReadRows(document, "CharacterTable")) {
        for (const std::string& group : SplitFields(row["costumegroupinfo"], "/")) {
            if (const auto fields = SplitFields(group, "@"); fields.size() >= 2) {
                mCostumes.push_back({ParseNumber(row["idx"]).value_or(0), fields[1], fields[0]});
            }
        }
    }
}

std::vector<std::string> StoryMap::SilentPath(
    const std::string& from, const std::function<bool(const std::string&)>& wanted) const {
    // Breadth first, so that the shortest way counts; each script is entered once.
    std::map<std::string, std::string> cameFrom{{LowerCase(from), ""}};
    std::vector<std::string> queue{from};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const ScriptExits* exits = FindScript(queue[next]);
        if (!exits) {
            continue;
        }
        for (const std::string& target : exits->silentJumps) {
            if (!cameFrom.emplace(LowerCase(target), queue[next]).second || !FindScript(target)) {
                continue;
            }
            if (wanted(target)) {
                std::vector<std::string> path{target};
                for (std::string at = queue[next]; LowerCase(at) != LowerCase(from);
                     at = cameFrom.at(LowerCase(at))) {
                    path.insert(path.begin(), at);
                }
                return path;
            }
            queue.push_back(target);
        }
    }
    return {};
}

const ScriptExits* StoryMap::FindScript(const std::string& name) const {
    const auto found = mScripts.find(LowerCase(name));
    return found == mScripts.end() ? nullptr : &found->second;
}

const Costume* StoryMap::FindCostume(const std::string& key) const {
    const auto found = std::ranges::find(mCostumes, key, &Costume::key);
    return found == mCostumes.end() ? nullptr : &*found;
}

const Costume* StoryMap::DefaultCostume(int character) const {
    const auto found = std::ranges::find(mCostumes, character, &Costume::character);
    return found == mCostumes.end() ? nullptr : &*found;
}

}  // namespace quillmere::standin
