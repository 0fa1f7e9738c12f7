#pragma once

#include "engine/base/ref.h"
#include "engine/scene/task.h"
#include "story/action/action_info.h"

namespace quillmere::action {

class Narration_Box;
class SpeechBubble;

/// The narration box ("SA_8") and the speech bubble ("SA_9"): the game's two actions that the line
/// of another action may show over that action.
class LineOverlays {
public:
    /// Finds them among the game's actions.
    void Find();
    /// Whether the line shows a narration or a bubble of its own.
    bool Shows(const Script& line) const;
    /// Takes the narration off unless the line has its own, and lets the bubble end or go on.
    engine::Task<> End(Script line) const;
    /// Shows the line's own narration, or else its bubble.
    engine::Task<> Start(Script line) const;
    /// Takes both off before the next line.
    engine::Task<> Close(Script next) const;

private:
    engine::Ref<Narration_Box> mNarration;
    engine::Ref<SpeechBubble> mBubble;
};

}  // namespace quillmere::action
