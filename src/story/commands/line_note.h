#pragma once

#include <string>

#include "engine/scene/task.h"

namespace quillmere::commands {

/// The glossary box as one text command uses it. It remembers having opened the box, because a row
/// without a code starts the command again without ending it.
class LineNote {
public:
    /// Shows a row's `Note` cell. An unset one takes away the note of the row before.
    engine::Task<> Open(std::string note);
    engine::Task<> Close();

private:
    bool mIsOpen = false;
};

}  // namespace quillmere::commands
