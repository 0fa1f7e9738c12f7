#include "popups/basic/open_page.h"

#include "engine/host/host.h"
#include "popups/base_popup_manager.h"
#include "ui/text/wording.h"

namespace quillmere::popups {

void OpenPage(const std::string& url) {
    engine::Host::Current().OpenUrl(url, [url](bool opened) {
        if (!opened)
            BasePopupManager::Instance().OpenBasicMesPopup(ui::Phrase("{link_unopened}", url));
    });
}

}  // namespace quillmere::popups
