#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "story/action/action.h"

namespace quillmere::action {

/// Moves the story to another node, by a condition or by chance, and ends the chapter. What the
/// server refuses is offered again; until then the position stays on this line.
class Node_MainAction final : public Action {
public:
    static void Describe(engine::Schema<Node_MainAction>& s);

    engine::Task<> StartAction(Script currentScript) override;
    engine::Task<> EndAction(Script nextScript) override;

    /// The node of an "SA_6" value.
    static std::string BranchTarget(std::string_view branch);
    /// The node of an "SA_51" value. `draw` gives a number below the total of the weights.
    static std::string WeightedTarget(std::string_view routes,
                                      const std::function<int(int total)>& draw);

    /// Tells the server of the way to the node, as of a jump, and loads it. False when the player,
    /// or the game, has left the story instead; as are the steps below.
    engine::Task<bool> GoToNode(std::string target);

private:
    engine::Task<bool> EndChapter(std::string ending);
    /// True when the story goes on to the node that the server names: the target once it has
    /// taken the way, the current node when it has refused it.
    engine::Task<bool> SendBridge(std::string target);
    engine::Task<bool> OfferRetry(std::string message);

    /// Shown during the question, which the back key would close unanswered.
    engine::Ref<engine::Object> mBackKeyLock;
};

}  // namespace quillmere::action
