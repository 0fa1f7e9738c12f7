#pragma once

#include <string>

namespace quillmere::core {

/// The popups that services open. Texts arrive translated.
class PopupPort {
public:
    virtual ~PopupPort() = default;

    /// The message popup with its one button.
    virtual void OpenBasicMesPopup(const std::string& text) = 0;
};

}  // namespace quillmere::core
