#pragma once

#include <string>

namespace quillmere::popups {

/// Opens a page in the system's browser, and where nothing opens it says so, with the address
/// for the player to visit elsewhere.
void OpenPage(const std::string& url);

}  // namespace quillmere::popups
