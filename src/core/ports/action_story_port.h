#pragma once

#include <optional>
#include <string>

namespace quillmere::core {

/// What the choice requests ask of the running action engine, and tell it.
class ActionStoryPort {
public:
    virtual ~ActionStoryPort() = default;

    /// The name of the dress selected in a dress choice on screen; none without one, and for a set.
    virtual std::optional<std::string> SelectedSingleDressName() const = 0;
    /// Sets the play state's `IsEnd`, and its `Node` when one is given.
    virtual void SetChoiceAnswer(bool isEnd, const std::optional<std::string>& node) = 0;
};

}  // namespace quillmere::core
