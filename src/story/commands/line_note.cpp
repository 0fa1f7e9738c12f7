/*
 * Opens and closes the shared explanatory notes box for one text command, with a flag so that only
 * a box opened here is closed.
 */
#include "story/commands/line_note.h"

#include <utility>

#include "story/classic/overlays/story_toast.h"
#include "story/tables/row_type.h"

namespace quillmere::commands {

using classic::ExplanatoryNotes;

engine::Task<> LineNote::Open(std::string note) {
    if (note == tables::kNotSet) co_return co_await Close();
    mIsOpen = true;
    co_await ExplanatoryNotes::Instance().OpenNotes(std::move(note));
}

engine::Task<> LineNote::Close() {
    // The flag drops before the wait, so a second Close does nothing.
    if (std::exchange(mIsOpen, false)) co_await ExplanatoryNotes::Instance().CloseNotes();
}

}  // namespace quillmere::commands
