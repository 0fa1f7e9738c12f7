#pragma once

#include <string>
#include <string_view>

namespace quillmere::popups {

/// Opens a page in the system's browser, and where nothing opens it says so, with the address
/// for the player to visit elsewhere.
void OpenPage(const std::string& url);

/// Opens an address that came with the server's data, but only a web page: the system would also
/// run a mail, file or app address. The scheme is read in any case, as addresses are.
bool OpenWebLink(std::string_view link);

}  // namespace quillmere::popups
