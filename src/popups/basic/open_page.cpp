/*
 * Hands addresses to the system's browser, with a popup on failure for OpenPage and a web-address
 * check first for OpenWebLink.
 */
#include "popups/basic/open_page.h"

#include "engine/base/strings.h"
#include "engine/host/host.h"
#include "popups/base_popup_manager.h"
#include "ui/text/wording.h"

namespace quillmere::popups {

void OpenPage(const std::string& url) {
    // The address is captured by value because the callback may run after the caller's string is
    // gone.
    engine::Host::Current().OpenUrl(url, [url](bool opened) {
        if (!opened)
            BasePopupManager::Instance().OpenBasicMesPopup(ui::Phrase("{link_unopened}", url));
    });
}

bool OpenWebLink(std::string_view link) {
    if (!engine::IsWebAddress(link)) return false;
    engine::Host::Current().OpenUrl(std::string(link));
    return true;
}

}  // namespace quillmere::popups
