#pragma once

#include <set>
#include <string_view>

#include "core/scene/popup_manager.h"

namespace quillmere::test {

/// Popups that nothing in the game opens: the popups test shows them from their templates.
inline const std::set<std::string_view> kShownFromTheTemplate = {
    "Popup_EndingCollection", "Popup_Invitation", "Popup_PopSpecialStory"};

/// Popups that open over an illustration that the player owns or a story shows: their journeys
/// open them, and the popups test shows them from their templates.
inline const std::set<std::string_view> kShownByTheirJourneys = {"Popup_AlbumIllust",
                                                                 "Popup_IllustViewer"};

/// Popups that need a title, a home or the lobby's lists: `EntriesInGameTest` opens them in the
/// game through their entries, and the popups test leaves them to it.
inline bool OpenedInTheGame(const core::PopupEntry& entry) {
    static const std::set<std::string_view> kOfTheLobby = {"Popup_Prologue", "Popup_Mission",
                                                           "Popup_TitleDetail"};
    return !kShownFromTheTemplate.contains(entry.name) &&
           (entry.panel == core::Panel::Home || kOfTheLobby.contains(entry.name));
}

}  // namespace quillmere::test
